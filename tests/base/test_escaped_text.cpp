/*
 * Checks EscapedText, which turns arbitrary bytes into one printable line, and UnescapedText,
 * which turns such a line back into the same bytes, both in a round trip and on hand-typed text.
 */
#include <QtTest>
#include <string>

#include "base/escaped_text.h"

using korvex::EscapedText;
using korvex::UnescapedText;

// Lets std::string serve as a test-data column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(std::string)

class EscapedTextTest : public QObject {
    Q_OBJECT

  private slots:
    // One line of printable text, and back to the same bytes.
    void bytesAndTheirLine_data() {
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<std::string>("line");
        QTest::newRow("a command with its own CR")
            << std::string("*?GL000600\r") << std::string("*?GL000600\\r");
        QTest::newRow("tab and line feed") << std::string("A\tB\nC") << std::string("A\\tB\\nC");
        QTest::newRow("backslash") << std::string("A\\B") << std::string("A\\\\B");
        // Control and 8-bit bytes without a short escape become \x and two upper-case hex digits.
        QTest::newRow("escape sequence and 8-bit bytes")
            << std::string("\x1b[2J\x9b\xff") << std::string("\\x1B[2J\\x9B\\xFF");
        // The length argument keeps the zero byte; without it the literal would end after "A".
        QTest::newRow("zero byte") << std::string("A\0B", 3) << std::string("A\\x00B");
    }
    void bytesAndTheirLine() {
        QFETCH(std::string, bytes);
        QFETCH(std::string, line);
        QCOMPARE(EscapedText(bytes), line);
        QCOMPARE(UnescapedText(line), bytes);
    }

    // What a technician types into a replay file: a backslash that starts no escape stays.
    void handWrittenText_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<std::string>("bytes");
        QTest::newRow("unknown letter") << std::string("A\\qB") << std::string("A\\qB");
        QTest::newRow("\\x without two hex digits")
            << std::string("\\xZ1\\x4") << std::string("\\xZ1\\x4");
        // Lower-case digits are read even though EscapedText writes upper case.
        QTest::newRow("lower-case hex digits") << std::string("\\x1b") << std::string("\x1b");
        QTest::newRow("backslash at the end") << std::string("A\\") << std::string("A\\");
    }
    void handWrittenText() {
        QFETCH(std::string, text);
        QFETCH(std::string, bytes);
        QCOMPARE(UnescapedText(text), bytes);
    }
};

QTEST_GUILESS_MAIN(EscapedTextTest)
#include "test_escaped_text.moc"
