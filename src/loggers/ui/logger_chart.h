#pragma once

#include <QString>

#include "loggers/logger_reading.h"

class QPainter;
class QRectF;
class QWidget;

namespace korvex {

// The chart of a logger as a widget for the logger view's "Chart" tab.
QWidget* MakeLoggerChartView(const LoggerContents& contents, QWidget* parent);

// Draws the chart of a logger into `target` (the PDF report's last page, the PNG export).
void PaintLoggerChart(const LoggerContents& contents, QPainter& painter, const QRectF& target);

// Saves the chart of a logger as a PNG picture; false when it cannot be written.
bool ExportChartPng(const LoggerContents& contents, const QString& pngPath);

}  // namespace korvex
