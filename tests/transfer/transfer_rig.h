#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/settings.h"
#include "link/command_link.h"
#include "link/hid_link.h"
#include "support/fake_hid_port.h"
#include "support/hex_record.h"
#include "support/recording_context.h"
#include "support/recording_display.h"
#include "transfer/transfer_driver.h"

namespace korvex::test {

// What the scripted instrument does with one sending of a command.
enum class Fault {
    None,     // answered as scripted
    Empty,    // an answer arrives, with status 1 and ACK but no text
    Silent,   // no answer ever comes
    Late,     // the answer comes 15 s later, after any read has given up
    Status0,  // answered with status 0: not carried out
    Status2,  // answered with status 2: not carried out
};

// A firmware image of two data records and the end record.
inline const std::vector<std::string> kImageRecords = {
    HexRecord(0, 0x0000, {0x41, 0x42}), HexRecord(0, 0x0002, {0x43, 0x44}), kEndRecord};

// The answer to the plan-mark query while a plan group is being programmed ("C0000000").
inline const std::string kPlanMarkSet = "*I24330303030303030";

// The text of a file holding `lines`, each behind `prefix` and ended by `lineEnd`.
std::string Lines(const std::vector<std::string>& lines, const std::string& prefix,
                  const std::string& lineEnd = "\r\n");
// Each of `lines` behind `prefix`.
std::vector<std::string> Prefixed(const std::vector<std::string>& lines, const std::string& prefix);
// The parts one after the other.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts);

// Everything a transfer test needs: virtual time, a scripted instrument behind the real link,
// a recording context and display, and work directories in a fresh folder (start directory
// with its temp subfolder). Every command is answered with status 1 and its echo; queries
// with `answers`; `faults` turn the next sendings of a command into failures.
class TransferRig {
  public:
    TransferRig();
    ~TransferRig();
    TransferRig(const TransferRig&) = delete;
    TransferRig& operator=(const TransferRig&) = delete;

    // The command texts written so far, in order.
    std::vector<std::string> Commands() const;
    // When `command` was first written, on the virtual clock; -1 when it never was.
    std::int64_t WriteTimeOf(const std::string& command) const;
    // Writes `bytes` to `name` in the start directory; its path.
    QString WriteFile(const QString& name, const std::string& bytes) const;
    QString LoaderPath() const;
    // The lines a transfer added to the trace file `name` in the temp folder (its phases and
    // its end), without their times; the date line is left out.
    std::vector<std::string> TraceLines(const QString& name) const;
    // Installs an event pump that presses the driver's Cancel once, `afterMs` after `trigger`
    // was written and while it is the last command written; `pressedAt` says when.
    void PressCancelWhile(TransferDriver& driver, const std::string& trigger, int afterMs);

    VirtualClock clock;
    FakeHidPort::Script script;
    HidLink hid;
    CommandLink link;
    RecordingDisplay display;
    RecordingContext context;
    QTemporaryDir folder;
    WorkDirectories dirs;
    std::map<std::string, std::string> answers;
    std::map<std::string, std::deque<Fault>> faults;
    std::optional<std::int64_t> pressedAt;

  private:
    std::optional<Report> Respond(const std::string& command);
};

}  // namespace korvex::test
