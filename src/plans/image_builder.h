#pragma once

#include <string>
#include <string_view>

#include "plans/plan_image.h"

namespace korvex {

// Turns the lines of a transmit group file, one at a time, into the image as hexadecimal
// text. The image is only good when its parts come in the instrument's order (header, one
// descriptor per announced plan, the fixed block, then exactly the announced channels), so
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
    bool TakeFirstOrderLine();

    ImageConverterState& state_;
    bool headerWritten_ = false;
    bool blockWritten_ = false;
    int planCount_ = 0;
    int descriptorsWritten_ = 0;
    int channelsAnnounced_ = 0;
    int channelsWritten_ = 0;
    std::string hex_;
};

}  // namespace korvex
