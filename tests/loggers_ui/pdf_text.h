#pragma once

#include <QString>
#include <QStringList>

namespace korvex::test {

// What pdftotext reads from each page of a PDF, one text per page (with `layout`, the text as
// laid out on the page); empty when the tool cannot read the file.
QStringList PdfPageTexts(const QString& pdfPath, bool layout = false);

// One field of pdfinfo's report ("Title", "Pages"), without the blanks around it.
QString PdfInfoField(const QString& pdfPath, const QString& field);

}  // namespace korvex::test
