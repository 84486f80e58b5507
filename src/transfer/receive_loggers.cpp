#include <QDir>
#include <string>
#include <vector>

#include "base/conversions.h"
#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_banner.h"
#include "base/file_utils.h"
#include "base/text_writer.h"
#include "base/wait.h"
#include "link/command_link.h"
#include "link/commands.h"
#include "loggers/index_entry.h"
#include "loggers/logger_file.h"
#include "transfer/logger_header.h"
#include "transfer/logger_rows.h"
#include "transfer/plan_header.h"
#include "transfer/receive_transfers.h"
#include "transfer/transfer_kind.h"

namespace korvex {
namespace {

constexpr int kQueryAttempts = 5;
constexpr double kPauseBeforeHeader = 1.0;
constexpr double kPauseAfterRow = 0.01;

std::string MeasurementQuery(int logger, int channel) {
    return std::string(cmd::kQueryLoggerPrefix) + HexText(static_cast<unsigned>(logger)) +
           std::string(cmd::kLoggerMeasureInfix) + HexText(static_cast<unsigned>(channel)) +
           std::string(cmd::kLoggerRowQueryEnd);
}

std::string ChannelQuery(int plan, int channel) {
    return std::string(cmd::kQueryLoggerChannelPrefix) + HexText(static_cast<unsigned>(plan)) +
           HexText(static_cast<unsigned>(channel)) + std::string(cmd::kLoggerRowQueryEnd);
}

// A logger names its plan by a character: '0' + the plan number.
std::string LoggerPlanQuery(int plan) {
    return std::string(cmd::kQueryPlanHeaderPrefix) + static_cast<char>('0' + plan);
}

// Whether the query was sent and its answer arrived (an empty answer is an answer, handled
// as its caller says).
bool Answered(CommandLink& link, const std::string& query, std::string& answer) {
    bool answered = false;
    return link.QueryCommand(query, answer, &answered) >= 0 && answered;
}

// False when the instrument did not answer, or Cancel acted during the query.
bool Query(TransferContext& context, CommandLink& link, const std::string& query,
           std::string& answer) {
    if (!Answered(link, query, answer)) {
        FailQuery(context);
    }
    return context.code == 0;
}

// Measurements and channel records are asked for up to five times before the receive fails.
bool QueryWithRetries(TransferContext& context, CommandLink& link, const std::string& query,
                      std::string& answer) {
    for (int attempt = 0; attempt < kQueryAttempts && context.code == 0; ++attempt) {
        if (Answered(link, query, answer)) {
            return true;
        }
        ProcessPendingEvents();
    }
    FailQuery(context);
    return false;
}

// The answer as one line of the index file: a byte that would end the line early becomes '?'.
std::string IndexLine(std::string answer) {
    for (char& c : answer) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            c = '?';
        }
    }
    return answer + "\n";
}

std::string KeyLine(std::string_view key, std::string_view value) {
    return std::string(key) + "=" + std::string(value) + "\n";
}

std::string KeyLine(std::string_view key, int value) {
    return KeyLine(key, std::to_string(value));
}

// The plan lines; the plan's channel count, 0 when the instrument does not know the plan.
int ReceivePlanLines(TransferContext& context, CommandLink& link, TextFileWriter& file,
                     const LoggerHeader& header) {
    std::string answer;
    if (!Query(context, link, LoggerPlanQuery(header.planNumber), answer) ||
        !answer.starts_with('*')) {
        return 0;
    }
    const PlanHeader plan = DecodePlanHeader(answer);
    file.Write(KeyLine("CHANNEL PLAN", LoggerPlanName(plan)));
    file.Write(KeyLine("CHANNEL NUMBER", plan.channelCount));
    return plan.channelCount;
}

void ReceiveRows(TransferContext& context, CommandLink& link, TextFileWriter& file, int logger,
                 const LoggerHeader& header, int count) {
    context.SetProgressRange(0, count);
    context.SetProgressPosition(0);
    for (int i = 0; i < count && context.code == 0; ++i) {
        ProcessPendingEvents();
        std::string measurement;
        if (!QueryWithRetries(context, link, MeasurementQuery(logger, i), measurement)) {
            break;
        }
        // Row numbers count every channel of the plan, written or not.
        if (ChannelInLogger(measurement)) {
            std::string channel;
            if (!QueryWithRetries(context, link, ChannelQuery(header.planNumber, i), channel)) {
                break;
            }
            file.Write(LoggerRowLine(i + 1, measurement, channel, header));
        }
        WaitSeconds(kPauseAfterRow);
        context.StepProgress();
        ProcessPendingEvents();
    }
}

// One logger from its device line to its last row. Ends with the running code not 0 when a
// query failed or Cancel acted. False when the instrument answered the header empty: the
// logger then has no header (its block ends with the LOCATION line) and no loggers follow.
bool ReceiveLoggerBlock(TransferContext& context, CommandLink& link, TextFileWriter& file,
                        std::string_view device, int logger) {
    std::string answer;
    if (!Query(context, link, LoggerHeaderQuery(logger), answer)) {
        return false;
    }
    file.Write(kFileBanner);
    file.Write(KeyLine("DEVICE", device));
    file.Write(KeyLine("LOGGER NUMBER", logger));
    file.Write(KeyLine("LOCATION", ""));
    if (answer.empty()) {
        return false;
    }
    file.Write(LoggerHeaderLines(answer));
    const LoggerHeader header = DecodeLoggerHeader(answer);
    const int count = ReceivePlanLines(context, link, file, header);
    if (context.code != 0) {
        return false;
    }
    file.Write("[MEASURES]\n");
    file.Write(KeyLine("LOGGER", count));
    file.Write(LoggerColumnTitles(header.loggerType) + "\n");
    ReceiveRows(context, link, file, logger, header, count);
    return true;
}

