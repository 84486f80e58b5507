/*
 * Decodes a channel answer into a ChannelRecord by reading fixed character positions through
 * AnswerFields and unpacking the packed bytes and words with shifts and masks.
 */
#include "transfer/channel_record.h"

#include "base/answer_fields.h"

namespace korvex {
namespace {

constexpr std::size_t kNameAt = 3;
constexpr std::size_t kNameChars = 4;
constexpr std::size_t kFrequencyCodeAt = 11;
constexpr std::size_t kStatusAt = 16;
constexpr std::size_t kDigitalAt = 18;
constexpr std::size_t kBandwidthAt = 19;
constexpr std::size_t kStandardAt = 23;
constexpr std::size_t kOffsetAt = 25;
constexpr std::size_t kSymbolWordAt = 27;

}  // namespace

ChannelRecord DecodeChannelRecord(std::string_view answer) {
    const AnswerFields record(answer);
    const int symbolWord = record.UnsignedWordAt(kSymbolWordAt);
    const int offsetByte = record.ByteAt(kOffsetAt);
    const int standard = record.ByteAt(kStandardAt);
    ChannelRecord channel;
    channel.name = record.TextAt(kNameAt, kNameChars, -1, "");
    // The signed code is scaled by 62.5, shifted by 38875 and divided by 1000. For example, a code
    // of 1000 gives (62500 - 38875) / 1000 = 23.625 MHz.
    channel.carrierMhz = (record.SignedWordAt(kFrequencyCodeAt) * 62.5 - 38875.0) / 1000.0;
    channel.bandwidthTenths = record.ByteAt(kBandwidthAt);
    // The offset byte is 0..255. When bit 15 of the symbol word is set, the byte is made negative:
    // 246 becomes -10.
    channel.offsetHundredths = (symbolWord & 0x8000) != 0 ? offsetByte - 256 : offsetByte;
    // The mask keeps bits 13..0, so bit 14 and the sign bit never reach the rate.
    channel.symbolRate = symbolWord & 0x3FFF;
    channel.system = (standard >> 6) & 0x3;
    channel.modulation = (standard >> 3) & 0x7;
    channel.attenuator = standard & 0x7;
    channel.on = record.CharAt(kStatusAt) == '1';
    channel.digital = record.CharAt(kDigitalAt) == '1';
    return channel;
}

}  // namespace korvex
