#pragma once

#include <string>
#include <string_view>

#include <QDateTime>

#include "link/hid_link.h"

namespace korvex {

// Request classes of byte 2 of an output report.
enum RequestClass : std::uint8_t {
    kInterfaceVersionRequest = 20,
    kCommandRequest = 22,
    kQueryRequest = 25,
};

// Report layout. Output: byte 1 holds 3, byte 2 the request class, the text starts at byte 3.
// Answer: the status at byte 3, the answer text from byte 4.
constexpr std::size_t kRequestMarkerByte = 1;
constexpr std::uint8_t kRequestMarker = 3;
constexpr std::size_t kRequestClassByte = 2;
constexpr std::size_t kRequestTextByte = 3;
constexpr std::size_t kStatusByte = 3;
constexpr std::size_t kAnswerTextByte = 4;

constexpr std::uint8_t kAck = 6;
constexpr std::size_t kMaxCommandLength = 61;  // with its CR, bytes 3..64

// Output report: byte 1 = 3, byte 2 = class, from byte 3 the text, CR and a zero byte. A text
// longer than 61 characters is cut so only the 65 bytes are ever sent.
Report BuildOutputReport(RequestClass requestClass, std::string_view text);

// QueryCommand results.
constexpr int kQueryAcknowledged = 0;
constexpr int kQueryNotAcknowledged = 1;

// One command per report, one answer per report.
class CommandLink {
  public:
    explicit CommandLink(HidLink& link) : link_(link) {}

    // The answer's status byte (0..255), or -1 when the report could not be written (-96 has
    // been shown then).
    int SendCommand(std::string_view text);

    // As SendCommand, but an answer that never came (time-out, failed or given-up read) also
    // gives -1, without a message: for streamed records and erases, where a silent instrument
    // must not pass for one that took the data.
    int SendRequiringAnswer(std::string_view text);

    // 0 acknowledged, 1 no ACK, -1 not written. `answer` receives the answer text: for a
    // normal answer the echo and the value, without ACK and CR. Status 0 or 2 shows -89
    // (as does an answer that never came), unless the read was given up on request.
    // `answered`, when given, tells an answer that arrived (perhaps empty) from none at all
    // (the read failed, timed out or was given up): only the second is a silent instrument.
    int QueryCommand(std::string_view text, std::string& answer, bool* answered = nullptr);

    // Sends the PC's date ("*DAddmmyyyy") and time ("*TIhhmmss"); status 0 or 2 shows -89.
    // A write failure has been shown already and does not stop the second command.
    // @returns true when the instrument took both; false after any failure.
    bool SetInstrumentClock();
    bool SetInstrumentClock(const QDateTime& now);

    // Writes one report and reads its answer, letting the GUI handle its events before and
    // after the read; false when the write failed (after showing -96). A failed or timed-out
    // read leaves a cleared answer; `answered`, when given, tells whether an answer came.
    bool Exchange(const Report& request, Report& answer, bool* answered = nullptr);

    HidLink& Link() { return link_; }

  private:
    HidLink& link_;
};

// Status 0 and 2 mean the instrument failed to carry out the request.
bool InstrumentFailed(int status);

// Decodes an answer report the way QueryCommand does (exposed for tests and the simulator).
int DecodeQueryAnswer(const Report& answer, std::string& text);

}  // namespace korvex
