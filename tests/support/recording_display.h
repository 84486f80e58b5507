#pragma once

#include <string>
#include <vector>

#include "base/show_error.h"

namespace korvex::test {

// Keeps what ShowError would have put in a message box. Most tests only look at the texts, so
// `shown` holds them alone; caption and icon of the same message sit at the same index.
class RecordingDisplay : public ErrorDisplay {
  public:
    void ShowMessage(const std::string& caption, const std::string& text,
                     MessageIcon icon) override;
    void Clear();

    std::vector<std::string> shown;
    std::vector<std::string> captions;
    std::vector<MessageIcon> icons;
};

inline const std::string kCommunicationErrorText = "Communication Error (-96)";
inline const std::string kUnableToOpenText = "Error : Unable To Open Comunication (-89)";

}  // namespace korvex::test
