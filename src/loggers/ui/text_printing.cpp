#include "loggers/ui/text_printing.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "base/file_utils.h"
#include "base/line_reader.h"
#include "base/prompts.h"
#include "base/show_error.h"
#include "loggers/print_file.h"
#include "loggers/ui/print_font.h"

namespace korvex {
namespace {

// Print files are read in pieces of this many characters.
constexpr std::size_t kPieceChars = 149;
// Left edge of every line and top of a page's first line, in device units.
constexpr int kMargin = 80;
// What stays free at the foot of a page, in device units.
constexpr int kFootMargin = 160;
constexpr int kFooterPointSize = 6;

// The code page 437 box bytes of the print file and the characters they draw.
constexpr std::array<std::pair<unsigned char, char16_t>, 11> kBoxCharacters = {{
    {0xDA, u'\u250C'},  // ┌
    {0xC4, u'\u2500'},  // ─
    {0xBF, u'\u2510'},  // ┐
    {0xB3, u'\u2502'},  // │
    {0xC0, u'\u2514'},  // └
    {0xD9, u'\u2518'},  // ┘
    {0xC2, u'\u252C'},  // ┬
    {0xC1, u'\u2534'},  // ┴
    {0xC3, u'\u251C'},  // ├
    {0xC5, u'\u253C'},  // ┼
    {0xB4, u'\u2524'},  // ┤
}};

QChar PrintedCharacter(unsigned char byte) {
    for (const auto& [box, character] : kBoxCharacters) {
        if (byte == box) {
            return QChar(character);
        }
    }
    return QChar(byte);  // 8-bit text shows as Latin-1
}

QString PrintedLine(std::string_view piece) {
    if (!piece.empty() && piece.back() == '\n') {
        piece.remove_suffix(1);
    }
    QString line;
    line.reserve(static_cast<qsizetype>(piece.size()));
    for (char byte : piece) {
        line.append(PrintedCharacter(static_cast<unsigned char>(byte)));
    }
    return line;
}

// Whether letters, blanks and box lines all take the same width, so the table's columns line
// up. Some monospace families (Noto Sans Mono) do but do not say so, which QFontInfo's
// fixedPitch() would refuse.
bool LinesUp(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QLatin1Char('W'));
    for (const QChar character : {QChar(u'i'), QChar(u' '), QChar(u'\u2500'), QChar(u'\u253C')}) {
        if (metrics.horizontalAdvance(character) != width) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<QPrinter>& PrinterSlot() {
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

// A job that did not start can leave the printer "active" (Qt's PDF engine does when it has no
// file to write to), and an active printer refuses every new setting: Print Setup could not
// choose another printer and every later print would fail the same way. A fresh printer with
// the same choices takes its place.
void RenewPrinter() {
    std::unique_ptr<QPrinter>& slot = PrinterSlot();
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    fresh->setOutputFormat(slot->outputFormat());
    if (slot->outputFormat() == QPrinter::NativeFormat) {
        fresh->setPrinterName(slot->printerName());
    }
    fresh->setOutputFileName(slot->outputFileName());
    fresh->setPageLayout(slot->pageLayout());
    fresh->setColorMode(slot->colorMode());
    fresh->setDuplex(slot->duplex());
    fresh->setCopyCount(slot->copyCount());
    fresh->setDocName(slot->docName());
    slot = std::move(fresh);
}

}  // namespace

QPrinter& LoggerPrinter() {
    std::unique_ptr<QPrinter>& printer = PrinterSlot();
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The print plug-ins go with the application object: the printer must go before them.
        qAddPostRoutine([] { PrinterSlot().reset(); });
    }
    return *printer;
}

void ShowPrintSetup(QWidget* parent, const ShowModally& show) {
    QPrintDialog dialog(&LoggerPrinter(), parent);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    // Every print is a whole logger: there is no range or selection to choose.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The dialog only chooses the printer here: its "Print" button would promise a print.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok)) {
            accept->setText(QStringLiteral("OK"));
        }
    }
    show(dialog);
}

void SetPrintTitle(const QString& title) {
    QPrinter& printer = LoggerPrinter();
    printer.setDocName(title);
    // Printed to a file, each job would write over the one before it ("Print Loggers" would
    // leave only the last logger): each goes to a file of its own, named after its job, in the
    // folder chosen in Print Setup.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QDir folder = QFileInfo(printer.outputFileName()).dir();
        printer.setOutputFileName(folder.filePath(title + QStringLiteral(".pdf")));
    }
}

