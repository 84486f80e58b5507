/*
 * Appends each message's text, caption and icon to three parallel lists, one index per message;
 * Clear empties all three together.
 */
#include "support/recording_display.h"

namespace korvex::test {

void RecordingDisplay::ShowMessage(const std::string& caption, const std::string& text,
                                   MessageIcon icon) {
    shown.push_back(text);
    captions.push_back(caption);
    icons.push_back(icon);
}

void RecordingDisplay::Clear() {
    shown.clear();
    captions.clear();
    icons.clear();
}

}  // namespace korvex::test
