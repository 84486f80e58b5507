/*
 * Tests the print font size dialog: how it looks, how OK stores a typed size, how its arrows clamp
 * the size between 6 and 12, and that closing it any other way keeps the stored size. Scripted
 * prompts installed before each test collect the messages the dialog shows. The shared print font
 * size is reset to 7, so every dialog opens showing 7.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "base/prompts.h"
#include "loggers/ui/font_size_dialog.h"
#include "loggers/ui/print_font.h"
#include "support/scripted_prompts.h"

using namespace korvex;
using namespace korvex::test;

class FontSizeDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // A fresh prompts object keeps messages from an earlier test out of this test's checks.
        prompts_ = ScriptedPrompts{};
        SetPrompts(&prompts_);
        SetPrintFontSize(7);
    }

    // Unhooks the prompts so nothing keeps pointing at them once the test is over.
    void cleanup() { SetPrompts(nullptr); }

    void dialogAsTheTechnicianSeesIt() {
        TFontSize dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Font Size"));
        QCOMPARE(dialog.size(), QSize(144, 80));
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog.TamanyFont->text(), QStringLiteral("7"));
        QCOMPARE(dialog.Button1->text(), QStringLiteral("OK"));
    }

    // Only the arrows are limited to 6..12: a typed size is taken as it is, as long as it is a
    // whole number a font can have.
    void okStoresTheTypedSize_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        // A null text leaves the field as opened, unlike the "empty" row, which types an empty
        // string and is refused.
        QTest::newRow("as opened") << QString() << 7 << 1 << QString();
        QTest::newRow("within the arrows") << "9" << 9 << 1 << QString();
        QTest::newRow("above the arrows") << "20" << 20 << 1 << QString();
        QTest::newRow("below the arrows") << "4" << 4 << 1 << QString();
        QTest::newRow("blanks around") << " 8 " << 8 << 1 << QString();
        QTest::newRow("letters") << "abc" << 7 << 0 << "'abc' is not a valid integer value.";
        QTest::newRow("decimal") << "7.5" << 7 << 0 << "'7.5' is not a valid integer value.";
        QTest::newRow("empty") << "" << 7 << 0 << "'' is not a valid integer value.";
        // Zero and negative numbers pass as integers but are refused as font sizes, with a message
        // of their own.
        QTest::newRow("zero") << "0" << 7 << 0 << "'0' is not a valid font size.";
        QTest::newRow("negative") << "-3" << 7 << 0 << "'-3' is not a valid font size.";
    }
    void okStoresTheTypedSize() {
        QFETCH(QString, typed);
        QFETCH(int, size);
        QFETCH(int, result);
        QFETCH(QString, message);
        TFontSize dialog;
        // isNull, not isEmpty, tells the as-opened row apart from the empty one.
        if (!typed.isNull()) {
            dialog.TamanyFont->setText(typed);
        }

        dialog.Button1->click();

        QCOMPARE(PrintFontSize(), size);
        // 1 is QDialog::Accepted; 0 is QDialog::Rejected, the result of a dialog that was never
        // accepted.
        QCOMPARE(dialog.result(), result);
        if (message.isEmpty()) {
            QVERIFY(prompts_.messages.empty());
        } else {
            QCOMPARE(prompts_.messages, std::vector<std::string>{message.toStdString()});
            // Still there to be corrected.
            QCOMPARE(dialog.TamanyFont->text(), typed);
        }
    }

    void arrowsStayBetweenSixAndTwelve() {
        TFontSize dialog;
        // From 7, five clicks reach 12 and the other three show that the arrow stops there; the
        // ten clicks down likewise stop at 6.
        for (int click = 0; click < 8; ++click) {
            dialog.UpDown1->upArrow->click();
        }
        QCOMPARE(dialog.TamanyFont->text(), QStringLiteral("12"));
        for (int click = 0; click < 10; ++click) {
            dialog.UpDown1->downArrow->click();
        }
        QCOMPARE(dialog.TamanyFont->text(), QStringLiteral("6"));

        // A typed 20 is above the range, and the Up key brings it to 12, not 21.
        dialog.TamanyFont->setText(QStringLiteral("20"));
        QTest::keyClick(dialog.TamanyFont, Qt::Key_Up);
        QCOMPARE(dialog.TamanyFont->text(), QStringLiteral("12"));
        QTest::keyClick(dialog.TamanyFont, Qt::Key_Down);
        QCOMPARE(dialog.TamanyFont->text(), QStringLiteral("11"));
        // Arrows and keys change only the text; without OK the stored size stays 7.
        QCOMPARE(PrintFontSize(), 7);
    }

    void closingWithoutOkKeepsTheSize() {
        // ShowFontSizeDialog hands the dialog to the callback, which closes it and returns its
        // result.
        ShowFontSizeDialog(nullptr, [](QDialog& dialog) {
            auto& fontSize = dynamic_cast<TFontSize&>(dialog);
            fontSize.TamanyFont->setText(QStringLiteral("11"));
            fontSize.reject();
            return fontSize.result();
        });
        QCOMPARE(PrintFontSize(), 7);

        ShowFontSizeDialog(nullptr, [](QDialog& dialog) {
            auto& fontSize = dynamic_cast<TFontSize&>(dialog);
            fontSize.TamanyFont->setText(QStringLiteral("11"));
            fontSize.Button1->click();
            return fontSize.result();
        });
        QCOMPARE(PrintFontSize(), 11);
    }

  private:
    ScriptedPrompts prompts_;
};

// QTEST_MAIN creates a widgets application, which the dialog needs.
QTEST_MAIN(FontSizeDialogTest)
#include "test_font_size_dialog.moc"
