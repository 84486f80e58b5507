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

// A word pdftotext found on a page: its text and its box, in points from the paper's top left.
struct PdfWord {
    QString text;
    double left = 0;
    double right = 0;
    double top = 0;
};

// The words of each page of a PDF, in reading order.
QList<QList<PdfWord>> PdfWords(const QString& pdfPath);

// Where a word stands on each page of a PDF: for every page, the top (in points from the top of
// the paper) of each place the word is printed, in reading order.
QList<QList<double>> PdfWordTops(const QString& pdfPath, const QString& word);

// The first page of a printed logger as its print file's lines, rebuilt from where its words
// stand on the character grid of the box table (the table's top rule starts at the margin, and
// its width over its characters is the font's pitch). The blanks between the words are then
// those the print put there, whichever font drew it, where `pdftotext -layout` guesses them
// from the glyphs' shapes; a word off the grid (a print whose columns do not line up) lands
// in the wrong column. Empty when the page has no table.
QString PdfTablePage(const QString& pdfPath);

// One field of pdfinfo's report ("Title", "Pages"), without the blanks around it.
QString PdfInfoField(const QString& pdfPath, const QString& field);

}  // namespace korvex::test
