/*
 * Provides the print font size dialog: an edit with up and down arrows beside it and an OK button.
 * UpDownArrows steps the number in its buddy edit on clicks or on the Up and Down keys, which an
 * event filter catches, and keeps its position within its range. TFontSize fills the edit from
 * PrintFontSize when built. On OK it stores a whole number of at least 1 with SetPrintFontSize and
 * closes with result 1; other text shows an error and keeps the dialog open.
 */
#include "loggers/ui/font_size_dialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "base/prompts.h"
#include "base/ui/window_colour.h"
#include "loggers/ui/print_font.h"

namespace korvex {
namespace {

constexpr int kButton1Result = 1;
constexpr int kClientWidth = 144;
constexpr int kClientHeight = 80;
constexpr int kMinimumArrowSize = 6;
constexpr int kMaximumArrowSize = 12;
constexpr int kEditWidth = 48;
constexpr int kArrowWidth = 17;
constexpr int kButtonWidth = 75;

// Surrounding blanks are ignored; any other non-digit text, or a number beyond int, gives none.
std::optional<int> WholeNumberText(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QToolButton* MakeArrow(Qt::ArrowType type, QWidget* parent) {
    auto* arrow = new QToolButton(parent);
    arrow->setArrowType(type);
    arrow->setAutoRepeat(true);
    // Auto-repeat keeps stepping while an arrow is held; with no focus of its own, the arrow
    // leaves keyboard focus in the edit.
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setFixedWidth(kArrowWidth);
    arrow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return arrow;
}

// Messages are 8-bit text, shown as Latin-1.
void ShowNotASize(const QString& text, const char* what) {
    UserPrompts().MessageBox(QCoreApplication::applicationName().toLatin1().toStdString(),
                             "'" + text.toLatin1().toStdString() + "' is not a valid " + what + ".",
                             MessageIcon::Error);
}

}  // namespace

UpDownArrows::UpDownArrows(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), buddy_(buddy), minimum_(minimum), maximum_(maximum), position_(minimum) {
    upArrow = MakeArrow(Qt::UpArrow, this);
    downArrow = MakeArrow(Qt::DownArrow, this);
    connect(upArrow, &QToolButton::clicked, this, [this] { Step(1); });
    connect(downArrow, &QToolButton::clicked, this, [this] { Step(-1); });
    auto* arrows = new QVBoxLayout(this);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(upArrow);
    arrows->addWidget(downArrow);
    // The filter lets Up and Down pressed in the edit step the number the same way the arrows do.
    buddy_->installEventFilter(this);
}

void UpDownArrows::SetPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
}

bool UpDownArrows::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Consuming the key keeps the edit from handling it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Steps from the number in the edit when it holds one, else from the last position.
void UpDownArrows::Step(int delta) {
    // The arrows clamp to 6..12: "11" stepped up gives 12, "12" stays 12, and text that is not a
    // whole number steps from the last position.
    SetPosition(WholeNumberText(buddy_->text()).value_or(position_) + delta);
    buddy_->setText(QString::number(position_));
}

TFontSize::TFontSize(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FontSize"));
    setWindowTitle(QStringLiteral("Font Size"));
    // A single border: no minimise or maximise buttons crowding the caption of so small a window.
    // The title and button hints count only with CustomizeWindowHint.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    PaintWindowColour(*this);

    TamanyFont = new QLineEdit(this);
    TamanyFont->setObjectName(QStringLiteral("TamanyFont"));
    TamanyFont->setFixedWidth(kEditWidth);
    UpDown1 = new UpDownArrows(TamanyFont, kMinimumArrowSize, kMaximumArrowSize, this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    // The arrows take the edit's height, so the two halves together match it.
    UpDown1->setFixedHeight(TamanyFont->sizeHint().height());
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setFixedWidth(kButtonWidth);
    connect(Button1, &QPushButton::clicked, this, &TFontSize::Button1Click);

    auto* sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(0);
    sizeRow->addStretch();
    sizeRow->addWidget(TamanyFont);
    sizeRow->addWidget(UpDown1);
    sizeRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 10, 8, 10);
    layout->addLayout(sizeRow);
    layout->addStretch();
    layout->addWidget(Button1, 0, Qt::AlignHCenter);

    FormCreate();
}

void TFontSize::FormCreate() {
    TamanyFont->setText(QString::number(PrintFontSize()));
    TamanyFont->selectAll();
    // The position, clamped to 6..12, matters only once the edit no longer holds a whole number.
    UpDown1->SetPosition(PrintFontSize());
}

void TFontSize::Button1Click() {
    const QString text = TamanyFont->text();
    const std::optional<int> size = WholeNumberText(text);
    if (!size) {
        ShowNotASize(text, "integer value");
        return;
    }
    // A size below 1 would print every line on top of the one before.
    if (*size < 1) {
        ShowNotASize(text, "font size");
        return;
    }
    // Sizes above 12 typed into the edit are accepted; only the arrows stop at 12.
    SetPrintFontSize(*size);
    done(kButton1Result);
}

void ShowFontSizeDialog(QWidget* parent, const ShowModally& show) {
    // The dialog lives on the stack, so `show` must run it to its end before returning.
    TFontSize dialog(parent);
    show(dialog);
}

}  // namespace korvex
