#pragma once

#include <QString>
#include <string>
#include <vector>

#include "groups/plan_group.h"
#include "plans/ui/plan_editor_host.h"
#include "transfer/ui/instrument_window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace korvex {

// The "Channel Plan Group" window: the plan library on the right, the group (working copies
// in the temporary-files directory) on the left, the buttons that move plans between them,
// open them in the plan editor, save and open groups, send the group to the instrument and
// receive the instrument's plans as a new group.
//
// The handlers are public so that tests drive the window the way its controls do.
class TNewPlan : public InstrumentWindow {
    Q_OBJECT

  public:
    TNewPlan(Instrument& instrument, WorkDirectories dirs, QWidget* parent = nullptr);

    const PlanGroup& Group() const { return group_; }
    QString Status() const;

    // Opens the group file `path` as "Open" does with the file chosen (recent files, a file
    // dropped on the main window).
    void OpenGroupFile(const QString& path);
    // The group file the window opens once it is shown; none by default.
    void OpenGroupWhenShown(const QString& path) { groupToOpen_ = path; }

    // The two enabling sets, each switched as a whole.
    void SetGroupButtons(bool on);
    void SetLibraryControls(bool on);
    // Deletes the members' working copies and empties the group list.
    void ClearGroup();

    // Handlers.
    void FormShow() override;
    // The group's working copies go with the window.
    void FormClose() override;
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

  private:
    void BuildControls();
    void ConnectControls();
    PlanEditorHost EditorHost();
    void OpenPlanEditor(const QString& path);

    void SetStatus(const QString& text);
    // The status line says what an operation that ended well did.
    void SetOutcome(const std::string& text);
    // While a flow talks to the instrument no button that changes files can be pressed,
    // the library's "Delete" included; afterwards the focus goes back to `startedBy`.
    void BeginFlow();
    void EndFlow(QPushButton* startedBy);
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
    // True when the group reached the instrument.
    bool SendGroup(int deviceState);
    bool AskChannelPlanWarning();
    void ReceivePlans();

    PlanGroup group_;
    QString transmitPath_;
    QString groupToOpen_;
};

}  // namespace korvex
