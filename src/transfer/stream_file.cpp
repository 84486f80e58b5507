#include <QFile>
#include <QFileInfo>
#include <string>

#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_utils.h"
#include "base/hex_record.h"
#include "link/command_link.h"
#include "link/commands.h"
#include "transfer/record_delivery.h"
#include "transfer/send_transfers.h"

namespace korvex {
namespace {

// Longest line, without its line end, that a streamed file may hold. The report limit on the
// command is stricter still; this only bounds what one read takes.
constexpr qint64 kMaxLineLength = 80;

int MissingFileCode(int mode) {
    switch (mode) {
        case kStreamLoader:
            return err::kLoaderFileMissing;
        case kStreamFirmware:
            return err::kFirmwareFileMissing;
        default:
            return err::kImageFileMissing;
    }
}

// Every streamed command starts so: "*HX" for a loader record, "*FL" for a firmware record and
// for the lines of an image, which carry their "*FL" already.
std::string_view CommandPrefix(int mode) {
    return mode == kStreamLoader ? cmd::kLoaderRecordPrefix : cmd::kFlashRecordPrefix;
}

constexpr std::string_view kBlanks = " \t";
// After the end record, also the DOS end-of-file byte old tools leave after the last line.
constexpr std::string_view kBlanksOrDosEnd = " \t\x1A";

// Files come as editors and old tools leave them: a line of blanks carries nothing.
bool CarriesNothing(std::string_view line, bool afterEndRecord) {
    return line.find_first_not_of(afterEndRecord ? kBlanksOrDosEnd : kBlanks) ==
           std::string_view::npos;
}

// The commands a file streams as, one per line, each checked before it is handed out: a
// well-formed record, a command that fits one report, nothing after the end-of-file record.
class StreamedCommands {
  public:
    enum class Next { Command, End, Malformed };

    StreamedCommands(const QString& path, int mode) : file_(path), mode_(mode) {
        (void)file_.open(QIODevice::ReadOnly);
    }

    bool IsOpen() const { return file_.isOpen(); }

    Next Read(std::string& command) {
        std::string line;
        do {
            if (!ReadLine(line)) {
                return line.empty() && endRecordSeen_ ? Next::End : Next::Malformed;
            }
        } while (CarriesNothing(line, endRecordSeen_));
        if (endRecordSeen_) {
            return Next::Malformed;
        }
        const std::string_view prefix = CommandPrefix(mode_);
        command = mode_ == kStreamImage ? line : std::string(prefix) + line;
        if (command.size() > kMaxCommandLength || !command.starts_with(prefix)) {
            return Next::Malformed;
        }
        const std::optional<HexRecord> record =
            ParseHexRecord(std::string_view(command).substr(prefix.size()));
        if (!record) {
            return Next::Malformed;
        }
        endRecordSeen_ = record->type == HexRecord::kEndOfFile;
        return Next::Command;
    }

  private:
    // The next line without its line end (LF or CR LF); a last line without a line feed is
    // taken whole. False at the end of the file, or (with a non-empty `line`) for a line too
    // long to be a record.
    bool ReadLine(std::string& line) {
        const QByteArray piece = file_.readLine(kMaxLineLength + 3);
        line.assign(piece.constData(), static_cast<std::size_t>(piece.size()));
        if (piece.isEmpty()) {
            return false;
        }
        if (line.back() == '\n') {
            line.pop_back();
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
        } else if (!file_.atEnd()) {
            return false;
        }
        return static_cast<qint64>(line.size()) <= kMaxLineLength;
    }

    QFile file_;
    int mode_;
    bool endRecordSeen_ = false;
};

// Looked at after every line, sent or left out.
bool StoppedByCancel(TransferContext& context, CommandLink& link) {
    if (!context.ResetRequested()) {
        return false;
    }
    // The instrument must not stay in the middle of loading: reset it, whatever it says.
    context.code = err::kUserBreak;
    link.SendCommand(cmd::kResetAfterCancel);
    return true;
}

// Sends one line; false when the stream has to stop (the code says why).
bool SendStreamedLine(TransferContext& context, CommandLink& link, const std::string& command) {
    const int status = link.SendRequiringAnswer(command);
    if (!context.ResetRequested()) {
        if (!Delivered(status)) {
            // A read given up because Cancel acted keeps the cancel's -98.
            if (context.code == 0) {
                context.code = err::kCommunication;
            }
            return false;
        }
        ProcessPendingEvents();
        context.StepProgress();
    }
    return !StoppedByCancel(context, link);
}

}  // namespace

QString LoaderPath(const WorkDirectories& dirs) {
    return WorkPath(dirs, kStartWork) + QStringLiteral("loaderF.hex");
}

int EstimateLines(const QString& path, int kind) {
    const qint64 bytesPerLine = kind == kEstimateImage ? 47 : 44;
    return static_cast<int>(QFileInfo(path).size() / bytesPerLine + 1);
}

int CheckStreamFile(const QString& path, int mode) {
    StreamedCommands commands(path, mode);
    if (!commands.IsOpen()) {
        return MissingFileCode(mode);
    }
    std::string command;
    for (;;) {
        switch (commands.Read(command)) {
            case StreamedCommands::Next::Command:
                break;
            case StreamedCommands::Next::End:
                return 0;
            case StreamedCommands::Next::Malformed:
                return err::kIncorrectFormatFile;
        }
    }
}

int CheckFirmwareFile(const QString& path, bool deleteChannels) {
    if (const int checked = CheckStreamFile(path, kStreamFirmware); checked != 0) {
        return checked;
    }
    if (deleteChannels) {
        return 0;
    }
    // Without the program's records the upgrade would erase the program and send nothing.
    StreamedCommands commands(path, kStreamFirmware);
    std::string command;
    while (commands.Read(command) == StreamedCommands::Next::Command) {
        if (command == cmd::kFirstProgramRecord) {
            return 0;
        }
    }
    return err::kIncorrectFormatFile;
}

int StreamFile(TransferContext& context, CommandLink& link, const QString& path, int mode,
               bool deleteChannels) {
    if (const int checked = CheckStreamFile(path, mode); checked != 0) {
        context.code = checked;
        return checked;
    }
    StreamedCommands commands(path, mode);
    if (!commands.IsOpen()) {
        context.code = MissingFileCode(mode);
    }
    // A firmware file's records before segment 9000 belong to the plan sector: they go only
    // when the plans are erased too. The choice itself is the user's and stays as it is.
    bool sending = mode != kStreamFirmware || deleteChannels;
    std::string command;
    while (context.code == 0) {
        const StreamedCommands::Next next = commands.Read(command);
        if (next == StreamedCommands::Next::End) {
            break;
        }
        if (next == StreamedCommands::Next::Malformed) {
            // The file changed since it was checked.
            context.code = err::kIncorrectFormatFile;
            break;
        }
        sending = sending || command == cmd::kFirstProgramRecord;
        const bool goOn =
            sending ? SendStreamedLine(context, link, command) : !StoppedByCancel(context, link);
        if (!goOn) {
            break;
        }
    }
    return context.code;
}

}  // namespace korvex
