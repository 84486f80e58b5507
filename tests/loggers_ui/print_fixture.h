#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "base/settings.h"

namespace korvex::test {

// A temporary start folder for a test's prints, the logger printer writing a PDF into it
// (`printedPdf`) on A4 portrait paper, and the print font size back at 6.
struct PrintWorkspace {
    PrintWorkspace();
    QString FilePath(const QString& name) const { return root.filePath(name); }
    // Where a print job titled `title` writes its PDF.
    QString PrintedPdf(const QString& title) const { return FilePath(title + ".pdf"); }

    QTemporaryDir root;
    WorkDirectories dirs;
    QString printedPdf;
};

// What pdftotext reads from each page of a PDF, one text per page (with `layout`, the text as
// laid out on the page); empty when the tool cannot read the file.
QStringList PdfPageTexts(const QString& pdfPath, bool layout = false);

// Where a word stands on each page of a PDF: for every page, the top (in points from the top of
// the paper) of each place the word is printed, in reading order.
QList<QList<double>> PdfWordTops(const QString& pdfPath, const QString& word);

// One field of pdfinfo's report ("Title", "Pages"), without the blanks around it.
QString PdfInfoField(const QString& pdfPath, const QString& field);

}  // namespace korvex::test
