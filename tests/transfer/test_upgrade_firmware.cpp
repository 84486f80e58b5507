/*
 * Checks UpgradeFirmware both when called directly and when run through TransferDriver, against a
 * TransferRig that records every written command and scripts faults, disconnects and the clock.
 * UpgradeCommands builds the full expected command sequence from the loader and firmware records.
 * CommandsBefore turns a command into its position in that sequence, which rows use both as the
 * number of writes before the link is unplugged and as the cut-off for expected commands. Tests
 * cover command order, waits on the rig clock, labels and progress ranges, codes and traced phases
 * on failure, erase retries, file checks before sending, and when Cancel acts.
 */
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_utils.h"
#include "link/commands.h"
#include "support/full_firmware.h"
#include "transfer/send_transfers.h"
#include "transfer/transfer_driver.h"
#include "transfer/transfer_kind.h"
#include "transfer/upgrade_firmware.h"
#include "transfer_rig.h"

using namespace korvex;
using namespace korvex::test;

// Registers the column types used by QFETCH, including the rig's Fault and the driver's
// TransferPhase.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(korvex::test::Fault)
Q_DECLARE_METATYPE(korvex::TransferPhase)

namespace {

// Loader file content: two data records and the end record.
const std::vector<std::string> kLoaderRecords = {HexRecord(0, 0x0000, {0x01, 0x02}),
                                                 HexRecord(0, 0x0002, {0x03, 0x04}), kEndRecord};
// Two records for the plan sector, then the segment-9000 record and three program records.
const std::vector<std::string> kFirmwareRecords = FirmwareRecords(2, 3);
// The plan sector's part: its segment record and its two data records.
constexpr std::size_t kPlanRecordCount = 3;

// First loader line, used as a trigger and as a failure point in the loader stream.
const std::string kFirstLoaderLine = "*HX" + kLoaderRecords.front();
// First firmware line when the plans are kept, since sending then begins at the program segment
// record.
const std::string kFirstProgramLine = "*FL" + kProgramSegmentRecord;
// The record just before the end record, so the last program line; the end record's line follows
// it.
const std::string kLastProgramLine = "*FL" + kFirmwareRecords[kFirmwareRecords.size() - 2];

// Every command of an upgrade, in order.
std::vector<std::string> UpgradeCommands(bool deleteChannels) {
    // With the plans kept the first kPlanRecordCount records are skipped; with them deleted
    // sending begins at the first record and *FE0 erases sector 0 before sectors 6 down to 1.
    const auto firstSent = kFirmwareRecords.begin() + (deleteChannels ? 0 : kPlanRecordCount);
    // Order: service access, upgrade mark, restart into boot, loader lines, loader start, erases,
    // firmware lines, main program start, then service access again and the clearing commands.
    return Joined({{"*7258&", "*I2A800705030303030303030", "*BO"},
                   Prefixed(kLoaderRecords, "*HX"),
                   {"*RU"},
                   deleteChannels ? std::vector<std::string>{"*FE0"} : std::vector<std::string>{},
                   {"*FE6", "*FE5", "*FE4", "*FE3", "*FE2", "*FE1"},
                   Prefixed({firstSent, kFirmwareRecords.end()}, "*FL"),
                   {"*IN1", "*7258&", "*I2A800603030303030303030", "*B8R327379823089755642218",
                    "*I2A800703030303030303030"}});
}

// How many commands an upgrade without the plans writes before `command` (its last sending
// when `last`).
int CommandsBefore(const std::string& command, bool last = false) {
    // Positions come from the sequence with the plans kept, which is what the failure and cancel
    // tests run.
    const std::vector<std::string> all = UpgradeCommands(false);
    // For the last sending a reverse search is used, and base() - 1 turns the found reverse
    // iterator back into that element's forward position; *7258& is at 0 when searched forward,
    // and with last it is the entry right after *IN1.
    const auto at = last ? std::find(all.rbegin(), all.rend(), command).base() - 1
                         : std::find(all.begin(), all.end(), command);
    // The index equals the number of commands written before it; CommandsBefore("*BO") is 2.
    return static_cast<int>(at - all.begin());
}

}  // namespace

class UpgradeFirmwareTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row gets a new rig holding loaderF.hex and the firmware file; firmware_ keeps the
    // firmware path for the calls.
    void init() {
        rig_ = std::make_unique<TransferRig>();
        rig_->WriteFile(QStringLiteral("loaderF.hex"), Lines(kLoaderRecords, ""));
        firmware_ = rig_->WriteFile(QStringLiteral("216.kv12"), Lines(kFirmwareRecords, ""));
    }
    void cleanup() { rig_.reset(); }

    void commandSequence_data() {
        QTest::addColumn<bool>("deleteChannels");
        QTest::newRow("plans kept: plan records skipped, sector 0 untouched") << false;
        QTest::newRow("plans deleted: every record sent, sector 0 erased first") << true;
    }
    // A full run returns 0, writes exactly the expected sequence and leaves the context with code
    // 0, the upgrade caption and a progress position equal to the firmware lines sent.
    void commandSequence() {
        QFETCH(bool, deleteChannels);
        RecordingContext& context = rig_->context;
        QCOMPARE(UpgradeFirmware(context, rig_->link, rig_->dirs, firmware_, deleteChannels), 0);
        QCOMPARE(rig_->Commands(), UpgradeCommands(deleteChannels));
        QCOMPARE(context.code, 0);
        QCOMPARE(context.caption, std::string("Upgrade Firmware..."));
        // All records less the three plan records when the plans are kept, all of them when
        // deleted.
        const int firmwareLinesSent =
            static_cast<int>(kFirmwareRecords.size() - (deleteChannels ? 0 : kPlanRecordCount));
        QCOMPARE(context.position, firmwareLinesSent);
        // The upgrade trace of the transfer stays in the temp folder, with each phase.
        QCOMPARE(rig_->TraceLines(QStringLiteral("updt00.log")),
                 (std::vector<std::string>{
                     "checking the files to send",
                     "restarting the instrument into its boot program", "sending the loader",
                     "starting the loader", "erasing the flash memory", "writing the firmware",
                     "starting the main program", "clearing the marks", "done"}));
    }

    // Only the upgrade's waits move the rig clock: 6000 + 5000 + 5000 gives the 16000 ms read at
    // the end.
    void waitsOnTheClock() {
        QCOMPARE(UpgradeFirmware(rig_->context, rig_->link, rig_->dirs, firmware_, false), 0);
        // 2 s after the restart into the boot program and 4 s more before the loader, 5 s after
        // starting the loader, 5 s after starting the new program; nothing else takes time.
        QCOMPARE(rig_->WriteTimeOf(kFirstLoaderLine) - rig_->WriteTimeOf("*BO"), 6000);
        QCOMPARE(rig_->WriteTimeOf("*FE6") - rig_->WriteTimeOf("*RU"), 5000);
        QCOMPARE(rig_->WriteTimeOf(std::string(cmd::kClearMarkA80060)) - rig_->WriteTimeOf("*IN1"),
                 5000);
        QCOMPARE(rig_->clock.NowMs(), 16000);
    }

    // Run with deletion so sector 0 appears: three waits with the loader file label (path
    // shortened to 30 characters) among them, an Erasing and an Erased text per sector, the main
    // program label and a final wait; progress ranges run from 0 to the estimated lines of the
    // loader, then of the firmware.
    void labels() {
        RecordingContext& context = rig_->context;
        QCOMPARE(UpgradeFirmware(context, rig_->link, rig_->dirs, firmware_, true), 0);
        const std::string waiting = "Waiting for the instrument to restart...";
        std::vector<std::string> texts = {
            waiting, waiting, "File: " + ShortenPath(rig_->LoaderPath(), 30).toStdString(),
            waiting};
        for (const int sector : {0, 6, 5, 4, 3, 2, 1}) {
            texts.push_back("Erasing Sector : " + std::to_string(sector));
            texts.push_back("Erased Sector : " + std::to_string(sector));
        }
        texts.push_back("Loading Main Program..");
        texts.push_back(waiting);
        QCOMPARE(context.texts, texts);
        QCOMPARE(context.ranges, (std::vector<std::pair<int, int>>{
                                     {0, EstimateLines(rig_->LoaderPath(), kEstimateLoader)},
                                     {0, EstimateLines(firmware_, kEstimateFirmware)}}));
    }

    // A command that could not be written ends the upgrade; nothing after it is sent. The
    // commands of steps 2, 4 and 7 give the link's code, the streamed lines and the marks -96.
    void notWrittenCommandEndsTheUpgrade_data() {
        // goodWrites writes succeed before the link is unplugged, so the command at that position
        // is the one that cannot be written.
        QTest::addColumn<int>("goodWrites");
        QTest::addColumn<int>("code");
        QTest::addColumn<TransferPhase>("phase");
        using enum TransferPhase;
        // 0 fails the very first command, the service access, and 1 the upgrade mark.
        QTest::newRow("service access") << 0 << err::kLinkNotWritten << EnteringBootProgram;
        QTest::newRow("upgrade mark") << 1 << err::kLinkNotWritten << EnteringBootProgram;
        QTest::newRow("restart into boot")
            << CommandsBefore("*BO") << err::kLinkNotWritten << EnteringBootProgram;
        QTest::newRow("a loader line")
            << CommandsBefore(kFirstLoaderLine) << err::kCommunication << SendingLoader;
        QTest::newRow("loader start")
            << CommandsBefore("*RU") << err::kLinkNotWritten << StartingLoader;
        // The last program line, so the failure comes late in the firmware stream.
        QTest::newRow("a firmware line")
            << CommandsBefore(kLastProgramLine) << err::kCommunication << SendingFirmware;
        QTest::newRow("main program start")
            << CommandsBefore("*IN1") << err::kLinkNotWritten << StartingMainProgram;
        // The last *7258&, not the first, so the failure falls in the clearing phase.
        QTest::newRow("clearing: service access")
            << CommandsBefore("*7258&", true) << err::kCommunication << ClearingMarks;
        QTest::newRow("clearing: A80060") << CommandsBefore(std::string(cmd::kClearMarkA80060))
                                          << err::kCommunication << ClearingMarks;
        QTest::newRow("clearing: upgrade mark")
            << CommandsBefore(std::string(cmd::kClearUpgradeMark)) << err::kCommunication
            << ClearingMarks;
    }
    // The written count equals goodWrites, so the failing command is not counted and nothing
    // follows it; Phase gives the step reached, and the trace's last line joins the code with that
    // step's PhaseText.
    void notWrittenCommandEndsTheUpgrade() {
        QFETCH(int, goodWrites);
        QFETCH(int, code);
        QFETCH(TransferPhase, phase);
        rig_->script.unplugAfterWrites = goodWrites;
        QCOMPARE(UpgradeFirmware(rig_->context, rig_->link, rig_->dirs, firmware_, false), code);
        QCOMPARE(rig_->Commands().size(), static_cast<std::size_t>(goodWrites));
        // The trace tells how far the upgrade got.
        QCOMPARE(rig_->context.Phase(), phase);
        QCOMPARE(rig_->TraceLines(QStringLiteral("updt00.log")).back(),
                 "stopped with code " + std::to_string(code) + " while " +
                     std::string(PhaseText(phase)));
    }

    // A record or an erase that is not carried out stops the upgrade where it failed.
    void lineOrEraseNotCarriedOut_data() {
        // sendings is how many times the command is expected to be written, and as many faults are
        // queued for it.
        QTest::addColumn<std::string>("command");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("sendings");
        // Lines are not resent: one failure on a loader or firmware line ends the upgrade.
        QTest::newRow("a loader line unanswered") << kFirstLoaderLine << Fault::Silent << 1;
        QTest::newRow("a firmware line, status 0") << kFirstProgramLine << Fault::Status0 << 1;
        QTest::newRow("a firmware line answered late") << kLastProgramLine << Fault::Late << 1;
        // An erase is retried: five silent answers give five sendings before kCommunication.
        QTest::newRow("an erase failing five times") << std::string("*FE4") << Fault::Silent << 5;
    }
    // Expected commands: every command before the faulty one, then that command once per sending,
    // and nothing after it.
    void lineOrEraseNotCarriedOut() {
        QFETCH(std::string, command);
        QFETCH(Fault, fault);
        QFETCH(int, sendings);
        rig_->faults[command] = std::deque<Fault>(static_cast<std::size_t>(sendings), fault);
        QCOMPARE(UpgradeFirmware(rig_->context, rig_->link, rig_->dirs, firmware_, false),
                 err::kCommunication);
        std::vector<std::string> commands = UpgradeCommands(false);
        commands.resize(static_cast<std::size_t>(CommandsBefore(command)));
        commands.insert(commands.end(), static_cast<std::size_t>(sendings), command);
        QCOMPARE(rig_->Commands(), commands);
    }

    // Four Status0 faults followed by a normal answer: the fifth try of *FE1 succeeds and the
    // upgrade finishes with 0.
    void eraseSucceedingAtTheFifthAttemptGoesOn() {
        rig_->faults["*FE1"] = std::deque<Fault>(4, Fault::Status0);
        QCOMPARE(UpgradeFirmware(rig_->context, rig_->link, rig_->dirs, firmware_, false), 0);
        const std::vector<std::string> commands = rig_->Commands();
        QCOMPARE(std::count(commands.begin(), commands.end(), "*FE1"), 5);
    }

    // Restarts and mark writes keep the sign test: a restarting instrument may not answer.
    void unansweredRestartsAndMarksGoOn() {
        // A Silent fault on each restart, loader start, main program start and mark command must
        // neither stop the upgrade nor change its sequence.
        for (const std::string_view command :
             {cmd::kSetUpgradeMark, cmd::kRestartToBoot, cmd::kRunLoader, cmd::kStartMainProgram,
              cmd::kClearMarkA80060, cmd::kClearUpgradeMark}) {
            rig_->faults[std::string(command)] = {Fault::Silent};
        }
        QCOMPARE(UpgradeFirmware(rig_->context, rig_->link, rig_->dirs, firmware_, false), 0);
        QCOMPARE(rig_->Commands(), UpgradeCommands(false));
    }

    // Nothing is sent, so the instrument is never restarted into its boot program for a
    // transfer that cannot finish.
    void filesAreCheckedBeforeAnythingIsSent_data() {
        // An empty loader or firmware string leaves that file absent.
        QTest::addColumn<std::string>("loader");
        QTest::addColumn<std::string>("firmware");
        QTest::addColumn<bool>("deleteChannels");
        QTest::addColumn<int>("code");
        const std::string loader = Lines(kLoaderRecords, "");
        const std::string firmware = Lines(kFirmwareRecords, "");
        std::vector<std::string> badSum = kFirmwareRecords;
        // Flips the last character between '0' and '1', so it differs whatever it was and the
        // record's checksum no longer matches.
        badSum[5].back() = badSum[5].back() == '0' ? '1' : '0';
        std::vector<std::string> tooLong = kFirmwareRecords;
        // A record holding 35 data bytes, which the upgrade must reject as too long.
        tooLong[5] = HexRecord(0, 0x0100, std::vector<int>(35, 0x5A));
        std::vector<std::string> noEnd = kFirmwareRecords;
        noEnd.pop_back();
        // Only the plan part and the end record: with the plans kept no program record would be
        // sent.
        std::vector<std::string> planOnly(kFirmwareRecords.begin(),
                                          kFirmwareRecords.begin() + kPlanRecordCount);
        planOnly.push_back(kEndRecord);
        // Missing files get their own codes; every content fault gives kIncorrectFormatFile.
        QTest::newRow("loader missing")
            << std::string() << firmware << false << err::kLoaderFileMissing;
        // A loader of its first record alone, without its end record, counts as damaged.
        QTest::newRow("loader damaged")
            << Lines({kLoaderRecords[0]}, "") << firmware << false << err::kIncorrectFormatFile;
        QTest::newRow("firmware missing")
            << loader << std::string() << false << err::kFirmwareFileMissing;
        QTest::newRow("firmware record with a bad checksum")
            << loader << Lines(badSum, "") << true << err::kIncorrectFormatFile;
        QTest::newRow("firmware line too long")
            << loader << Lines(tooLong, "") << false << err::kIncorrectFormatFile;
        QTest::newRow("firmware without its end record")
            << loader << Lines(noEnd, "") << false << err::kIncorrectFormatFile;
        QTest::newRow("no program records while the plans are kept")
            << loader << Lines(planOnly, "") << false << err::kIncorrectFormatFile;
    }
    // Both files are removed first, so a row only has what it writes; the failing check must come
    // before any write reaches the link.
    void filesAreCheckedBeforeAnythingIsSent() {
        QFETCH(std::string, loader);
        QFETCH(std::string, firmware);
        QFETCH(bool, deleteChannels);
        QFETCH(int, code);
        QVERIFY(QFile::remove(rig_->LoaderPath()) && QFile::remove(firmware_));
        if (!loader.empty()) {
            rig_->WriteFile(QStringLiteral("loaderF.hex"), loader);
        }
        if (!firmware.empty()) {
            rig_->WriteFile(QStringLiteral("216.kv12"), firmware);
        }
        QCOMPARE(UpgradeFirmware(rig_->context, rig_->link, rig_->dirs, firmware_, deleteChannels),
                 code);
        QVERIFY(rig_->script.written.empty());
    }

    // Cancel pressed `afterMs` after `trigger` was written: it acts only while the loader or the
    // firmware streams, and then resets the instrument.
    void cancelActsOnlyWhileStreaming_data() {
        QTest::addColumn<std::string>("trigger");
        QTest::addColumn<int>("afterMs");
        // acts tells whether Cancel ends the upgrade with kUserBreak and a reset.
        QTest::addColumn<bool>("acts");
        QTest::newRow("entering the boot program") << std::string("*7258&") << 0 << false;
        // 1000 ms and 3000 ms after *BO fall in the 2 s wait for the boot program and in the 4 s
        // wait before the loader.
        QTest::newRow("waiting for the boot program") << std::string("*BO") << 1000 << false;
        QTest::newRow("waiting before the loader") << std::string("*BO") << 3000 << false;
        QTest::newRow("loader streaming") << kFirstLoaderLine << 0 << true;
        // The loader's end record still counts as streaming.
        QTest::newRow("loader end record") << "*HX" + kEndRecord << 0 << true;
        // 1000 ms after *RU or *IN1 lands inside their 5 s waits, which Cancel does not end.
        QTest::newRow("waiting for the loader") << std::string("*RU") << 1000 << false;
        QTest::newRow("erasing") << std::string("*FE3") << 0 << false;
        QTest::newRow("firmware streaming") << kFirstProgramLine << 0 << true;
        QTest::newRow("waiting for the new program") << std::string("*IN1") << 1000 << false;
        QTest::newRow("clearing the marks") << std::string(cmd::kClearMarkA80060) << 0 << false;
    }
    // When Cancel acts, the commands are those up to and including the trigger, then *RS;
    // otherwise the upgrade runs to its end and TransferResult is 0.
    void cancelActsOnlyWhileStreaming() {
        QFETCH(std::string, trigger);
        QFETCH(int, afterMs);
        QFETCH(bool, acts);
        TransferDriver driver(rig_->context, rig_->link, rig_->dirs);
        QVERIFY(driver.Start(kUpgradeFirmware, firmware_));
        rig_->PressCancelWhile(driver, trigger, afterMs);
        QCOMPARE(driver.Tick(), acts ? kTransferFailed : kTransferSucceeded);
        QVERIFY(rig_->pressedAt.has_value());
        std::vector<std::string> commands = UpgradeCommands(false);
        if (acts) {
            QCOMPARE(driver.TransferResult(), err::kUserBreak);
            // +1 keeps the trigger itself, which was written before Cancel was pressed.
            commands.resize(static_cast<std::size_t>(CommandsBefore(trigger) + 1));
            commands.push_back("*RS");
        } else {
            QCOMPARE(driver.TransferResult(), 0);
        }
        QCOMPARE(rig_->Commands(), commands);
        // Sets the event pump back to empty so later tests run without one.
        SetEventPump({});
    }

    void driverRunsTheUpgradeWithTheChoice_data() {
        QTest::addColumn<bool>("deleteChannels");
        QTest::newRow("plans kept") << false;
        QTest::newRow("plans deleted") << true;
    }
    // The choice is set before Start and reaches the upgrade, so the sequence matches
    // UpgradeCommands for the same flag.
    void driverRunsTheUpgradeWithTheChoice() {
        QFETCH(bool, deleteChannels);
        TransferDriver driver(rig_->context, rig_->link, rig_->dirs);
        driver.SetDeleteChannels(deleteChannels);
        QVERIFY(driver.Start(kUpgradeFirmware, firmware_));
        QCOMPARE(driver.Tick(), kTransferSucceeded);
        QCOMPARE(rig_->Commands(), UpgradeCommands(deleteChannels));
    }

  private:
    // Rebuilt for each row in init; firmware_ is the path of 216.kv12.
    std::unique_ptr<TransferRig> rig_;
    QString firmware_;
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(UpgradeFirmwareTest)
#include "test_upgrade_firmware.moc"
