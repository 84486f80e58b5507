#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plans/plan_image.h"

namespace korvex {

// Turns the lines of a transmit group file, one at a time, into the image as hexadecimal
// text. The image is only good when its parts come in the instrument's order (header, one
// descriptor per announced plan, the fixed block, then after each plan's "ORDER" line exactly
// the channels its plan line announced), so
// a line that breaks that order stops the build instead of producing an image whose table
// addresses point at the wrong bytes.
class ImageBuilder {
  public:
    explicit ImageBuilder(ImageConverterState& state);

    // False when the line makes a consistent image impossible.
    bool TakeLine(std::string_view line);
    // True when everything the header and the plan lines announced has been written.
    bool IsComplete() const;
    const std::string& HexImage() const { return hex_; }

  private:
    bool TakeHeaderLine(std::string_view line);
    bool TakePlanLine(std::string_view line);
    bool TakeChannelLine(std::string_view line);
    bool TakeOrderLine(std::string_view line);
    bool TakeFirstOrderLine();
    bool CurrentBlockComplete() const;

    ImageConverterState& state_;
    bool headerWritten_ = false;
    bool blockWritten_ = false;
    int planCount_ = 0;
    std::vector<int> announcedChannels_;  // per plan, in descriptor order
    int channelBlocks_ = 0;               // "ORDER" lines taken so far
    int blockChannels_ = 0;               // channel lines of the current block
    std::string hex_;
};

}  // namespace korvex
