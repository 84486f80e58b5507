/*
 * Runs the group window's two instrument flows. Transmit checks the instrument's program state,
 * writes the group image, asks the channel plan warning and then runs the transfer window with the
 * send kind chosen for that state. Receive runs one transfer job in which ReceiveInstrumentPlans
 * fetches each instrument plan into the temporary directory and adopts it as a group member. Both
 * flows are wrapped in BeginFlow/EndFlow and set busy_ while transferring, and FormClose reads
 * busy_ so that the working copies are not cleared during a transfer.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/outcome_text.h"
#include "base/show_error.h"
#include "groups/group_image.h"
#include "groups/ui/channel_plan_alert.h"
#include "groups/ui/group_editor_window.h"
#include "link/identification.h"
#include "link/instrument.h"
#include "transfer/plan_receiving.h"
#include "transfer/transfer_driver.h"
#include "transfer/transfer_kind.h"

namespace korvex {
namespace {

// The name the group goes by once it has been sent.
const QString kTransmitGroupName = QStringLiteral("temp.t12");

// Joins the status and the name with one space: ("Status : Adding Channel Plan", "a.c12") gives
// "Status : Adding Channel Plan a.c12".
QString WithName(const char* status, const std::string& name) {
    return QString::fromLatin1(status) + QLatin1Char(' ') + QString::fromStdString(name);
}

}  // namespace

int TNewPlan::CheckDeviceState() {
    SetStatus(QStringLiteral("Checking Device Version"));
    // Pending events are handled so that the new status text is shown before the identification
    // exchange with the instrument.
    ProcessPendingEvents();
    return instrument_.Identify().CheckDeviceVersion();
}

void TNewPlan::BeginFlow() {
    SetLibraryControls(false);
    Button1->setEnabled(false);
}

void TNewPlan::EndFlow(QPushButton* startedBy) {
    SetLibraryControls(true);
    Button1->setEnabled(true);
    startedBy->setFocus(Qt::OtherFocusReason);
}

void TNewPlan::TransmitGroupClick() {
    // The group buttons stay off for the whole flow; afterwards they come back only if the group
    // still has members.
    SetGroupButtons(false);
    BeginFlow();
    const int state = CheckDeviceState();
    bool sent = false;
    // A send kind of 0 means this device state cannot take a group, so nothing is built or sent.
    // SendGroup asks again with the same state for the kind it passes to the transfer window.
    if (SendGroupKindFor(state) != 0) {
        busy_ = true;
        sent = SendGroup(state);
        SetStatus(QStringLiteral("Status : Ready"));
        busy_ = false;
    } else {
        SetStatus(QStringLiteral("Communication Error"));
        ShowDeviceStateFailure(state);
    }
    SetGroupButtons(!group_.IsEmpty());
    EndFlow(TransmitGroup);
    // The outcome is written after EndFlow, so it replaces the "Status : Ready" text set above.
    if (sent) {
        SetOutcome(PlansProgrammedText(group_.Count()));
        InstrumentChanged();
    }
}

bool TNewPlan::SendGroup(int deviceState) {
    // The group is renamed before the image is made, so a send that fails or is cancelled still
    // leaves the group named temp.t12.
    group_.SetGroupName(kTransmitGroupName);
    NomGroup->setText(kTransmitGroupName);
    SetStatus(QStringLiteral("Status : Saving Channel Plan File "));
    QString recordPath;
    const Result made = MakeGroupImage(group_.Members(), dirs_, recordPath);
    if (!made) {
        // Nothing is sent; the technician learns why instead of seeing the flow just stop.
        ShowError(made.Code());
        return false;
    }
    // The image path is kept in transmitPath_, and the transfer window sends that file.
    transmitPath_ = recordPath;
    SetStatus(QStringLiteral("Status : Ready"));
    // Cancel (2) and the close box (0) both end the flow here: the image has been written but
    // nothing is sent.
    if (!AskChannelPlanWarning()) {
        return false;
    }
    SetStatus(QStringLiteral("Status : Begin Data Transmit"));
    const TransferOutcome outcome =
        RunTransferWindow(this, instrument_.Commands(), dirs_, SendGroupKindFor(deviceState),
                          transmitPath_, 0, showModally_);
    SetStatus(QStringLiteral("Status : End Data Transmit"));
    // Only kTransferSucceeded counts as sent; any other modal result leaves the instrument marked
    // unchanged.
    return outcome.modalResult == kTransferSucceeded;
}

bool TNewPlan::AskChannelPlanWarning() {
    TChannelPlanAlert alert(this);
    return showModally_(alert) == 1;
}

void TNewPlan::ReceiveGroupClick() {
    // Receiving builds a new group, so the current members' working copies are deleted and the
    // group name is cleared before the instrument is contacted.
    ForgetGroup();
    BeginFlow();
    const int state = CheckDeviceState();
    // A boot or loader program has no stored plans to give, and this case has its own error. Any
    // state other than the main program is treated as a communication failure.
    if (state == kBootProgram || state == kLoaderProgram) {
        ShowError(err::kDeviceStateNotSaved);
    } else if (state != kMainProgram) {
        SetStatus(QStringLiteral("Communication Error"));
        ShowDeviceStateFailure(state);
    } else {
        ReceivePlans();
    }
    EndFlow(ReceiveGroup);
}

void TNewPlan::ReceivePlans() {
    SetStatus(QStringLiteral("Status : Receiving Channel Plan"));
    SetGroupButtons(false);
    busy_ = true;
    // Every plan in one transfer window, which counts them.
    ReceivedPlans received;
    // Runs inside the transfer window. counted stores the instrument's plan count, receiving
    // numbers each plan for the window (with a count of 3, the third plan shows as item 3 of 3),
    // and added adopts the plan's working copy and refreshes the group list.
    const auto receiveEach = [this, &received](TransferJob& job) {
        int count = 0;
        int number = 0;
        PlanReceiving steps;
        steps.counted = [&count](int plans) { count = plans; };
        steps.receiveOne = [&job](const QString& path, int planIndex) {
            return job.Run({kReceivePlan, path, planIndex, false});
        };
        steps.receiving = [this, &job, &count, &number](const std::string& name) {
            job.ShowItem(++number, count, "Plan " + name);
            SetStatus(WithName("Status : Receiving Channel Plan", name));
        };
        steps.added = [this](const std::string& name) {
            SetStatus(WithName("Status : Adding Channel Plan", name));
            group_.AdoptWorkingCopy(QString::fromStdString(name));
            ShowMembers();
        };
        // The result is copied out to received so that it can still be read after the transfer
        // window has closed.
        received = ReceiveInstrumentPlans(instrument_.Commands(), dirs_.tempDir, steps);
        return received.result;
    };
    RunTransferJob(this, instrument_.Commands(), dirs_, TransferCaption(kReceivePlan, 0),
                   receiveEach, showModally_);
    // Only a failure that came after the plan count was read clears the group. If the count was
    // never read, the else branch runs.
    if (received.result < 0 && received.countRead) {
        // Half a group is no group: what arrived before the failure goes too.
        ClearGroup();
    } else {
        SelectLastMember();
        SetGroupButtons(true);
    }
    busy_ = false;
    // Every failure has been shown already: by the transfer window after it closed, or by
    // the link for a query that could not be sent.
    if (received.result >= 0 && received.countRead) {
        SetOutcome(PlansReceivedText(group_.Count(), "the group"));
    } else {
        SetStatus(QStringLiteral("Status : Ready"));
    }
}

}  // namespace korvex
