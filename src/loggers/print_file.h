#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "base/text_writer.h"

namespace korvex {

// The lines of the print file's box table.
enum class BoxLine { TopBorder, BottomBorder, Separator, Cells };

// Columns of the print table for a logger type: 9 for type 1, 12 for 3, 13 for 4, 6 for 2
// and any other type up to 4, none above.
int PrintColumnCount(int loggerType);

// Removes one final line feed, then the blanks at both ends.
std::string TrimField(std::string_view text);

// Splits at every "," and line break, consecutive separators counting as one, each field
// trimmed. Returns the number of fields.
int SplitRowFields(std::string_view text, std::vector<std::string>& fields);

// One line of the print table, n columns of 10 characters each: n x 11 + 1 characters in
// code page 437 box bytes, then a line break. A Cells line shows `cells` trimmed, left-aligned
// and cut to 10 characters; missing cells are blank, extra ones ignored. Nothing is written for
// a type without columns.
void WriteBoxLine(BoxLine kind, int loggerType, TextFileWriter& printFile,
                  const std::vector<std::string>& cells = {});

// Makes the print file of a logger file: a title box with the logger's number and location,
// the header values and the measurements as a box table. A row with fewer fields than its
// type, or a line without a comma, prints as empty cells. 0; -1 when the logger file cannot
// be opened or the print file cannot be written whole (no print file is left then).
int ConvertLoggerToPrintFile(const QString& loggerPath, const QString& printPath);

// ConvertLoggerToPrintFile with its failure told apart as an error code: 0; -65 when the logger
// file cannot be opened; -93 when the print file cannot be written whole.
int MakePrintFile(const QString& loggerPath, const QString& printPath);

}  // namespace korvex