namespace {

// The first font whose columns line up: "Terminal", the desktop's fixed font, or any.
QFont GridFont() {
    QFont terminal(QStringLiteral("Terminal"), PrintFontSize());
    terminal.setStyleHint(QFont::TypeWriter);
    terminal.setFixedPitch(true);
    if (LinesUp(terminal)) {
        return terminal;
    }
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(PrintFontSize());
    if (LinesUp(fixed)) {
        return fixed;
    }
    // Without the desktop's font aliases (a bare font set-up) the fixed font can be any font
    // at all: then the first installed family whose columns line up at any size.
    for (const QString& family : QFontDatabase::families()) {
        const QFont candidate(family, PrintFontSize());
        if (QFontDatabase::isSmoothlyScalable(family) && LinesUp(candidate)) {
            return candidate;
        }
    }
    return fixed;
}

}  // namespace

QFont LoggerPrintFont() {
    QFont font = GridFont();
    // The print is a grid of characters: no ligature ("fi" drawn as one glyph) and no kerning
    // may pull two of them together, whatever the font offers.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void PaintFooter(QPainter& painter, QPagedPaintDevice& device, const QString& footer) {
    if (footer.isEmpty()) {
        return;
    }
    const QPageLayout layout = device.pageLayout();
    const int resolution = device.logicalDpiY();
    const QRect paper = layout.fullRectPixels(resolution);
    const QRect page = layout.paintRectPixels(resolution);
    // Drawn relative to the page's top left corner, in the middle of the margin below it.
    const int margin = paper.bottom() - page.bottom();
    painter.save();
    QFont font = LoggerPrintFont();
    font.setPointSize(kFooterPointSize);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.drawText(kMargin, page.height() + (margin + metrics.ascent() - metrics.descent()) / 2,
                     footer);
    painter.restore();
}

void PaintPrintFile(QPainter& painter, QPagedPaintDevice& device, LineReader& printFile,
                    const QString& footer) {
    PaintFooter(painter, device, footer);
    painter.setFont(LoggerPrintFont());
    const QFontMetrics metrics = painter.fontMetrics();
    // The font's own height, without the extra leading of its family, so the box lines of one
    // row meet those of the next as on a character printer.
    const int lineHeight = painter.fontInfo().pixelSize();
    const int lastTop = device.height() - kFootMargin;
    int lineOnPage = 0;
    std::string piece;
    while (printFile.ReadPiece(kPieceChars, piece)) {
        int top = kMargin + lineOnPage * lineHeight;
        // A page holds at least one line, however large the font.
        if (top > lastTop && lineOnPage > 0) {
            device.newPage();
            PaintFooter(painter, device, footer);
            lineOnPage = 0;
            top = kMargin;
        }
        // drawText places the baseline: the line's top is at `top`.
        painter.drawText(kMargin, top + metrics.ascent(), PrintedLine(piece));
        ++lineOnPage;
    }
}

bool PrintTextFile(const QString& path) {
    LineReader printFile(path);
    if (!printFile.IsOpen()) {
        return false;
    }
    QPrinter& printer = LoggerPrinter();
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (printer.printerState() == QPrinter::Active) {
            RenewPrinter();
        }
        return false;
    }
    PaintPrintFile(painter, printer, printFile);
    return painter.end();
}

int PrintLoggerFile(int loggerNumber, const QString& loggerPath, const WorkDirectories& dirs) {
    CreateWorkPath(dirs, kTempWork);
    const QString printPath = TempFileName(kPrintText, loggerNumber, WorkPath(dirs, kTempWork));
    // A print file left from an earlier print must not go out in place of this logger.
    const int made = MakePrintFile(loggerPath, printPath);
    if (made != 0) {
        ShowError(made);
        return made;
    }
    const QString title = QStringLiteral("DATALOGGER %1").arg(loggerNumber);
    SetPrintTitle(title);
    if (!PrintTextFile(printPath)) {
        // Without a printer (none installed, or one that refuses the job) nothing else would
        // tell the technician that no paper comes out.
        UserPrompts().MessageBox(
            "Print",
            title.toStdString() +
                " was not printed: the printer did not start the job. Choose a printer with "
                "\"Print Setup\".",
            MessageIcon::Error);
        return kPrintNotStarted;
    }
    return 0;
}

}  // namespace korvex
