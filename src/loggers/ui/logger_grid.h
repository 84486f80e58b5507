#pragma once

#include <QColor>
#include <QTableWidget>

#include "loggers/logger_reading.h"

namespace korvex {

// The logger view's measurement grid "LoggerKv10": the grid headings of kRowCells in its header
// (bold on silver, so they stay in view while the rows scroll) and kMaxLoggerGridRows rows, read
// only.
QTableWidget* MakeLoggerGrid(QWidget* parent);

// Puts the rows of a logger into the grid from its first row on.
void ShowLoggerRows(QTableWidget& grid, const std::vector<MeasurementCells>& rows);

// The colour a cell's text is drawn in: black, but grey for the modulation, system and
// symbol rate of a row without a channel power, which are not measured values.
QColor LoggerCellTextColour(const QModelIndex& cell);

}  // namespace korvex
