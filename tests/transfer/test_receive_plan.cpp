/*
 * Tests receiving channel plans from the instrument into plan files, through a TransferRig that
 * maps each command text to a scripted answer. ReceivePlan asks for the plan header, then one
 * channel record per channel. The tests compare the written file byte for byte with kPlanFile and
 * read it back with LoadPlanFile. They also check that a failed, cancelled or oversize receive
 * leaves any older file untouched and no other file behind. ReceiveInstrumentPlans reads the plan
 * count and each plan's name, picks a free file name in the folder, and calls the receiveOne step
 * for each plan, stopping at the first failure.
 */
#include <QDir>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_utils.h"
#include "plans/plan_file.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "transfer/plan_receiving.h"
#include "transfer/receive_transfers.h"
#include "transfer_rig.h"

using namespace korvex;
using namespace korvex::test;

// Lets std::string and vectors of it be used as QTest data columns.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Plan "ABC": audio AM 5.50 MHz, two channels. The answers carry the image's bytes as
// hexadecimal pairs after the echo: name pairs from 3, count at 23, audio word at 27 (least
// significant byte first), audio mode digits at 31.
const std::string kHeader = "*GC414243002020202000000200260202";
// "C21 ", code 8162 (471.25 MHz), ON, DIGITAL, 8.0 MHz, DVB-T QAM64 20 dB, offset FE with the
// sign bit, symbol rate 6900.
const std::string kDigitalChannel = "*GC43323120E21F01015000D3FEF49A";
// "C22 ", code 8194 (473.25 MHz), OFF, ANALOG, bandwidth byte 120, DVB-C QAM16 60 dB, offset FE.
const std::string kAnalogChannel = "*GC4332322002200000780007FE0000";

const std::string kBanner =
    "#=====================================\r\n"
    "KORVEX Vantage S:    PC REMOTE PROGRAM\r\n"
    "#=====================================\r\n";

// The fifth item of the CHANNEL8 line is the channel count: 2 here, while other tests expect 0 and
// 1.
const std::string kPlanFile = kBanner +
                              "CHANNEL PLAN(1)\r\n"
                              "CHANNEL8(ABC,PAL,AM,5.50,2,1)\r\n"
                              "ORDER(1)\r\n"
                              "[CHANNELS_OFFSET]\r\n"
                              "1,C21 ,471.25,474.00,-0.02,8.0,ON,DIGITAL,6900,DVB-T,QAM64,20 dB\r\n"
                              "2,C22 ,473.25,476.00,2.54,8.0,OFF,ANALOG,0,DVB-C,QAM16,60 dB\r\n";

// The content of a file already on disk, checked afterwards to show it was not replaced.
const std::string kOldFile = "what was there before\r\n";

}  // namespace

class ReceivePlanTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        rig_ = std::make_unique<TransferRig>();
        // The name query for plan 0 is the same command, so this header also names plan 0 "ABC" in
        // the multi-plan tests.
        rig_->answers["*?GC0300"] = kHeader;
        // Channel queries are "*?GC02" plus the plan and channel numbers, with no CR here.
        rig_->answers["*?GC020000"] = kDigitalChannel;
        rig_->answers["*?GC020001"] = kAnalogChannel;
        path_ = JoinPath(rig_->dirs.tempDir, QStringLiteral("abc.c12"));
    }
    void cleanup() { rig_.reset(); }

    void scriptedPlanBecomesItsFile() {
        RecordingContext& context = rig_->context;
        // Plan index 0 selects the "*?GC0300" header and the "*?GC0200" channel queries.
        QCOMPARE(ReceivePlan(context, rig_->link, path_, 0), 0);
        QCOMPARE(ReadBytes(path_), QByteArray::fromStdString(kPlanFile));
        QCOMPARE(rig_->Commands(),
                 (std::vector<std::string>{"*?GC0300", "*?GC020000", "*?GC020001"}));
        QCOMPARE(context.caption, std::string("Receiving Channel Plan..."));
        QCOMPARE(context.texts, std::vector<std::string>{"Receiving in File : " +
                                                         ShortenPath(path_, 30).toStdString()});
        // Progress runs over the two channels.
        QCOMPARE(context.ranges.back(), std::make_pair(0, 2));
        QCOMPARE(context.position, 2);
        // Only the final file exists; no temporary file is left beside it.
        QCOMPARE(QDir(rig_->dirs.tempDir).entryList(QDir::Files), QStringList{"abc.c12"});
        // The plan reader takes it as the plan the instrument holds.
        ChannelPlan plan;
        QVERIFY(LoadPlanFile(path_, plan));
        QCOMPARE(plan.name, std::string("ABC"));
        QCOMPARE(plan.audioMode, std::string("AM"));
        QCOMPARE(plan.rows.size(), std::size_t{2});
    }

    void channelFields_data() {
        QTest::addColumn<std::string>("answer");
        QTest::addColumn<std::string>("line");
        QTest::newRow("negative offset, digital")
            << kDigitalChannel
            << std::string("1,C21 ,471.25,474.00,-0.02,8.0,ON,DIGITAL,6900,DVB-T,QAM64,20 dB");
        QTest::newRow("positive offset, bandwidth above 9.9 read as 8.0")
            << kAnalogChannel
            << std::string("1,C22 ,473.25,476.00,2.54,8.0,OFF,ANALOG,0,DVB-C,QAM16,60 dB");
        QTest::newRow("modulation 7 is QAM16, J83-B, AUTO, 7.0 MHz")
            << std::string("*GC4B31303002200101460078000000")
            << std::string("1,K100,473.25,475.50,0.00,7.0,ON,DIGITAL,0,J83-B,QAM16,AUTO");
        QTest::newRow("a comma or control byte in the name cannot split the line")
            << std::string("*GC412C0A4202200101460078000000")
            << std::string("1,A??B,473.25,475.50,0.00,7.0,ON,DIGITAL,0,J83-B,QAM16,AUTO");
        QTest::newRow("a zero byte ends the name")
            << std::string("*GC41004242022001014600B8000000")
            << std::string("1,A,473.25,475.50,0.00,7.0,ON,DIGITAL,0,J83-C,QAM16,AUTO");
    }
    void channelFields() {
        QFETCH(std::string, answer);
        QFETCH(std::string, line);
        // A one-channel header, so the channel under test becomes the last line.
        rig_->answers["*?GC0300"] = "*GC414243002020202000000100260202";
        rig_->answers["*?GC020000"] = answer;
        QCOMPARE(ReceivePlan(rig_->context, rig_->link, path_, 0), 0);
        const QList<QByteArray> lines = ReadBytes(path_).split('\n');
        // Splitting on LF leaves an empty last element and keeps each CR, so the channel line sits
        // at size - 2 with its CR.
        QCOMPARE(lines.at(lines.size() - 2), QByteArray::fromStdString(line + "\r"));
    }

    void planWithoutChannels() {
        // A count of 0 sends no channel query, and the last digits "01" instead of "02" give FM.
        rig_->answers["*?GC0300"] = "*GC414243002020202000000000260201";
        QCOMPARE(ReceivePlan(rig_->context, rig_->link, path_, 0), 0);
        QVERIFY(
            ReadBytes(path_).endsWith("CHANNEL8(ABC,PAL,FM,5.50,0,1)\r\nORDER(1)\r\n"
                                      "[CHANNELS_OFFSET]\r\n"));
        QCOMPARE(rig_->Commands(), std::vector<std::string>{"*?GC0300"});
    }

    // A header that arrived empty is a plan with nothing to say: the file holds its headings
    // and nothing more. A channel that arrived empty would leave the plan a channel short.
    void emptyAnswers() {
        rig_->faults["*?GC0300"] = {Fault::Empty};
        QCOMPARE(ReceivePlan(rig_->context, rig_->link, path_, 0), 0);
        // Only the banner and the plan heading are written, and the call still returns 0.
        QCOMPARE(ReadBytes(path_), QByteArray::fromStdString(kBanner + "CHANNEL PLAN(1)\r\n"));
        QCOMPARE(rig_->Commands(), std::vector<std::string>{"*?GC0300"});

        // The second run uses the same path: the second channel answering empty fails with the
        // communication error.
        rig_->faults["*?GC020001"] = {Fault::Empty};
        QCOMPARE(ReceivePlan(rig_->context, rig_->link, path_, 0), err::kCommunication);
    }

    // The file appears only when the whole plan arrived; an older file of that name stays.
    void noFileUnlessTheWholePlanArrived_data() {
        QTest::addColumn<std::string>("silent");
        QTest::addColumn<int>("goodWrites");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("code");
        for (const bool existing : {false, true}) {
            const char* there = existing ? ", older file kept" : "";
            // An empty silent key matches no command, so those rows rely on the write limit or on
            // cancel.
            QTest::addRow("header unanswered%s", there)
                << std::string("*?GC0300") << -1 << false << existing << err::kCommunication;
            QTest::addRow("header not written%s", there)
                << std::string() << 0 << false << existing << err::kCommunication;
            QTest::addRow("channel unanswered%s", there)
                << std::string("*?GC020001") << -1 << false << existing << err::kCommunication;
            // Two good writes: the header and the first channel go out, and the second channel
            // query fails to write.
            QTest::addRow("channel not written%s", there)
                << std::string() << 2 << false << existing << err::kCommunication;
            QTest::addRow("cancelled%s", there)
                << std::string() << -1 << true << existing << err::kUserBreak;
        }
    }
    void noFileUnlessTheWholePlanArrived() {
        QFETCH(std::string, silent);
        QFETCH(int, goodWrites);
        QFETCH(bool, cancel);
        QFETCH(bool, existing);
        QFETCH(int, code);
        if (existing) {
            QVERIFY(WriteBytes(path_, QByteArray::fromStdString(kOldFile)));
        }
        rig_->faults[silent] = {Fault::Silent};
        rig_->script.unplugAfterWrites = goodWrites;
        if (cancel) {
            SetEventPump([this] {
                // Cancel comes after the header and the first channel are written, by setting the
                // context's code to a user break.
                if (rig_->script.written.size() == 2) {
                    rig_->context.code = err::kUserBreak;
                }
            });
        }
        QCOMPARE(ReceivePlan(rig_->context, rig_->link, path_, 0), code);
        if (existing) {
            QCOMPARE(ReadBytes(path_), QByteArray::fromStdString(kOldFile));
        } else {
            QVERIFY(!QFileInfo::exists(path_));
        }
        // No half-written file is left under another name either.
        QCOMPARE(QDir(rig_->dirs.tempDir).entryList(QDir::Files).size(), existing ? 1 : 0);
    }

    void fileThatCannotBeCreated_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("folder missing") << QStringLiteral("nowhere/abc.c12");
        QTest::newRow("a folder of that name") << QStringLiteral("abc.c12");
    }
    void fileThatCannotBeCreated() {
        QFETCH(QString, name);
        // A folder named abc.c12 exists in both rows; the first row instead points into a folder
        // that does not exist.
        QVERIFY(QDir(rig_->dirs.tempDir).mkpath(QStringLiteral("abc.c12")));
        QCOMPARE(ReceivePlan(rig_->context, rig_->link, JoinPath(rig_->dirs.tempDir, name), 0),
                 err::kCannotCreateFile);
        // Nothing is sent when the file cannot be created.
        QVERIFY(rig_->script.written.empty());
    }

    void fullDiskGives93() {
#ifndef Q_OS_UNIX
        QSKIP("the file size limit stands in for a full disk on Unix only");
#endif
        QVERIFY(WriteBytes(path_, QByteArray::fromStdString(kOldFile)));
        int result = 0;
        {
            // The 64-byte limit holds only during the call. The banner alone is longer, so the new
            // file cannot be written whole and the older file must stay.
            const FileSizeLimit limit(64);
            result = ReceivePlan(rig_->context, rig_->link, path_, 0);
        }
        QCOMPARE(result, err::kUnableToSaveFile);
        QCOMPARE(ReadBytes(path_), QByteArray::fromStdString(kOldFile));
        QCOMPARE(QDir(rig_->dirs.tempDir).entryList(QDir::Files), QStringList{"abc.c12"});
    }

    // Plan names the instrument gives, files already in the folder, the names received.
    void freeNames_data() {
        QTest::addColumn<std::vector<std::string>>("stored");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<std::vector<std::string>>("received");
        // Names are lower-cased, and a taken name gets -1, -2 and so on, counting files already
        // present and names given earlier: "ABC" twice beside abc.c12 gives abc-1 and abc-2. Empty
        // or unsafe names fall back to "plan" and the plan index.
        QTest::newRow("no collision") << std::vector<std::string>{"ABC", "DEF"} << QStringList{}
                                      << std::vector<std::string>{"abc.c12", "def.c12"};
        QTest::newRow("the same name twice")
            << std::vector<std::string>{"ABC", "ABC", "ABC"} << QStringList{}
            << std::vector<std::string>{"abc.c12", "abc-1.c12", "abc-2.c12"};
        QTest::newRow("a file already there")
            << std::vector<std::string>{"ABC"} << QStringList{"abc.c12", "abc-1.c12"}
            << std::vector<std::string>{"abc-2.c12"};
        QTest::newRow("both") << std::vector<std::string>{"ABC", "ABC"} << QStringList{"abc.c12"}
                              << std::vector<std::string>{"abc-1.c12", "abc-2.c12"};
        QTest::newRow("empty and unsafe names")
            << std::vector<std::string>{"", "../"} << QStringList{}
            << std::vector<std::string>{"plan0.c12", "plan1.c12"};
    }
    void freeNames() {
        QFETCH(std::vector<std::string>, stored);
        QFETCH(QStringList, present);
        QFETCH(std::vector<std::string>, received);
        const QString folder = rig_->dirs.tempDir;
        for (const QString& name : present) {
            QVERIFY(WriteBytes(JoinPath(folder, name), QByteArray::fromStdString(kOldFile)));
        }
        // The count answer is one hexadecimal digit after "*GC0", enough for these lists.
        rig_->answers["*?GC00"] = "*GC0" + std::to_string(stored.size());
        for (std::size_t p = 0; p < stored.size(); ++p) {
            std::string pairs;
            for (const char c : stored[p]) {
                pairs += QString::asprintf("%02X", static_cast<unsigned char>(c)).toStdString();
            }
            // Each name answer is the name's bytes as hexadecimal pairs, followed by blanks that
            // end it.
            rig_->answers["*?GC030" + std::to_string(p)] = "*GC" + pairs + "2020";
        }
        std::vector<std::pair<QString, int>> calls;
        PlanReceiving steps;
        // receiveOne stands in for receiving a plan: it writes a small file at the given path and
        // returns the save error if that fails.
        steps.receiveOne = [&](const QString& path, int planIndex) {
            calls.emplace_back(path, planIndex);
            return WriteBytes(path, "plan") ? 0 : err::kUnableToSaveFile;
        };
        const ReceivedPlans plans = ReceiveInstrumentPlans(rig_->link, folder, steps);
        QCOMPARE(plans.result, 0);
        QVERIFY(plans.countRead);
        QCOMPARE(plans.fileNames, received);
        QCOMPARE(calls.size(), received.size());
        for (std::size_t p = 0; p < calls.size(); ++p) {
            QCOMPARE(calls[p].first, JoinPath(folder, QString::fromStdString(received[p])));
            // Each plan is received in index order, into the path of its name.
            QCOMPARE(calls[p].second, static_cast<int>(p));
        }
        for (const QString& name : present) {
            // Files already present are never overwritten.
            QCOMPARE(ReadBytes(JoinPath(folder, name)), QByteArray::fromStdString(kOldFile));
        }
    }

    // A link in the folder, even one that leads nowhere, takes its name: a received plan is
    // never written through it.
    void aLinkTakesItsName() {
        const QString folder = rig_->dirs.tempDir;
        // QFile::link makes abc.c12 a link to a path that does not exist.
        QVERIFY(QFile::link(JoinPath(folder, "nowhere/abc.c12"), JoinPath(folder, "abc.c12")));
        QCOMPARE(FreePlanFileName(folder, "abc.c12", {}), std::string("abc-1.c12"));
    }

    void receivingStopsAtTheFirstFailure() {
        rig_->answers["*?GC00"] = "*GC03";
        // The init answer to "*?GC0300" names plan 0 ABC as well, so plan 1 becomes abc-1.c12.
        rig_->answers["*?GC0301"] = kHeader;
        std::vector<std::string> receiving, added;
        int calls = 0;
        PlanReceiving steps;
        steps.receiveOne = [&](const QString&, int planIndex) {
            ++calls;
            // Plan 1 fails, so plan 2 is never named or received.
            return planIndex == 1 ? err::kUserBreak : 0;
        };
        steps.receiving = [&](const std::string& name) { receiving.push_back(name); };
        steps.added = [&](const std::string& name) { added.push_back(name); };
        const ReceivedPlans plans = ReceiveInstrumentPlans(rig_->link, rig_->dirs.tempDir, steps);
        QCOMPARE(plans.result, err::kUserBreak);
        QVERIFY(plans.countRead);
        QCOMPARE(calls, 2);
        QCOMPARE(plans.fileNames, std::vector<std::string>{"abc.c12"});
        // receiving is called before each attempt and added only after a success, and fileNames
        // holds only the plans that arrived.
        QCOMPARE(receiving, (std::vector<std::string>{"abc.c12", "abc-1.c12"}));
        QCOMPARE(added, std::vector<std::string>{"abc.c12"});
    }

    void failedQueriesGive96_data() {
        QTest::addColumn<int>("goodWrites");
        QTest::addColumn<bool>("countRead");
        // With no good write the count query fails; with one, the count is read and the first name
        // query fails. Either way no plan is received.
        QTest::newRow("count") << 0 << false;
        QTest::newRow("name of the first plan") << 1 << true;
    }
    void failedQueriesGive96() {
        QFETCH(int, goodWrites);
        QFETCH(bool, countRead);
        rig_->answers["*?GC00"] = "*GC02";
        rig_->script.unplugAfterWrites = goodWrites;
        int calls = 0;
        PlanReceiving steps;
        steps.receiveOne = [&](const QString&, int) { return ++calls, 0; };
        const ReceivedPlans plans = ReceiveInstrumentPlans(rig_->link, rig_->dirs.tempDir, steps);
        QCOMPARE(plans.result, err::kCommunication);
        QCOMPARE(plans.countRead, countRead);
        QCOMPARE(calls, 0);
        QVERIFY(plans.fileNames.empty());
    }

    // Two stored plans of one name, each received whole into its own file.
    void receivedPlansNeverOverwriteEachOther() {
        rig_->answers["*?GC00"] = "*GC02";
        // Plan 1 has one channel, while plan 0 keeps the two-channel answers from init.
        rig_->answers["*?GC0301"] = "*GC414243002020202000000100260202";
        rig_->answers["*?GC020100"] = kAnalogChannel;
        PlanReceiving steps;
        steps.receiveOne = [&](const QString& path, int planIndex) {
            return ReceivePlan(rig_->context, rig_->link, path, planIndex);
        };
        const ReceivedPlans plans = ReceiveInstrumentPlans(rig_->link, rig_->dirs.tempDir, steps);
        QCOMPARE(plans.result, 0);
        QCOMPARE(plans.fileNames, (std::vector<std::string>{"abc.c12", "abc-1.c12"}));
        // abc.c12 holds plan 0 in full and was not overwritten by plan 1.
        QCOMPARE(ReadBytes(path_), QByteArray::fromStdString(kPlanFile));
        QVERIFY(ReadBytes(JoinPath(rig_->dirs.tempDir, QStringLiteral("abc-1.c12")))
                    .endsWith("CHANNEL8(ABC,PAL,AM,5.50,1,1)\r\nORDER(1)\r\n[CHANNELS_OFFSET]\r\n"
                              "1,C22 ,473.25,476.00,2.54,8.0,OFF,ANALOG,0,DVB-C,QAM16,60 dB\r\n"));
    }

  private:
    std::unique_ptr<TransferRig> rig_;
    QString path_;
};

QTEST_GUILESS_MAIN(ReceivePlanTest)
#include "test_receive_plan.moc"
