#pragma once

#include <QDialog>
#include <QShowEvent>
#include <functional>

#include "base/settings.h"
#include "transfer/ui/run_transfer_window.h"

namespace korvex {

class Instrument;

// A working window whose handlers talk to the instrument through transfer windows (the plan
// group, the upgrade, the datalogger index). FormShow runs each time the program shows it;
// while a handler has the window busy, Escape and the close box leave it open, so nothing
// tears it down under a running transfer.
class InstrumentWindow : public QDialog {
    Q_OBJECT

  public:
    InstrumentWindow(Instrument& instrument, WorkDirectories dirs, QWidget* parent)
        : QDialog(parent), instrument_(instrument), dirs_(std::move(dirs)) {}

    // How the window shows its modal children (transfer windows and the like).
    void SetShowModally(ShowModally show) { showModally_ = std::move(show); }
    bool IsBusy() const { return busy_; }
    // Called after the window changed what the instrument runs or holds (a group sent, a
    // firmware installed, its clock set), so its owner can read the identity again.
    void SetInstrumentChanged(std::function<void()> changed) {
        instrumentChanged_ = std::move(changed);
    }

    virtual void FormShow() = 0;

  public slots:
    void done(int result) override {
        if (busy_) {
            return;
        }
        FormClose();
        QDialog::done(result);
    }

  protected:
    // What the window does as it closes.
    virtual void FormClose() {}

    void InstrumentChanged() const {
        if (instrumentChanged_) {
            instrumentChanged_();
        }
    }

    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        if (!event->spontaneous()) {
            FormShow();
        }
    }

    Instrument& instrument_;
    WorkDirectories dirs_;
    ShowModally showModally_ = ExecModally;
    bool busy_ = false;

  private:
    std::function<void()> instrumentChanged_;
};

}  // namespace korvex
