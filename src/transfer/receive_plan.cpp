#include <array>
#include <string>

#include "base/answer_fields.h"
#include "base/conversions.h"
#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_banner.h"
#include "base/file_utils.h"
#include "base/text_writer.h"
#include "link/command_link.h"
#include "link/commands.h"
#include "transfer/channel_record.h"
#include "transfer/receive_transfers.h"

namespace korvex {
namespace {

// Plan header answer: name pairs from 3 (up to a blank, at most 8 characters), channel count
// at 23, audio frequency word at 27 (hundredths of MHz), audio mode digits at 31.
constexpr std::size_t kNameAt = 3;
constexpr std::size_t kPlanNameChars = 8;
constexpr std::size_t kChannelCountAt = 23;
constexpr std::size_t kAudioFrequencyAt = 27;
constexpr std::size_t kAudioModeAt = 31;
constexpr int kAmAudioMode = 2;

// The instrument keeps bandwidths up to 9.9 MHz; a larger byte is read as the usual 8 MHz.
constexpr double kLargestBandwidth = 9.9;
constexpr double kFallbackBandwidth = 8.0;

constexpr std::array<const char*, 8> kAttenuators = {"AUTO",  "0 dB",  "10 dB", "20 dB",
                                                     "30 dB", "40 dB", "50 dB", "60 dB"};

std::string PlanLine(const AnswerFields& header) {
    const std::string name = header.TextAt(kNameAt, kPlanNameChars, ' ', "()");
    const bool am = header.DecimalAt(kAudioModeAt, 2) == kAmAudioMode;
    const double audioFrequency = header.SignedWordAt(kAudioFrequencyAt) / 100.0;
    return "CHANNEL8(" + name + ",PAL," + (am ? "AM" : "FM") + "," +
           FormatFixed(audioFrequency, 2) + "," + std::to_string(header.ByteAt(kChannelCountAt)) +
           ",1)\n";
}

// A modulation code the plan file has no name for is read as the first one.
const char* ModulationName(int code) {
    return code < static_cast<int>(kChannelModulations.size())
               ? kChannelModulations[static_cast<std::size_t>(code)]
               : kChannelModulations[0];
}

std::string ChannelLine(int number, std::string_view answer) {
    const ChannelRecord channel = DecodeChannelRecord(answer);
    double bandwidth = channel.bandwidthTenths / 10.0;
    if (bandwidth > kLargestBandwidth) {
        bandwidth = kFallbackBandwidth;
    }
    const double digitalFrequency = bandwidth / 2 + channel.carrierMhz - 1.25;

    const std::array<std::string, 12> fields = {
        std::to_string(number),
        channel.name,
        FormatFixed(channel.carrierMhz, 2),
        FormatFixed(digitalFrequency, 2),
        FormatFixed(channel.offsetHundredths / 100.0, 2),
        FormatFixed(bandwidth, 1),
        channel.on ? "ON" : "OFF",
        channel.digital ? "DIGITAL" : "ANALOG",
        std::to_string(channel.symbolRate),
        kChannelSystems[static_cast<std::size_t>(channel.system)],
        ModulationName(channel.modulation),
        kAttenuators[static_cast<std::size_t>(channel.attenuator)],
    };
    std::string line;
    for (const std::string& field : fields) {
        line += line.empty() ? "" : ",";
        line += field;
    }
    return line + "\n";
}

// Writes the plan line and its two headings; the channel count, or -1 when the header did
// not come.
int ReceivePlanHeader(TransferContext& context, CommandLink& link, TextFileWriter& file,
                      int planIndex) {
    std::string answer;
    const std::string query = std::string(cmd::kQueryPlanHeaderPrefix) + std::to_string(planIndex);
    // An empty answer is an instrument that did not answer, not a plan without a header.
    if (link.QueryCommand(query, answer) < 0 || answer.empty()) {
        FailQuery(context);
        return -1;
    }
    const AnswerFields header(answer);
    file.Write(PlanLine(header));
    file.Write("ORDER(1)\n");
    file.Write("[CHANNELS_OFFSET]\n");
    return header.ByteAt(kChannelCountAt);
}

void ReceiveChannels(TransferContext& context, CommandLink& link, TextFileWriter& file,
                     int planIndex, int count) {
    context.SetProgressRange(0, count);
    context.SetProgressPosition(0);
    for (int i = 0; i < count && context.code == 0; ++i) {
        std::string answer;
        const std::string query = std::string(cmd::kQueryPlanChannelPrefix) +
                                  std::to_string(planIndex) + HexText(static_cast<unsigned>(i));
        const int result = link.QueryCommand(query, answer);
        ProcessPendingEvents();
        if (result < 0 || answer.empty()) {
            FailQuery(context);
            break;
        }
        file.Write(ChannelLine(i + 1, answer));
        context.StepProgress();
        ProcessPendingEvents();
    }
}

}  // namespace

int ReceivePlan(TransferContext& context, CommandLink& link, const QString& path, int planIndex) {
    // The file appears only when the whole plan arrived: a cancelled or failed receive leaves
    // no plan file that could pass for a complete one, and an older one stays as it was.
    TextFileWriter file;
    if (!file.Open(path, TextFileWriter::Mode::Atomic)) {
        return err::kCannotCreateFile;
    }
    file.Write(kFileBanner);
    file.Write("CHANNEL PLAN(1)\n");
    context.SetCaption("Receiving Channel Plan...");
    context.SetProgressText("Receiving in File : " + ShortenPath(path, 30).toStdString());
    context.code = 0;

    const int count = ReceivePlanHeader(context, link, file, planIndex);
    if (count > 0) {
        ReceiveChannels(context, link, file, planIndex, count);
    }
    if (context.code == 0 && !file.Commit()) {
        context.code = err::kUnableToSaveFile;
    }
    return context.code;
}

}  // namespace korvex
