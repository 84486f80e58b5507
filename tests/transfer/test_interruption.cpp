/*
 * Checks the advice DescribeInterruption gives once a transfer has stopped. The rig's scripted
 * answers give the instrument's version reply and plan mark. Each row sets the transfer kind,
 * error code and the phase it stopped in, plus what the instrument then reports. Rows expecting no
 * advice cover success, a refusal, a failure before anything was sent, and a receive.
 */
#include <QtTest>
#include <optional>
#include <string>

#include "base/error_table.h"
#include "transfer/interruption.h"
#include "transfer/transfer_kind.h"
#include "transfer_rig.h"

using namespace korvex;
using namespace korvex::test;

// Registered so that the phase enum and the optional advice can be test data columns.
Q_DECLARE_METATYPE(korvex::TransferPhase)
Q_DECLARE_METATYPE(std::optional<std::string>)

namespace {

// "KORVEX-12" and a zero byte as the identity block's hexadecimal pairs.
const std::string kIdentity = "*I24B4F525645582D313200";

}  // namespace

class InterruptionTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        rig_ = std::make_unique<TransferRig>();
        // The identity query gets the same answer in every row, so only the version and mark
        // answers vary.
        rig_->answers["*?I2A81FA0020"] = kIdentity;
    }
    void cleanup() { rig_.reset(); }

    // What the instrument was left in, asked after the transfer stopped: its program (empty:
    // it does not answer) and, in its loader, the plan mark.
    void saysWhatTheInstrumentWasLeftIn_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<TransferPhase>("phase");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<std::optional<std::string>>("advice");
        using enum TransferPhase;
        // Shared ending; the action text passed to DescribeInterruption is woven into it.
        const std::string again = ": press it again to finish.";
        QTest::newRow("group, boot program")
            << int(kSendGroupRunning) << err::kCommunication << SendingLoader << "*VEBOOT 1.00"
            << ""
            << std::optional<std::string>(
                   "The instrument was left in its boot program while a plan group was "
                   "being programmed" +
                   again);
        QTest::newRow("group, loader with the mark")
            << int(kSendGroupBoot) << err::kCommunication << SendingPlanGroup << "*VELOADER 1.01"
            << QString::fromStdString(kPlanMarkSet)
            << std::optional<std::string>(
                   "The instrument was left in its loader while a plan group was being "
                   "programmed" +
                   again);
        // A loader whose mark answer is not kPlanMarkSet had no group in the making, so the advice
        // turns to switching the instrument off and on.
        QTest::newRow("group, loader without the mark")
            << int(kSendGroupLoader) << err::kCommunication << Erasing << "*VELOADER 1.01"
            << "*I23030303030303030"
            << std::optional<std::string>(
                   "The instrument was left in its loader, without a plan group in the making: "
                   "switch it off and on, then press it again.");
        // A user break counts as an interruption too, not only a communication error.
        QTest::newRow("upgrade cancelled while the firmware streamed")
            << int(kUpgradeFirmware) << err::kUserBreak << SendingFirmware << "*VEBOOT 1.00"
            << ""
            << std::optional<std::string>(
                   "The instrument was left in its boot program while its firmware was "
                   "being upgraded" +
                   again);
        // Both this row and the next find the main program. Stopping before the restart means the
        // plans are untouched, while the upgrade row gets a different advice.
        QTest::newRow("group stopped before the restart")
            << int(kSendGroupRunning) << err::kLinkNotWritten << EnteringBootProgram
            << "*VEVERSION 2.15"
            << ""
            << std::optional<std::string>(
                   "The instrument runs its main program; its plans were not changed: press it "
                   "again to try once more.");
        QTest::newRow("upgrade stopped clearing the marks")
            << int(kUpgradeFirmware) << err::kCommunication << ClearingMarks << "*VEVERSION 2.16"
            << ""
            << std::optional<std::string>(
                   "The instrument runs its main program, but the upgrade did not finish" + again);
        // An empty program is turned into a Silent fault below, so the version query gets no reply
        // and the advice names the phase instead.
        QTest::newRow("no answer")
            << int(kSendGroupRunning) << err::kCommunication << SendingPlanGroup << ""
            << ""
            << std::optional<std::string>(
                   "The instrument did not answer after the transfer stopped while writing the "
                   "plan group: check the cable and that the instrument is on, then press it "
                   "again to finish.");
        const std::optional<std::string> none;
        // Code 0 gives no advice, even in the ClearingMarks phase that yields one above for a
        // failed upgrade.
        QTest::newRow("ended well") << int(kSendGroupRunning) << 0 << ClearingMarks << ""
                                    << "" << none;
        QTest::newRow("refused for its mark")
            << int(kSendGroupLoader) << err::kPlanGroupStateNotSaved << ReadingMark << ""
            << "" << none;
        QTest::newRow("nothing sent yet")
            << int(kUpgradeFirmware) << err::kIncorrectFormatFile << CheckingFiles << ""
            << "" << none;
        // A receive gets no advice, even after a communication error.
        QTest::newRow("a receive") << int(kReceivePlan) << err::kCommunication << Receiving << ""
                                   << "" << none;
    }
    void saysWhatTheInstrumentWasLeftIn() {
        QFETCH(int, kind);
        QFETCH(int, code);
        QFETCH(TransferPhase, phase);
        QFETCH(QString, program);
        QFETCH(QString, mark);
        QFETCH(std::optional<std::string>, advice);
        rig_->answers["*?VE"] = program.toStdString();
        rig_->answers["*?I2A80068001"] = mark.toStdString();
        // An empty program stands for an instrument that does not answer, so the version query is
        // made Silent.
        if (program.isEmpty()) {
            rig_->faults["*?VE"] = {Fault::Silent};
        }
        // Compares the optional directly, so a row expecting nullopt fails if any advice comes
        // back.
        QCOMPARE(DescribeInterruption(rig_->link, kind, code, phase, "press it again"), advice);
    }

  private:
    std::unique_ptr<TransferRig> rig_;
};

QTEST_GUILESS_MAIN(InterruptionTest)
#include "test_interruption.moc"
