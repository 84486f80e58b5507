#pragma once

#include <QString>
#include <functional>
#include <string>

namespace korvex {

// What one transfer runs.
struct TransferRequest {
    int kind = 0;
    QString path;
    int value = 0;                // logger number, plan index
    bool deleteChannels = false;  // the upgrade's "Delete Channels Plan" box (kind 273)
};

// A job of several transfers shown as one (every plan of the instrument, every logger marked
// for printing): the transfer window stays up from the first to the last and says which item
// of how many it is on.
class TransferJob {
  public:
    virtual ~TransferJob() = default;
    // Runs one transfer: its code, 0 when it succeeded; -98 without running it once Cancel
    // stopped the job.
    virtual int Run(const TransferRequest& request) = 0;
    // Item `number` of `count` begins; `label` names it ("Plan abc.c12", "Logger 7").
    virtual void ShowItem(int number, int count, const std::string& label) = 0;
    // The one line of progress text, between transfers ("Printing Logger 7").
    virtual void ShowText(const std::string& text) = 0;
    // Whether Cancel stopped the job: it ends before its next item.
    virtual bool Cancelled() const = 0;
};

// The job's steps; their result is the job's code (0 when everything went well).
using TransferJobSteps = std::function<int(TransferJob& job)>;

}  // namespace korvex
