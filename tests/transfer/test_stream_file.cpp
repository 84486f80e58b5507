/*
 * Exercises StreamFile, EstimateLines and EraseSectors on a fresh TransferRig per test. StreamFile
 * first checks every line of the file and writes nothing if any line is bad. It then sends one
 * command per record: "*HX" plus the record for the loader, "*FL" plus the record for firmware,
 * and image lines unchanged. It counts each delivered line in context.position and stops at the
 * first line that fails. EraseSectors sends one erase per sector in a set order and tries each
 * sector up to five times.
 */
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "base/error_table.h"
#include "base/event_pump.h"
#include "support/full_firmware.h"
#include "transfer/send_transfers.h"
#include "transfer_rig.h"

using namespace korvex;
using namespace korvex::test;

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(korvex::test::Fault)
Q_DECLARE_METATYPE(std::vector<korvex::test::Fault>)

namespace {

// kRecordB starts at address 4, right after the four bytes of kRecordA, so the two records form
// one continuous block.
const std::string kRecordA = HexRecord(0, 0x0000, {0x01, 0x02, 0x03, 0x04});
const std::string kRecordB = HexRecord(0, 0x0004, {0xAA, 0xBB});

// A record of `dataBytes` bytes: 11 + 2 × dataBytes characters.
std::string RecordOfData(int dataBytes) {
    // For example, 23 data bytes give 11 + 46 = 57 characters, and 24 give 59.
    return HexRecord(0, 0x0100, std::vector<int>(static_cast<std::size_t>(dataBytes), 0x5A));
}

}  // namespace

class StreamFileTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { rig_ = std::make_unique<TransferRig>(); }
    void cleanup() { rig_.reset(); }

    // LF, CR LF, a missing final line end and blank or whitespace-only lines all produce the same
    // commands. Only the line's content, with the mode's prefix, is sent.
    void commandIsTheLineWithoutItsEnd_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<std::string>("file");
        QTest::addColumn<std::vector<std::string>>("commands");
        const std::string a = kRecordA, b = kRecordB, e = kEndRecord, p = kProgramSegmentRecord;
        QTest::newRow("loader, LF") << int(kStreamLoader) << a + "\n" + b + "\n" + e + "\n"
                                    << std::vector<std::string>{"*HX" + a, "*HX" + b, "*HX" + e};
        QTest::newRow("loader, CR LF") << int(kStreamLoader) << a + "\r\n" + b + "\r\n" + e + "\r\n"
                                       << std::vector<std::string>{"*HX" + a, "*HX" + b, "*HX" + e};
        QTest::newRow("last line without a line feed is sent whole")
            << int(kStreamLoader) << a + "\r\n" + e
            << std::vector<std::string>{"*HX" + a, "*HX" + e};
        QTest::newRow("firmware") << int(kStreamFirmware) << p + "\n" + a + "\n" + e + "\n"
                                  << std::vector<std::string>{"*FL" + p, "*FL" + a, "*FL" + e};
        QTest::newRow("image lines go unchanged") << int(kStreamImage) << "*FL" + a + "\r\n*FL" + e
                                                  << std::vector<std::string>{"*FL" + a, "*FL" + e};
        QTest::newRow("blank lines are skipped")
            << int(kStreamLoader) << a + "\r\n\r\n  \t\r\n" + b + "\n\n" + e + "\r\n"
            << std::vector<std::string>{"*HX" + a, "*HX" + b, "*HX" + e};
        // Blank lines and the 0x1A byte are accepted after the end record, although the same byte
        // before it is refused below.
        QTest::newRow("blank lines and a DOS end-of-file byte after the end record")
            << int(kStreamFirmware) << p + "\r\n" + e + "\r\n\r\n \r\n\x1A"
            << std::vector<std::string>{"*FL" + p, "*FL" + e};
        // 57 characters plus "*HX" make 60, which still fits the limit.
        QTest::newRow("longest command that fits one report")
            << int(kStreamLoader) << RecordOfData(23) + "\n" + e + "\n"
            << std::vector<std::string>{"*HX" + RecordOfData(23), "*HX" + e};
    }
    void commandIsTheLineWithoutItsEnd() {
        QFETCH(int, mode);
        QFETCH(std::string, file);
        QFETCH(std::vector<std::string>, commands);
        const QString path = rig_->WriteFile(QStringLiteral("stream.hex"), file);
        QCOMPARE(StreamFile(rig_->context, rig_->link, path, mode), 0);
        QCOMPARE(rig_->Commands(), commands);
        // Each written report holds exactly one CR, so CRs from CR LF line ends are removed before
        // framing.
        for (const Report& report : rig_->script.written) {
            // The framing's own CR ends the command; no other CR reaches the instrument.
            QCOMPARE(std::count(report.begin(), report.end(), '\r'), 1);
        }
        // position equals the number of commands, so skipped blank lines are not counted.
        QCOMPARE(rig_->context.position, static_cast<int>(commands.size()));
    }

    // Every row must fail the check before anything is sent. The bad checksum row flips the last
    // character of kRecordA between '0' and '1'.
    void badFileIsRefusedBeforeAnythingIsSent_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<std::string>("file");
        const std::string e = "\n" + kEndRecord + "\n";
        std::string badSum = kRecordA;
        badSum.back() = badSum.back() == '0' ? '1' : '0';
        QTest::newRow("bad checksum") << int(kStreamLoader) << kRecordA + "\n" + badSum + e;
        QTest::newRow("not hexadecimal") << int(kStreamLoader) << ":0400000001020G03F6" + e;
        QTest::newRow("count does not match the data")
            << int(kStreamLoader) << ":05000000010203040E" + e;
        QTest::newRow("no colon") << int(kStreamLoader) << kRecordA.substr(1) + e;
        // 40 data bytes give 91 characters, 94 with "*FL", which is over the 80-character line
        // limit.
        QTest::newRow("line over 80 characters")
            << int(kStreamImage) << "*FL" + RecordOfData(40) + e;
        // 24 data bytes give 59 characters, and with the 3-character prefix that is 62, one over
        // 61; the image row below reaches 62 the same way.
        QTest::newRow("command over 61 characters with its prefix")
            << int(kStreamLoader) << RecordOfData(24) + e;
        QTest::newRow("image line over 61 characters")
            << int(kStreamImage) << "*FL" + RecordOfData(24) + e;
        QTest::newRow("image line without its *FL") << int(kStreamImage) << kRecordA + e;
        QTest::newRow("no end record") << int(kStreamLoader) << kRecordA + "\n" + kRecordB + "\n";
        QTest::newRow("empty file") << int(kStreamImage) << std::string();
        // Only the final CR LF is removed, so the first CR stays inside the line and makes it bad.
        QTest::newRow("a stray CR inside the line")
            << int(kStreamLoader) << kRecordA + "\r\r\n" + kEndRecord + "\n";
        QTest::newRow("records after the end record")
            << int(kStreamLoader) << kEndRecord + "\n" + kRecordA + "\n";
        QTest::newRow("text after the end record")
            << int(kStreamLoader) << kEndRecord + "\n\nend of loader\n";
        QTest::newRow("DOS end-of-file byte before the end record")
            << int(kStreamLoader) << kRecordA + "\n\x1A\n" + kEndRecord + "\n";
    }
    // The error code is both returned and stored on the context.
    void badFileIsRefusedBeforeAnythingIsSent() {
        QFETCH(int, mode);
        QFETCH(std::string, file);
        const QString path = rig_->WriteFile(QStringLiteral("stream.hex"), file);
        QCOMPARE(StreamFile(rig_->context, rig_->link, path, mode), err::kIncorrectFormatFile);
        QCOMPARE(rig_->context.code, err::kIncorrectFormatFile);
        QVERIFY(rig_->script.written.empty());
    }

    // Each mode reports its own missing-file code rather than a general one.
    void missingFileKeepsItsCode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("code");
        QTest::newRow("loader") << int(kStreamLoader) << err::kLoaderFileMissing;
        QTest::newRow("firmware") << int(kStreamFirmware) << err::kFirmwareFileMissing;
        QTest::newRow("image") << int(kStreamImage) << err::kImageFileMissing;
    }
    void missingFileKeepsItsCode() {
        QFETCH(int, mode);
        QFETCH(int, code);
        const QString path = rig_->folder.filePath(QStringLiteral("nothing.hex"));
        QCOMPARE(StreamFile(rig_->context, rig_->link, path, mode), code);
        QVERIFY(rig_->script.written.empty());
    }

    void failedLineStopsTheStream_data() {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("not answered") << Fault::Silent;
        QTest::newRow("status 0") << Fault::Status0;
        QTest::newRow("status 2") << Fault::Status2;
    }
    // The second line fails, so the end record is never sent, and position counts only the first,
    // delivered line.
    void failedLineStopsTheStream() {
        QFETCH(Fault, fault);
        const QString path = rig_->WriteFile(QStringLiteral("loader.hex"),
                                             kRecordA + "\n" + kRecordB + "\n" + kEndRecord + "\n");
        rig_->faults["*HX" + kRecordB] = {fault};
        QCOMPARE(StreamFile(rig_->context, rig_->link, path, kStreamLoader), err::kCommunication);
        QCOMPARE(rig_->Commands(), (std::vector<std::string>{"*HX" + kRecordA, "*HX" + kRecordB}));
        QCOMPARE(rig_->context.position, 1);
    }

    // A line that cannot be written ends the stream with kCommunication, and the display shows the
    // communication error text exactly once.
    void lineNotWrittenStopsTheStream() {
        const QString path = rig_->WriteFile(QStringLiteral("loader.hex"),
                                             kRecordA + "\n" + kRecordB + "\n" + kEndRecord + "\n");
        rig_->script.unplugAfterWrites = 1;
        QCOMPARE(StreamFile(rig_->context, rig_->link, path, kStreamLoader), err::kCommunication);
        QCOMPARE(rig_->Commands(), std::vector<std::string>{"*HX" + kRecordA});
        QCOMPARE(rig_->display.shown, std::vector<std::string>{kCommunicationErrorText});
    }

    // Statuses 7 and 255 are not treated like the 0 and 2 that fail above: both lines count as
    // delivered and the result is 0.
    void otherStatusesCountAsDelivered() {
        const QString path =
            rig_->WriteFile(QStringLiteral("loader.hex"), kRecordA + "\n" + kEndRecord + "\n");
        rig_->script.replies = {AnswerReport(7, "\x06*HX\r"), AnswerReport(255, "\x06*HX\r")};
        QCOMPARE(StreamFile(rig_->context, rig_->link, path, kStreamLoader), 0);
        QCOMPARE(rig_->Commands().size(), 2u);
    }

    // The plan sector's records (before segment 9000) go only when the plans are deleted too.
    void firmwareFromSegment9000_data() {
        QTest::addColumn<std::vector<std::string>>("records");
        QTest::addColumn<bool>("deleteChannels");
        QTest::addColumn<std::size_t>("firstSent");
        const std::vector<std::string> withPlans = FirmwareRecords(2, 2);
        const std::vector<std::string> plansOnly = {withPlans[0], withPlans[1], kEndRecord};
        QTest::newRow("plans kept: from segment 9000 on") << withPlans << false << std::size_t{3};
        QTest::newRow("plans deleted: every record") << withPlans << true << std::size_t{0};
        QTest::newRow("plans kept, no segment 9000: nothing, and no failure")
            << plansOnly << false << plansOnly.size();
        QTest::newRow("plans deleted, no segment 9000: every record")
            << plansOnly << true << std::size_t{0};
    }
    void firmwareFromSegment9000() {
        QFETCH(std::vector<std::string>, records);
        QFETCH(bool, deleteChannels);
        QFETCH(std::size_t, firstSent);
        const QString path = rig_->WriteFile(QStringLiteral("216.kv12"), Lines(records, ""));
        QCOMPARE(StreamFile(rig_->context, rig_->link, path, kStreamFirmware, deleteChannels), 0);
        std::vector<std::string> commands;
        // Expected commands are the records from firstSent on, each with "*FL" added.
        for (std::size_t at = firstSent; at < records.size(); ++at) {
            commands.push_back("*FL" + records[at]);
        }
        QCOMPARE(rig_->Commands(), commands);
        // Lines left out are not counted.
        QCOMPARE(rig_->context.position, static_cast<int>(commands.size()));
    }

    // The rows fix the estimate for known file sizes per kind. An empty file still estimates one
    // line.
    void estimateLines_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("lines");
        QTest::newRow("loader of 440 bytes") << 440 << int(kEstimateLoader) << 11;
        QTest::newRow("firmware of 43 bytes") << 43 << int(kEstimateFirmware) << 1;
        QTest::newRow("image of 470 bytes") << 470 << int(kEstimateImage) << 11;
        QTest::newRow("empty image") << 0 << int(kEstimateImage) << 1;
    }
    void estimateLines() {
        QFETCH(int, bytes);
        QFETCH(int, kind);
        QFETCH(int, lines);
        const QString path = rig_->WriteFile(QStringLiteral("file"),
                                             std::string(static_cast<std::size_t>(bytes), 'x'));
        QCOMPARE(EstimateLines(path, kind), lines);
    }

    // A successful erase returns 1 here, not 0. The queued faults are used one per attempt, so
    // four failures followed by a success take five attempts.
    void eraseTriesFiveTimes_data() {
        QTest::addColumn<std::vector<Fault>>("faults");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("attempts");
        QTest::newRow("first attempt") << std::vector<Fault>{} << 1 << 1;
        QTest::newRow("success after four failures")
            << std::vector<Fault>{Fault::Silent, Fault::Status0, Fault::Status2, Fault::Silent} << 1
            << 5;
        QTest::newRow("five failures")
            << std::vector<Fault>{Fault::Silent, Fault::Status0, Fault::Status2, Fault::Silent,
                                  Fault::Status0}
            << err::kCommunication << 5;
    }
    void eraseTriesFiveTimes() {
        QFETCH(std::vector<Fault>, faults);
        QFETCH(int, result);
        QFETCH(int, attempts);
        rig_->faults["*FE0"] = {faults.begin(), faults.end()};
        QCOMPARE(EraseSectors(rig_->context, rig_->link, kErasePlanSector, false), result);
        QCOMPARE(rig_->Commands(),
                 std::vector<std::string>(static_cast<std::size_t>(attempts), "*FE0"));
        // The last label is "Erasing" when the sector was never confirmed and "Erased" once it
        // was.
        QCOMPARE(rig_->context.texts.back(),
                 std::string(result < 0 ? "Erasing Sector : 0" : "Erased Sector : 0"));
    }

    // Program sectors are erased from 6 down to 1. When the plan sector is included, sector 0 goes
    // first.
    void eraseSectorOrder_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("withPlanSector");
        QTest::addColumn<std::vector<std::string>>("commands");
        QTest::newRow("plan sector")
            << int(kErasePlanSector) << true << std::vector<std::string>{"*FE0"};
        QTest::newRow("program sectors")
            << int(kEraseProgramSectors) << false
            << std::vector<std::string>{"*FE6", "*FE5", "*FE4", "*FE3", "*FE2", "*FE1"};
        QTest::newRow("program sectors and plans")
            << int(kEraseProgramSectors) << true
            << std::vector<std::string>{"*FE0", "*FE6", "*FE5", "*FE4", "*FE3", "*FE2", "*FE1"};
    }
    void eraseSectorOrder() {
        QFETCH(int, mode);
        QFETCH(bool, withPlanSector);
        QFETCH(std::vector<std::string>, commands);
        QVERIFY(EraseSectors(rig_->context, rig_->link, mode, withPlanSector) >= 0);
        QCOMPARE(rig_->Commands(), commands);
    }

    // Sector 6 succeeds, then five failures on sector 5 end the erase, so sectors 4 to 1 are never
    // sent.
    void eraseStopsAtTheFailingSector() {
        rig_->faults["*FE5"] = std::deque<Fault>(5, Fault::Status0);
        QCOMPARE(EraseSectors(rig_->context, rig_->link, kEraseProgramSectors, false),
                 err::kCommunication);
        QCOMPARE(rig_->Commands(),
                 (std::vector<std::string>{"*FE6", "*FE5", "*FE5", "*FE5", "*FE5", "*FE5"}));
    }

  private:
    // Rebuilt in init() and released in cleanup(), so each row starts with an empty command log
    // and no queued faults.
    std::unique_ptr<TransferRig> rig_;
};

// Gives the test a main that runs without a GUI application; the moc include below supplies the
// Q_OBJECT code for this class.
QTEST_GUILESS_MAIN(StreamFileTest)
#include "test_stream_file.moc"
