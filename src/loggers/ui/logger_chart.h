#pragma once

#include <QSize>
#include <QString>

#include "loggers/logger_reading.h"

class QPainter;
class QRectF;
class QWidget;

namespace korvex {

// The size of the picture "Export Chart..." writes, in pixels; a logger of many channels gets
// a larger one of the same shape, so every channel's name stays readable.
inline constexpr QSize kChartPictureSize{1200, 800};

// The chart of a logger as a widget for the logger view's "Chart" tab; a logger of many
// channels scrolls sideways.
QWidget* MakeLoggerChartView(const LoggerContents& contents, QWidget* parent);

// Whether charts can be drawn: Qt Charts draws only under a QApplication (a command-line
// program with a lesser application object has none).
bool CanPaintLoggerChart();

// Draws the chart of a logger into `target` (the PDF report's last page, the PNG export).
// Its texts keep their proportions to the chart whatever the painter's resolution. Draws
// nothing when CanPaintLoggerChart() is false.
void PaintLoggerChart(const LoggerContents& contents, QPainter& painter, const QRectF& target);

// Saves the chart of a logger as a PNG picture (kChartPictureSize); an older file of that
// name stays as it was unless the new one is written whole. False when it cannot be written
// or drawn.
bool ExportChartPng(const LoggerContents& contents, const QString& pngPath);

}  // namespace korvex
