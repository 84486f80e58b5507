#pragma once

#include <QString>

#include "base/settings.h"
#include "transfer/ui/run_transfer_window.h"

class QFont;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace korvex {

class LineReader;

// The printer every logger print goes to, set up by "Print Setup"; tests point it at a PDF file.
QPrinter& LoggerPrinter();

// The platform's print dialog for LoggerPrinter().
void ShowPrintSetup(QWidget* parent, const ShowModally& show = ExecModally);

// The title of the next print job, as the print queue shows it. When the printer prints to a
// PDF file, the job's file gets the title as its name ("DATALOGGER 7.pdf"), in the folder of
// the file chosen in Print Setup, so one print never writes over another.
void SetPrintTitle(const QString& title);

// The font of every logger print: fixed pitch at PrintFontSize() points, "Terminal" where that
// family exists, the system's fixed-pitch font elsewhere.
QFont LoggerPrintFont();

// Paints the lines of a print file from the painter's current page on, in LoggerPrintFont():
// the code page 437 box bytes drawn as lines, each line's top at x = 80, y = 80 + k x h in
// device units (h the font's height, k the line's place on its page), a new page when the next
// line would pass the page height less 160. Leaves the painter on the last page painted, so a
// caller may start a new page and go on. Every page gets `footer`, when there is one.
void PaintPrintFile(QPainter& painter, QPagedPaintDevice& device, LineReader& printFile,
                    const QString& footer = {});

// Paints `footer` small in the bottom margin of the paper, below what the page holds.
void PaintFooter(QPainter& painter, QPagedPaintDevice& device, const QString& footer);

// Prints a print file on LoggerPrinter() with PaintPrintFile. False, and no job started, when
// the file cannot be opened; false too when the printer would not start the job.
bool PrintTextFile(const QString& path);

// PrintLoggerFile's result when the printer would not start the job (and the technician has
// been told).
inline constexpr int kPrintNotStarted = -2;

// Makes the print file of a logger ("printNN.txt" in the temporary folder) and prints it with
// the title "DATALOGGER n". 0; when the print file cannot be made, nothing is printed, the
// reason is shown and its code returned; kPrintNotStarted when the printer would not start the
// job. A run of prints can stop at any negative result: it has been shown.
int PrintLoggerFile(int loggerNumber, const QString& loggerPath, const WorkDirectories& dirs);

}  // namespace korvex
