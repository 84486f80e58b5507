#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "loggers/logger_reading.h"
#include "transfer/ui/run_transfer_window.h"

class QLabel;
class QTableWidget;

namespace korvex {

// "Choose a Logger": the loggers of a multiple-logger file, one row each (number, date, time,
// location, channels measured); Open or a double-click takes the current row.
class LoggerChoiceDialog : public QDialog {
    Q_OBJECT

  public:
    LoggerChoiceDialog(const QString& path, const std::vector<LoggerInFile>& loggers,
                       QWidget* parent = nullptr);

    // The logger of the current row, counted from 0 in file order.
    int ChosenLogger() const;

    QLabel* Question;
    QTableWidget* Loggers;
};

// Asks which logger of a multiple-logger file to open: its place in `loggers`, or none when
// the technician cancelled.
std::optional<std::size_t> ChooseLogger(QWidget* parent, const QString& path,
                                        const std::vector<LoggerInFile>& loggers,
                                        const ShowModally& show = ExecModally);

}  // namespace korvex
