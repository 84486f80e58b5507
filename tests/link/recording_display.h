#pragma once

#include <string>
#include <vector>

#include "transfer/show_error.h"

namespace korvex::test {

// Keeps the texts ShowError would have put in a message box.
class RecordingDisplay : public ErrorDisplay {
  public:
    void ShowMessage(const std::string&, const std::string& text, MessageIcon) override {
        shown.push_back(text);
    }
    std::vector<std::string> shown;
};

inline const std::string kCommunicationErrorText = "Communication Error (-96)";
inline const std::string kUnableToOpenText = "Error : Unable To Open Comunication (-89)";

}  // namespace korvex::test
