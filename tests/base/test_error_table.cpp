/*
 * Checks the table that turns a result code into the message text shown to the user, and the
 * ShowError path that displays it. A RecordingDisplay is installed as the error display and keeps
 * each shown text with its caption and icon, so the tests read back what would have appeared; init
 * and cleanup install and remove it around every test. The data rows pair each listed code with
 * its exact message, while other codes must give no text and show nothing. One test covers the
 * restart handler that ShowError consults for -96.
 */
#include <QtTest>
#include <climits>
#include <string>
#include <vector>

#include "base/error_table.h"
#include "base/show_error.h"
#include "support/recording_display.h"

using namespace korvex;
using namespace korvex::test;

class ErrorTableTest : public QObject {
    Q_OBJECT

  private slots:
    // Clearing the recorder and the restart handler before each test keeps one test's messages and
    // handler from reaching the next.
    void init() {
        display_.Clear();
        SetErrorDisplay(&display_);
        SetRestartHandler(nullptr);
    }
    // Both global hooks are reset after each test, so that no later code writes to this object's
    // recorder or calls a handler whose lambda captured a finished test's locals.
    void cleanup() {
        SetErrorDisplay(nullptr);
        SetRestartHandler(nullptr);
    }

    // Each row is a code and its bare message; many codes share one text, such as -1 to -6, -96,
    // -110 and -111, which all read "Communication Error".
    void everyCodeShowsItsMessageAndCode_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("-1") << -1 << QByteArray("Communication Error");
        QTest::newRow("-2") << -2 << QByteArray("Communication Error");
        QTest::newRow("-3") << -3 << QByteArray("Communication Error");
        QTest::newRow("-4") << -4 << QByteArray("Communication Error");
        QTest::newRow("-5") << -5 << QByteArray("Communication Error");
        QTest::newRow("-6") << -6 << QByteArray("Communication Error");
        QTest::newRow("-13") << -13 << QByteArray("Loadten.hex not found");
        QTest::newRow("-16") << -16 << QByteArray("Error : No Channel Plan");
        QTest::newRow("-17") << -17 << QByteArray("Error : Limit 10 Channel Plans");
        QTest::newRow("-20") << -20 << QByteArray("Get Channel Error");
        QTest::newRow("-32") << -32 << QByteArray("Error : File Name Not Found");
        QTest::newRow("-33") << -33 << QByteArray("Error : Incorrect Channel Name");
        QTest::newRow("-34") << -34 << QByteArray("Error : Incorrect Frequency");
        QTest::newRow("-35") << -35 << QByteArray("Error : Incorrect Actived Option");
        QTest::newRow("-36") << -36 << QByteArray("Error : Incorrect Digital Option");
        QTest::newRow("-37") << -37 << QByteArray("Error : Incorrect Audio Frequency");
        QTest::newRow("-38") << -38 << QByteArray("Error : Incorrect Channel Plan Name ");
        QTest::newRow("-39") << -39 << QByteArray("Error : Incorrect Channel Name");
        QTest::newRow("-40") << -40 << QByteArray("Error : Incorrect Frequency");
        QTest::newRow("-41") << -41 << QByteArray("Error : Incorrect Actived Option");
        QTest::newRow("-42") << -42 << QByteArray("Error : Incorrect Digital Option");
        QTest::newRow("-43") << -43 << QByteArray("Error : Incorrect BandWidth");
        QTest::newRow("-44") << -44 << QByteArray("Error : Incorrect BandWidth");
        QTest::newRow("-65") << -65 << QByteArray("Error : Unable To Open File");
        QTest::newRow("-66") << -66 << QByteArray("Error : Incorrect Channel Name");
        QTest::newRow("-67") << -67 << QByteArray("Error : Incorrect Frequency");
        QTest::newRow("-68") << -68 << QByteArray("Error : Incorrect BandWidth");
        QTest::newRow("-70") << -70 << QByteArray("Error : Incorrect Symbol Rate");
        QTest::newRow("-71") << -71 << QByteArray("Error : Incorrect Symbol Rate");
        QTest::newRow("-72") << -72 << QByteArray("Error : Incorrect Symbol Rate");
        QTest::newRow("-73") << -73 << QByteArray("Error : Incorrect Annex");
        QTest::newRow("-74") << -74 << QByteArray("Error : Incorrect Modulation");
        QTest::newRow("-75") << -75 << QByteArray("Error : Incorrect Attenuator");
        QTest::newRow("-76") << -76 << QByteArray("Error : Incorrect Annex");
        QTest::newRow("-77") << -77 << QByteArray("Error : Incorrect Modulation");
        QTest::newRow("-78") << -78 << QByteArray("Error : Incorrect Attenuator");
        QTest::newRow("-80") << -80 << QByteArray("DownGrade Software.");
        QTest::newRow("-81") << -81 << QByteArray("Option Lost.");
        QTest::newRow("-82") << -82 << QByteArray("Same State.");
        QTest::newRow("-83") << -83 << QByteArray("Up Software and Down option.");
        QTest::newRow("-84") << -84 << QByteArray("DownGrade Software and Up option.");
        QTest::newRow("-85") << -85 << QByteArray("DownGrade Software and Add Option.");
        QTest::newRow("-86") << -86 << QByteArray("Add Option.");
        QTest::newRow("-87") << -87 << QByteArray("Not Free Port");
        QTest::newRow("-88") << -88 << QByteArray("Error : Unable To Open File");
        QTest::newRow("-89") << -89 << QByteArray("Error : Unable To Open Comunication");
        QTest::newRow("-90") << -90 << QByteArray("No Channel");
        QTest::newRow("-91") << -91 << QByteArray("End Update Process");
        QTest::newRow("-92") << -92 << QByteArray("Error : Device State Not Saved");
        QTest::newRow("-93") << -93 << QByteArray("Error : Unable To Save File");
        QTest::newRow("-94") << -94
                             << QByteArray("Error : Device State Not Saved When Upgrading Program");
        QTest::newRow("-95") << -95
                             << QByteArray(
                                    "Error : Device State Not Saved When Programing Channel Plan");
        QTest::newRow("-96") << -96 << QByteArray("Communication Error");
        QTest::newRow("-97") << -97 << QByteArray("Too much Windows");
        // The double space is part of the expected text, so changing it fails this row.
        QTest::newRow("-98") << -98 << QByteArray("User  Break");
        QTest::newRow("-99") << -99 << QByteArray("Error : No Upgrade Files");
        QTest::newRow("-100")
            << -100
            << QByteArray("Multilogger file type not supported. Only for external printing.");
        QTest::newRow("-101") << -101 << QByteArray("Unable to Insert a New Channel");
        QTest::newRow("-102") << -102
                              << QByteArray(
                                     "Your Model Can't Receive Symbol Rate Greater Than 7000");
        QTest::newRow("-103") << -103 << QByteArray("Audio Mode Not Valid");
        QTest::newRow("-104") << -104 << QByteArray("Unable to Delete Channel");
        QTest::newRow("-108")
            << -108
            << QByteArray(
                   "You have to do a Unit  RESET :\r\r\t1.- Power off Unit.\r\t2.- Press in this "
                   "order : Scan + TILT + Power On Keys at the same time.\r\t3.- Unit shows this "
                   "Message : BOOT v1.01\r\t4.- When this Messsage is displayed press CH-FR + TILT "
                   "Keys at the same time.\r\r");
        QTest::newRow("-110") << -110 << QByteArray("Communication Error");
        QTest::newRow("-111") << -111 << QByteArray("Communication Error");
        QTest::newRow("-113") << -113
                              << QByteArray(
                                     "Your Model Can't Receive Frequency Greater Than 50.00 MHz");
        QTest::newRow("-153") << -153 << QByteArray("Incorrect Format File");
        QTest::newRow("-213") << -213 << QByteArray("Error:Incorrect Offset");
        QTest::newRow("-250") << -250 << QByteArray("Error : No ChannelPlan Library");
        QTest::newRow("-251") << -251 << QByteArray("File Already Exists");
        QTest::newRow("-252") << -252 << QByteArray("Incorrect selection of equipment");
        QTest::newRow("-253") << -253 << QByteArray("Equipment not found");
        QTest::newRow("-254")
            << -254
            << QByteArray(
                   "Detected equipment without principal program. Select the model manually");
        QTest::newRow("-255")
            << -255
            << QByteArray("Another instance of this software is currently running on this machine");
    }
    void everyCodeShowsItsMessageAndCode() {
        QFETCH(int, code);
        QFETCH(QByteArray, message);
        const auto text = ErrorText(code);
        QVERIFY(text.has_value());
        // ErrorText appends a space and the code in parentheses, so -13 becomes "Loadten.hex not
        // found (-13)".
        QCOMPARE(QByteArray::fromStdString(*text), message + " (" + QByteArray::number(code) + ")");
    }

    void codesWithoutMessageHaveNoText_data() {
        QTest::addColumn<int>("code");
        // Zero and positive results, negative codes lying between listed ones, -256 just below the
        // lowest listed code, and both ends of int have no entry.
        for (int code : {0, 1, 112, -7, -14, -15, -18, -256, INT_MIN, INT_MAX}) {
            // qPrintable turns the number into the C string that newRow takes as the row name.
            QTest::newRow(qPrintable(QString::number(code))) << code;
        }
    }
    void codesWithoutMessageHaveNoText() {
        QFETCH(int, code);
        QVERIFY(!ErrorText(code).has_value());
        // ShowError of such a code must display nothing at all.
        ShowError(code);
        QVERIFY(display_.shown.empty());
    }

    void showErrorUsesMessageCaptionAndIcon_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("information");
        // For both codes the caption is "Message"; -91 takes the Information icon and -98 the
        // Error icon.
        QTest::newRow("user break") << -98 << "User  Break (-98)" << false;
        QTest::newRow("end update") << -91 << "End Update Process (-91)" << true;
    }
    void showErrorUsesMessageCaptionAndIcon() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(bool, information);
        ShowError(code);
        // One call gives exactly one entry, and the recorder's shown, captions and icons lists run
        // in step, so index 0 is this call's.
        QCOMPARE(display_.shown.size(), std::size_t{1});
        QCOMPARE(display_.captions[0], std::string("Message"));
        QCOMPARE(QString::fromStdString(display_.shown[0]), text);
        QCOMPARE(display_.icons[0], information ? MessageIcon::Information : MessageIcon::Error);
    }

    // A handler that returns true has dealt with -96, and no message is shown; one that returns
    // false leaves ShowError to show it.
    void restartHandlerDecidesForCommunicationError_data() {
        QTest::addColumn<bool>("dealtWith");
        QTest::addColumn<int>("messages");
        QTest::newRow("proceed") << true << 0;
        QTest::newRow("decline") << false << 1;
    }
    void restartHandlerDecidesForCommunicationError() {
        QFETCH(bool, dealtWith);
        QFETCH(int, messages);
        int asked = 0;
        // The lambda counts each time it is asked and answers with the row's value.
        SetRestartHandler([&] {
            ++asked;
            return dealtWith;
        });
        ShowError(-96);
        ShowError(-89);  // other codes never ask
        QCOMPARE(asked, 1);
        // The -89 message always shows, so the count is the row's messages plus one: 1 when the
        // handler proceeds, 2 when it declines.
        QCOMPARE(static_cast<int>(display_.shown.size()), messages + 1);
        if (messages == 1) {
            // When both show, the -96 message comes first, in call order.
            QCOMPARE(display_.shown[0], std::string("Communication Error (-96)"));
        }
    }

    // The -108 text is a multi-line instruction held with CR line breaks and tabs; ErrorText must
    // keep those bytes, with the code suffix after the final blank lines, and ReadableText must
    // turn them into LF breaks.
    void resetInstructionKeepsItsLineBreaksAndTabs() {
        const auto text = ErrorText(-108);
        QVERIFY(text.has_value());
        QVERIFY(text->find("RESET :\r\r\t1.- Power off Unit.\r\t2.-") != std::string::npos);
        // More than 200 characters shows that the long text is not cut short.
        QVERIFY(text->size() > 200);
        QVERIFY(text->ends_with("\r\r (-108)"));
        const std::string readable = ReadableText(*text);
        QVERIFY(readable.find("RESET :\n\n\t1.- Power off Unit.\n\t2.-") != std::string::npos);
        QVERIFY(readable.ends_with("\n\n (-108)"));
        // A CR LF pair becomes one LF, not two line breaks.
        QCOMPARE(ReadableText("a\r\nb"), std::string("a\nb"));
    }

  private:
    // Filled by ShowError through SetErrorDisplay, and cleared by init before each test.
    RecordingDisplay display_;
};

QTEST_GUILESS_MAIN(ErrorTableTest)
#include "test_error_table.moc"
