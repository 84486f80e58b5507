#include <array>
#include <string>

#include "base/conversions.h"
#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_banner.h"
#include "base/file_utils.h"
#include "base/text_writer.h"
#include "link/command_link.h"
#include "link/commands.h"
#include "transfer/channel_record.h"
#include "transfer/plan_header.h"
#include "transfer/receive_transfers.h"
#include "transfer/transfer_kind.h"

namespace korvex {
namespace {

// The instrument keeps bandwidths up to 9.9 MHz; a larger byte is read as the usual 8 MHz.
constexpr double kLargestBandwidth = 9.9;
constexpr double kFallbackBandwidth = 8.0;

constexpr std::array<const char*, 8> kAttenuators = {"AUTO",  "0 dB",  "10 dB", "20 dB",
                                                     "30 dB", "40 dB", "50 dB", "60 dB"};

std::string PlanLine(const PlanHeader& header) {
    return "CHANNEL8(" + PlanLineName(header) + ",PAL," + (header.audioAm ? "AM" : "FM") + "," +
           FormatFixed(header.audioFrequencyHundredths / 100.0, 2) + "," +
           std::to_string(header.channelCount) + ",1)\n";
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
// not come (the instrument did not answer) or came empty (nothing more is written then).
int ReceivePlanHeader(TransferContext& context, CommandLink& link, TextFileWriter& file,
                      int planIndex) {
    std::string answer;
    bool answered = false;
    if (link.QueryCommand(PlanHeaderQuery(planIndex), answer, &answered) < 0 || !answered) {
        FailQuery(context);
        return -1;
    }
    if (answer.empty()) {
        return -1;
    }
    const PlanHeader header = DecodePlanHeader(answer);
    file.Write(PlanLine(header));
    file.Write("ORDER(1)\n");
    file.Write("[CHANNELS_OFFSET]\n");
    return header.channelCount;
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
        // A channel that arrived empty is as good as none: the plan would be missing a channel.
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
    context.SetCaption(TransferCaption(kReceivePlan, planIndex));
    context.EnterPhase(TransferPhase::Receiving);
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
