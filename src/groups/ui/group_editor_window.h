#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "base/settings.h"
#include "groups/plan_group.h"
#include "plans/ui/plan_editor_host.h"
#include "transfer/ui/run_transfer_window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace korvex {

class Instrument;

// The "Channel Plan Group" window: the plan library on the right, the group (working copies
// in the temporary-files directory) on the left, the buttons that move plans between them,
// open them in the plan editor, save and open groups, send the group to the instrument and
// receive the instrument's plans as a new group.
//
// The handlers are public so that tests drive the window the way its controls do.
class TNewPlan : public QDialog {
    Q_OBJECT

  public:
    TNewPlan(Instrument& instrument, WorkDirectories dirs, QWidget* parent = nullptr);

    // How the window shows its modal children (plan editor, warning, transfer window).
    void SetShowModally(ShowModally show) { showModally_ = std::move(show); }

    const PlanGroup& Group() const { return group_; }
    bool IsBusy() const { return busy_; }
    QString Status() const;

    // The two enabling sets, each switched as a whole.
    void SetGroupButtons(bool on);
    void SetLibraryControls(bool on);
    // Deletes the members' working copies and empties the group list.
    void ClearGroup();

    // Handlers.
    void FormShow();
    void FormClose();
    void SumaGroupClick();
    void SumaLlibreriaClick();
    void NovaLlibreriaClick();
    void EditarLlibreriaClick();
    void Button1Click();
    void LlistatCanalitzacioDblClick();
    void EsborrarGroupClick();
    void RenameGroupClick();
    void NewGroupClick();
    void OpenGroupClick();
    void SaveGroupClick();
    void TransmitGroupClick();
    void ReceiveGroupClick();

    QLabel* Label2 = nullptr;
    QLineEdit* NomGroup = nullptr;
    QListWidget* LlistatCanalitzacio = nullptr;
    QPushButton* OpenGroup = nullptr;
    QPushButton* SaveGroup = nullptr;
    QPushButton* NewGroup = nullptr;
    QPushButton* EditarGroup = nullptr;
    QPushButton* EsborrarGroup = nullptr;
    QPushButton* RenameGroup = nullptr;
    QPushButton* TransmitGroup = nullptr;
    QPushButton* ReceiveGroup = nullptr;
    QPushButton* SumaGroup = nullptr;
    QPushButton* SumaLlibreria = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* LlistatLlibreria = nullptr;
    QPushButton* NovaLlibreria = nullptr;
    QPushButton* EditarLlibreria = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Missatge = nullptr;

  public slots:
    // Escape and the close box end here. The window stays while a flow talks to the
    // instrument; otherwise it closes and the group's working copies go with it.
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildControls();
    void ConnectControls();
    PlanEditorHost EditorHost();
    void OpenPlanEditor(const QString& path);
    // Opens the editor on `path` when it holds a channel plan, else says -153.
    void OpenPlanFileEditor(const QString& path);

    void SetStatus(const QString& text);
    void ReadLibrary();
    void ShowMembers();
    void SelectLastMember();
    void SelectFirstLibraryEntry();
    void ForgetGroup();
    std::vector<QString> LibraryNames() const;
    QString SelectedLibraryName() const;
    int SelectedMember() const;

    // The flows' steps.
    int CheckDeviceState();
    void SendGroup(int deviceState);
    bool AskChannelPlanWarning();
    void ReceivePlans();

    Instrument& instrument_;
    WorkDirectories dirs_;
    PlanGroup group_;
    ShowModally showModally_ = ExecModally;
    bool busy_ = false;
    QString transmitPath_;
};

}  // namespace korvex
