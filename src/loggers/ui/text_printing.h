#pragma once

#include <QString>

#include "base/settings.h"

class QPrinter;
class QWidget;

namespace korvex {

// The printer every logger print goes to, set up by "Print Setup"; tests point it at a PDF file.
QPrinter& LoggerPrinter();

// The platform's print dialog for LoggerPrinter().
void ShowPrintSetup(QWidget* parent);

// The title of the next print job, as the print queue shows it.
void SetPrintTitle(const QString& title);

// Prints a print file on LoggerPrinter(): fixed-pitch font at PrintFontSize(), the code page
// 437 box bytes drawn as lines, each line at x = 80 and y = 80 + k x h in printer units, a new
// page when the next line would pass the page height less 160. False (and no job started) when
// the file cannot be opened.
bool PrintTextFile(const QString& path);

// Makes the print file of a logger ("printNN.txt" in the temporary folder) and prints it with
// the title "DATALOGGER n".
void PrintLoggerFile(int loggerNumber, const QString& loggerPath, const WorkDirectories& dirs);

}  // namespace korvex
