#pragma once

#include <string>

#include <QDialog>
#include <QPoint>
#include <QString>

#include "plans/channel_plan.h"
#include "plans/ui/plan_editor_host.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;

namespace korvex {

class PlanCellDelegate;
class PlanGrid;

// The channel plan editor: the plan name, audio mode and audio frequency above a grid of up
// to 140 channels. The plan lives in the controls and the grid while the window is open and
// reaches a file only through "Save as" or the question on closing.
//
// Cells are numbered as in the plan: columns 1..11 are the fields, column 0 the channel
// numbers, row 0 the captions, rows 1..ChannelCount() the channels. The handlers are public
// so that tests drive the window the way its controls do.
class TChannelPlan : public QDialog {
    Q_OBJECT

  public:
    explicit TChannelPlan(PlanEditorHost host = {}, QWidget* parent = nullptr);
    ~TChannelPlan() override;

    // A path opens that plan file when the window is shown; an empty path starts a new plan
    // of one default channel.
    void OpenPlan(const QString& path = QString());

    const QString& PlanPath() const { return planPath_; }
    bool HasFile() const { return hasFile_; }
    bool IsModified() const { return modified_; }
    int ChannelCount() const;
    int CurrentColumn() const { return currentColumn_; }
    int CurrentRow() const { return currentRow_; }
    std::string CellText(int column, int row) const;
    void SetCellText(int column, int row, const std::string& text);

    // Operations on the grid.
    bool IsCellApplicable(int column, int row) const;
    // Applicable cells of the typed columns (Name, F.Anlg, F.Dig, Offset, BW, S.R.).
    bool IsCellEditable(int column, int row) const;
    void ToggleCell(int row, int column);
    void FillDefaultChannel(int row);
    void CopyChannelRow(int from, int to);
    void InsertChannelAt(int position);
    void DeleteChannelAt(int position);
    void UpdateLinkedFrequency(int column, int row);

    // Handlers. A column and row of -1 stand for a press or click outside every cell.
    void FormShow();
    void FormHide();
    void LlibreNouMouseDown(int column, int row, const QPoint& globalPosition);
    void LlibreNouClick(int column, int row);
    void LlibreNouDblClick();
    void LlibreNouGetEditText(int column, int row);
    void LlibreNouSetEditText(const std::string& text);
    // False when the key filter drops the key. '\r' (Enter) ends the edit and checks it.
    bool LlibreNouKeyPress(char key);
    void InsertChannelClick();
    void DeleteChannelClick();
    void ChannelPlanEnter() { modified_ = true; }
    void AudioFrequencyEnter() { modified_ = true; }
    void TipusAudioEnter() { modified_ = true; }
    void SaveChannelPlanClick();
    // Ctrl+S: saves into the plan's file, or asks for one as "Save as" does for a new plan.
    void SaveChannelPlanFile();
    // True when the window may close; asks whether to save a modified plan.
    bool FormClose();

  public slots:
    // Escape and the title bar's close button end here, so both ask before closing.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void BuildGrid();
    void BuildMenus();
    void BuildShortcuts();
    void ConnectGrid();
    void WatchHeaderControls();
    void ShowLoadedPlan();
    korvex::ChannelPlan PlanFromControls() const;
    bool SaveTo(const QString& path);
    bool SaveAsChosenFile();
    bool SaveToItsFile();
    // Saves with `save` once the typed values are whole; a saved plan refreshes the library.
    void SaveWith(bool (TChannelPlan::*save)());
    bool SaveBeforeClosing();
    bool FinishOpenEdit();
    bool ReadyToSave();
    bool ApplyKeyboardEdit(const std::string& text);
    void EndKeyboardEdit(bool committed);
    void ChooseMenuValue(int column, const std::string& value);
    void SetCurrentCell(int column, int row);
    void RepaintGrid();

    PlanEditorHost host_;
    PlanCellDelegate* cells_ = nullptr;
    QString planPath_;
    bool hasFile_ = false;
    bool modified_ = false;
    int currentColumn_ = 0;
    int currentRow_ = 0;
    // The keyboard edit in progress: its cell, the text it started from and what was typed.
    int editColumn_ = -1;
    int editRow_ = -1;
    std::string savedText_;
    std::string editedText_;
    bool editing_ = false;

    QSpinBox* InsertPos = nullptr;
    QPushButton* InsertChannel = nullptr;
    QPushButton* DeleteChannel = nullptr;
    QLineEdit* ChannelPlan = nullptr;
    QLineEdit* AudioFrequency = nullptr;
    QComboBox* TipusAudio = nullptr;
    PlanGrid* LlibreNou = nullptr;
    QPushButton* SaveChannelPlan = nullptr;
    QLabel* StatusLine = nullptr;  // what the last save did
    QMenu* Annex = nullptr;
    QMenu* Modulacio = nullptr;
    QMenu* Atenuador = nullptr;
};

}  // namespace korvex
