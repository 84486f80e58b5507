#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "transfer/transfer_context.h"

namespace korvex::test {

// A transfer context that keeps what a transfer window would show: the caption, every progress
// text in order, the bar's range and position (and every range and position set), and the
// second bar of the all-loggers receive.
class RecordingContext : public TransferContext {
  public:
    void SetCaption(std::string_view text) override { caption = text; }
    void SetProgressText(std::string_view text) override { texts.emplace_back(text); }
    void SetProgressRange(int min, int max) override {
        minimum = min;
        maximum = max;
        ranges.emplace_back(min, max);
    }
    void SetProgressPosition(int value) override {
        position = value;
        positions.push_back(value);
    }
    void StepProgress() override { ++position; }
    void ShowLoggerProgress(int max) override {
        loggerMaximum = max;
        loggerPosition = 0;
    }
    void StepLoggerProgress() override { ++loggerPosition; }

    std::string caption;
    std::vector<std::string> texts;
    int minimum = 0;
    int maximum = 100;
    int position = 0;
    std::vector<std::pair<int, int>> ranges;
    std::vector<int> positions;
    // The second bar; -1 while it is hidden.
    int loggerMaximum = -1;
    int loggerPosition = 0;
};

}  // namespace korvex::test
