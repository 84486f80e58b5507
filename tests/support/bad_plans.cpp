/*
 * Produces a sound two-channel plan file and a list of broken variants, each paired with the
 * faults the plan reader is expected to list. Every variant is the good text with one substring
 * replaced, or lines appended, so each case differs from a sound file in one known way.
 */
#include "support/bad_plans.h"

namespace korvex::test {
namespace {

// Kept as constants so the variants can find and replace these exact lines.
const QByteArray kPlanLine = "CHANNEL8(EU,PAL,FM,5.50,2,1)";
const QByteArray kLastChannel =
    "2,C21,471.25,474.00,0.5,8.0,OFF,DIGITAL,5057,J83-B,QAM256,60 dB,PAL/BG";

// Works on a fresh copy of the good text and replaces every occurrence, so each `before` must
// appear only where the case means it.
QByteArray Replaced(const QByteArray& before, const QByteArray& after) {
    return GoodPlanText().replace(before, after);
}

// Swaps the channel count of the plan line, which is 2 in the good text.
QByteArray WithCount(const QByteArray& count) {
    return Replaced("5.50,2,1)", "5.50," + count + ",1)");
}

QString CountFault(const char* count) {
    return QStringLiteral("line 5: channel count \"%1\" must be a whole number from 1 to 140")
        .arg(QLatin1String(count));
}

}  // namespace

// The count of 2 in the plan line matches the two channel lines, so the text passes as sound.
QByteArray GoodPlanText() {
    return "#=====================================\r\n"
           "KORVEX Vantage S:    PC REMOTE PROGRAM\r\n"
           "#=====================================\r\n"
           "CHANNEL PLAN(1)\r\n" +
           kPlanLine +
           "\r\n"
           "ORDER(1)\r\n"
           "[CHANNELS_OFFSET]\r\n"
           "1,E5,175.25,178.00,-1.5,7.0,ON,ANALOG,6875,DVB-C,QAM64,10 dB,PAL/BG\r\n" +
           kLastChannel + "\r\n";
}

QList<BadPlan> BadPlans() {
    // 80 characters: the reader's pieces hold 79.
    const QByteArray longLine = kLastChannel + QByteArray(80 - kLastChannel.size(), ' ');
    // A broken line can give two faults: the line without commas is itself rejected, and it is
    // then not counted as a channel line, so fewer are found than announced.
    return {
        {"no CHANNEL8 line", Replaced(kPlanLine + "\r\n", ""), {"no CHANNEL8 line"}},
        {"no ORDER line", Replaced("ORDER(1)\r\n", ""), {"no ORDER line"}},
        {"no [CHANNELS_ line", Replaced("[CHANNELS_OFFSET]\r\n", ""), {"no [CHANNELS_ line"}},
        {"count -1", WithCount("-1"), {CountFault("-1")}},
        {"count abc", WithCount("abc"), {CountFault("abc")}},
        {"count 0", WithCount("0"), {CountFault("0")}},
        {"count 141", WithCount("141"), {CountFault("141")}},
        {"count 2147483647", WithCount("2147483647"), {CountFault("2147483647")}},
        {"no count",
         Replaced(kPlanLine, "CHANNEL8(EU,PAL,FM)"),
         {"line 5: the plan line has no channel count"}},
        {"fewer lines than the count",
         WithCount("3"),
         {"channel lines: 2 found, 3 announced by the plan line"}},
        {"channel line without commas",
         Replaced(kLastChannel, "2 C21 471.25"),
         {"line 9: a channel line needs 11 commas, this one has 0",
          "channel lines: 1 found, 2 announced by the plan line"}},
        {"channel line of 10 commas",
         Replaced(",60 dB,PAL/BG", ""),
         {"line 9: a channel line needs 11 commas, this one has 10"}},
        {"channel line of 80 characters",
         Replaced(kLastChannel, longLine),
         {"line 9: longer than 79 characters"}},
        {"frequency not a number",
         Replaced("471.25", "47l.25"),
         {"line 9: F.Anlg \"47l.25\" is not a number"}},
        {"symbol rate empty", Replaced("5057", ""), {"line 9: S.R. \"\" is not a number"}},
        {"audio frequency not a number",
         Replaced("FM,5.50", "FM,x.50"),
         {"line 5: audio frequency \"x.50\" is not a number"}},
        {"longer than 201 lines",
         GoodPlanText() + QByteArray(200, '\n'),
         {"more than the 201 lines a plan file is read to"}},
    };
}

}  // namespace korvex::test
