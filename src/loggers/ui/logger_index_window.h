#pragma once

#include <QDialog>

#include "base/settings.h"
#include "transfer/ui/run_transfer_window.h"

namespace korvex {

class Instrument;

// The "Datalogger Index" window "TResumLogger": the instrument's 55 logger slots, and the
// receive of one logger (into the view), of all loggers, and of the loggers marked for printing.
// The handlers are public so that tests drive the window the way its controls do.
class TResumLogger : public QDialog {
    Q_OBJECT

  public:
    TResumLogger(Instrument& instrument, WorkDirectories dirs, QWidget* parent = nullptr);

    // How the window shows its transfer windows and the logger view.
    void SetShowModally(ShowModally show) { showModally_ = std::move(show); }

    // (controls and the handlers follow when the window lands)

  private:
    ShowModally showModally_ = ExecModally;
};

}  // namespace korvex
