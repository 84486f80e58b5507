#pragma once

#include <QDialog>
#include <QString>

#include "base/settings.h"

namespace korvex {

// The logger view "TKv10Datalogger": one logger file's header values and measurement grid,
// with Save (the typed location), Save As, Print, Print Setup, Font Size, a chart, and the
// CSV, PDF and chart exports. Loads its file 250 ms after it is shown.
// The handlers are public so that tests drive the window the way its controls do.
class TKv10Datalogger : public QDialog {
    Q_OBJECT

  public:
    explicit TKv10Datalogger(WorkDirectories dirs, QWidget* parent = nullptr);

    // Before showing: the file to show, or none.
    void SetLoggerFile(const QString& path);
    void SetLoggerFile();

    // (controls and the other handlers follow when the window lands)
};

}  // namespace korvex