// The file is put in place only after everything arrived; a write that failed makes -93.
int Finish(TransferContext& context, TextFileWriter& file) {
    if (context.code == 0 && !file.Commit()) {
        context.code = err::kUnableToSaveFile;
    }
    return context.code;
}

std::string ReceivingText(const QString& path) {
    return "Receiving in File : " + ShortenPath(path, 30).toStdString();
}

// The numbers of the stored loggers, in ascending order.
std::vector<int> FindLoggers(TransferContext& context, CommandLink& link) {
    std::vector<int> found;
    context.SetProgressRange(0, kLoggerSlots);
    context.SetProgressPosition(0);
    for (int n = 0; n < kLoggerSlots && context.code == 0; ++n) {
        context.SetProgressText("Checking Datalogger " + std::to_string(n));
        std::string answer;
        if (!Query(context, link, LoggerHeaderQuery(n), answer)) {
            break;
        }
        if (DecodeLoggerHeader(answer).presence != 0) {
            found.push_back(n);
        }
        context.StepProgress();
        ProcessPendingEvents();
    }
    return found;
}

// Kind 41's file of one logger, in the temporary folder, named after the logger. False when
// no logger should follow it (see ReceiveLoggerBlock).
bool ReceiveLoggerFile(TransferContext& context, CommandLink& link, const QString& folder,
                       int logger) {
    const QString path = TempFileName(kLoggerTemp, logger, folder);
    TextFileWriter file;
    if (!file.Open(path, TextFileWriter::Mode::Atomic)) {
        // The loggers still to come would be missing without a word.
        context.code = err::kUnableToSaveFile;
        return false;
    }
    context.SetProgressText(ReceivingText(path) + " Datalogger " + std::to_string(logger));
    const bool goOn = ReceiveLoggerBlock(context, link, file, "KORVEX-10 SE", logger);
    Finish(context, file);
    return goOn;
}

// Kind 40 with the one file `path`, or kind 41 with the folder of the loggers' own files.
int ReceiveAllLoggers(TransferContext& context, CommandLink& link, const QString& path,
                      const QString& folder) {
    const bool oneFile = folder.isEmpty();
    context.SetCaption(
        TransferCaption(oneFile ? kReceiveAllLoggersOneFile : kReceiveAllLoggersPerFile, 0));
    context.EnterPhase(TransferPhase::Receiving);
    context.code = 0;
    TextFileWriter allFile;
    if (oneFile && !allFile.Open(path, TextFileWriter::Mode::Atomic)) {
        return err::kCannotCreateFile;
    }
    const std::vector<int> found = FindLoggers(context, link);
    context.SetProgressPosition(0);
    context.ShowLoggerProgress(static_cast<int>(found.size()));
    for (const int logger : found) {
        if (context.code != 0) {
            break;
        }
        ProcessPendingEvents();
        bool goOn = false;
        if (oneFile) {
            context.SetProgressText(ReceivingText(path) + " Datalogger " + std::to_string(logger));
            goOn = ReceiveLoggerBlock(context, link, allFile, "MULTIPLE LOGGER FILE", logger);
        } else {
            goOn = ReceiveLoggerFile(context, link, folder, logger);
        }
        context.StepLoggerProgress();
        ProcessPendingEvents();
        if (!goOn) {
            break;
        }
    }
    return oneFile ? Finish(context, allFile) : context.code;
}

}  // namespace

std::string LoggerHeaderQuery(int logger) {
    return std::string(cmd::kQueryLoggerPrefix) + HexText(static_cast<unsigned>(logger)) +
           std::string(cmd::kLoggerHeaderSuffix);
}

int ReceiveLoggerIndex(TransferContext& context, CommandLink& link, const QString& path) {
    context.SetCaption(TransferCaption(kReceiveLoggerIndex, 0));
    context.EnterPhase(TransferPhase::Receiving);
    context.code = 0;
    TextFileWriter file;
    if (!file.Open(path, TextFileWriter::Mode::Atomic)) {
        return err::kCannotCreateFile;
    }
    file.Write(kFileBanner);
    file.Write("[LOGGERS]\n");
    context.SetProgressPosition(0);
    context.SetProgressRange(0, kLoggerSlots);
    for (int n = 0; n < kLoggerSlots && context.code == 0; ++n) {
        ProcessPendingEvents();
        std::string answer;
        if (!Query(context, link, LoggerHeaderQuery(n), answer)) {
            break;
        }
        file.Write(IndexLine(answer));
        context.StepProgress();
        ProcessPendingEvents();
    }
    return Finish(context, file);
}

int ReceiveLogger(TransferContext& context, CommandLink& link, const QString& path, int logger) {
    context.SetCaption(TransferCaption(kReceiveLogger, logger));
    context.EnterPhase(TransferPhase::Receiving);
    context.SetProgressText(ReceivingText(path));
    context.code = 0;
    TextFileWriter file;
    if (!file.Open(path, TextFileWriter::Mode::Atomic)) {
        return err::kCannotCreateFile;
    }
    WaitSeconds(kPauseBeforeHeader);
    if (context.code == 0) {
        // A logger without header is a logger all the same: its file ends with LOCATION.
        (void)ReceiveLoggerBlock(context, link, file, "KORVEX-12", logger);
    }
    return Finish(context, file);
}

int ReceiveAllLoggersOneFile(TransferContext& context, CommandLink& link, const QString& path) {
    return ReceiveAllLoggers(context, link, path, QString());
}

int ReceiveAllLoggersPerFile(TransferContext& context, CommandLink& link, const QString& folder) {
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return err::kCannotCreateFile;
    }
    return ReceiveAllLoggers(context, link, QString(), JoinPath(folder, QString()));
}

}  // namespace korvex
