/*
 * Builds the default channel row: eleven texts in ChannelColumn order, name first, attenuator
 * last.
 */
#include "plans/channel_plan.h"

namespace korvex {

ChannelRow DefaultChannelRow() {
    return ChannelRow{
        {"CH--", "47.75", "50.50", "0.0", "8.0", "ON", "DIGITAL", "6875", "DVB", "QAM16", "AUTO"}};
}

}  // namespace korvex
