/*
 * Tests the conversion of a logger file into a boxed print file of code page 437 bytes with CR LF
 * line ends. It covers the field splitting and trimming used to read rows, the box and cell lines
 * that are written, and whole prints made from fixture loggers. Whole-print tests go through
 * Convert, which writes print00.txt into a temporary folder and reads its lines back. Expected
 * lines come from CellsLine, so cell width and bars are defined in one place. After the nine title
 * and header lines, a table is a top border, a heading, a separator before each row, and a bottom
 * border.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "logger_fixtures.h"
#include "loggers/print_file.h"
#include "support/file_bytes.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// Code page 437 box bytes.
constexpr char kVertical = '\xB3';
constexpr char kHorizontal = '\xC4';

// A non-zero result gives no lines, so a failed conversion shows up as a wrong line count.
QList<QByteArray> Convert(const QTemporaryDir& dir, const QString& logger) {
    const QString print = dir.filePath("print00.txt");
    if (ConvertLoggerToPrintFile(logger, print) != 0) {
        return {};
    }
    return test::ReadCrLfLines(print);
}

// A heading or data line: each cell left-aligned in 10 characters between vertical bars.
QByteArray CellsLine(const QList<QByteArray>& cells) {
    QByteArray line(1, kVertical);
    for (const QByteArray& cell : cells) {
        // leftJustified with truncation both pads and cuts to 10, so each cell takes 11 bytes with
        // its bar, and 6 cells make a line of 67.
        line += cell.leftJustified(10, ' ', true) + kVertical;
    }
    return line;
}

// The table starts after the three lines of the title box and the six header lines.
constexpr int kTableStart = 9;

}  // namespace

class PrintFileTest : public QObject {
    Q_OBJECT

  private slots:
    // The splitter drops empty fields between commas but keeps a field of blanks as an empty
    // field, and trims blanks and the line end from each field.
    void trimsAndSplitsFields_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("fields");  // joined by "|"
        QTest::newRow("row") << QByteArray("     2,    C22,  <35,>1.2E-5\n")
                             << QByteArray("2|C22|<35|>1.2E-5");
        QTest::newRow("blank fields stay") << QByteArray("1,     ,  x") << QByteArray("1||x");
        QTest::newRow("consecutive commas count as one")
            << QByteArray(",,a,,b,") << QByteArray("a|b");
        QTest::newRow("empty line") << QByteArray("\n") << QByteArray();
        QTest::newRow("no comma") << QByteArray("  #=====  \n") << QByteArray("#=====");
    }
    void trimsAndSplitsFields() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, fields);
        std::vector<std::string> split;
        // The returned count must equal the number of fields written, which is checked below.
        const int count = SplitRowFields(text.toStdString(), split);
        QByteArrayList joined;
        for (const std::string& field : split) {
            joined << QByteArray::fromStdString(field);
        }
        QCOMPARE(joined.join('|'), fields);
        QCOMPARE(count, static_cast<int>(split.size()));
    }

    void trimField() {
        QCOMPARE(TrimField("  <35 \n"), std::string("<35"));
        QCOMPARE(TrimField("a\n\n"), std::string("a\n"));  // one line feed only
        QCOMPARE(TrimField(""), std::string());
    }

    void writesBoxLines_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("ends");  // left, junction, right
        QTest::addColumn<int>("width");
        // Widths are 11 per column plus the closing corner: 6 columns give 67 for type 2, 9 give
        // 100 for type 1, 12 give 133 for type 3 and 13 give 144 for type 4; the unknown type 0
        // gets the type 2 width.
        QTest::newRow("top, type 2")
            << int(BoxLine::TopBorder) << 2 << QByteArray("\xDA\xC2\xBF") << 67;
        QTest::newRow("separator, type 4")
            << int(BoxLine::Separator) << 4 << QByteArray("\xC3\xC5\xB4") << 144;
        QTest::newRow("bottom, type 1")
            << int(BoxLine::BottomBorder) << 1 << QByteArray("\xC0\xC1\xD9") << 100;
        QTest::newRow("top, type 3")
            << int(BoxLine::TopBorder) << 3 << QByteArray("\xDA\xC2\xBF") << 133;
        QTest::newRow("top, unknown type 0")
            << int(BoxLine::TopBorder) << 0 << QByteArray("\xDA\xC2\xBF") << 67;
    }
    void writesBoxLines() {
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(QByteArray, ends);
        QFETCH(int, width);
        QTemporaryDir dir;
        TextFileWriter out;
        QVERIFY(out.Open(dir.filePath("box.txt"), TextFileWriter::Mode::Direct));
        WriteBoxLine(static_cast<BoxLine>(kind), type, out);
        QVERIFY(out.Commit());
        const QByteArray line = test::ReadBytes(dir.filePath("box.txt"));
        // The two extra bytes are the CR LF after the box line.
        QCOMPARE(line.size(), width + 2);
        QVERIFY(line.endsWith("\r\n"));
        QCOMPARE(line.at(0), ends.at(0));
        QCOMPARE(line.at(width - 1), ends.at(2));
        // A junction falls on every 11th byte, the bar position between two 10-byte cells, and
        // every other inner byte is the horizontal rule.
        for (int at = 1; at < width - 1; ++at) {
            QCOMPARE(line.at(at), at % 11 == 0 ? ends.at(1) : kHorizontal);
        }
    }

    void cutsAndPadsCells() {
        QTemporaryDir dir;
        TextFileWriter out;
        QVERIFY(out.Open(dir.filePath("cells.txt"), TextFileWriter::Mode::Direct));
        // Type 2 has six columns, so the seventh cell is dropped; the first cell is trimmed and
        // cut to 10, and the line feed of the second is removed.
        WriteBoxLine(BoxLine::Cells, 2, out, {"  CHANNEL POWER", "<35\n", "a", "b", "c", "d", "e"});
        // A type with no columns writes nothing, so the file holds only the first line.
        WriteBoxLine(BoxLine::Cells, 9, out, {"no columns"});
        QVERIFY(out.Commit());
        QCOMPARE(test::ReadBytes(dir.filePath("cells.txt")),
                 CellsLine({"CHANNEL PO", "<35", "a", "b", "c", "d"}) + "\r\n");
    }

    void printsATypeFourLogger() {
        QTemporaryDir dir;
        const QList<QByteArray> lines = Convert(dir, Fixture("type4.log"));
        // Nine title and header lines, then the top border and heading, a separator and a line for
        // each of the three rows, and the bottom border: 18 lines.
        QCOMPARE(lines.size(), kTableStart + 2 + 2 * 3 + 1);
        // The title box is 32 characters wide inside its corners.
        QCOMPARE(lines[0], "\xDA" + QByteArray(32, kHorizontal) + "\xBF");
        QCOMPARE(lines[1], kVertical + QByteArray(" DATALOGGER 7  Roof A           ") + kVertical);
        QCOMPARE(lines[2], "\xC0" + QByteArray(32, kHorizontal) + "\xD9");
        QCOMPARE(lines[3], "LOGGER NUMBER=7     LOCATION=Roof A");
        QCOMPARE(lines[4], "DATE=24/12/2026     TIME=14:05:30");
        QCOMPARE(lines[5], "CHANNEL PLAN=EURO   CHANNEL NUMBER=3 ");
        QCOMPARE(lines[6], "UNITS=dBuV");
        QCOMPARE(lines[7], "THRESHOLD LEVEL=35");
        QCOMPARE(lines[8], "[MEASURES]");
        QCOMPARE(lines[kTableStart + 1],
                 CellsLine({"CHANNEL", "FREQUENCY", "BW", "OFFSET", "MOD", "SYSTEM", "S.R.",
                            "LEVEL", "V/A", "C/N", "CHAN.POWER", "MER", "BER"}));
        // The instrument's marks below and above, and the BER flags, print as received.
        QCOMPARE(lines[kTableStart + 3], CellsLine({"C21", "474.00", "8.00", "0.00", "QAM64",
                                                    "DVB-C", "6900", "", "", "", "<35", "", ""}));
        QCOMPARE(lines[kTableStart + 5],
                 CellsLine({"C22", "482.00", "8.00", "0.00", "QAM256", "DVB-C", "6875", "", "", "",
                            "62", ">38", "<0.0E-7"}));
        QCOMPARE(lines[kTableStart + 7],
                 CellsLine({"C23", "490.00", "8.00", "-0.02", "QAM64", "DVB-C", "6900", "", "", "",
                            ">120", "UL", ">1.2E-5"}));
        // Every table line, borders included, is 13 columns of 11 bytes plus one, which is 144.
        for (int at = kTableStart; at < lines.size(); ++at) {
            QCOMPARE(lines[at].size(), 144);
        }
    }

    // The same rows printed as each logger type reads them.
    void printsTheColumnsOfItsType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<QByteArray>>("secondRow");
        QTest::newRow("type 1") << 1 << QList<QByteArray>{"C22", "482.00", "8.00", "0.00", "",
                                                          "",    "",       "62",   ">38"};
        QTest::newRow("type 3") << 3 << QList<QByteArray>{"C22",    "482.00", "8.00", "0.00",
                                                          "QAM256", "DVB-C",  "6875", "",
                                                          "",       "",       "62",   ">38"};
        QTest::newRow("type 0 as type 2")
            << 0 << QList<QByteArray>{"C22", "482.00", "8.00", "0.00", "QAM256", ""};
    }
    // The fixture is copied with its type line changed, so the same rows are read under another
    // type's columns.
    void printsTheColumnsOfItsType() {
        QFETCH(int, type);
        QFETCH(QList<QByteArray>, secondRow);
        QTemporaryDir dir;
        const QString logger =
            ChangedFixture(dir, "LOGGER TYPE=4", "LOGGER TYPE=" + QByteArray::number(type));
        QVERIFY(!logger.isEmpty());
        const QList<QByteArray> lines = Convert(dir, logger);
        QCOMPARE(lines.size(), kTableStart + 2 + 2 * 3 + 1);
        QCOMPARE(lines[kTableStart + 5], CellsLine(secondRow));
        // The bottom border's width follows the column count; for example, 9 columns give 100.
        QCOMPARE(lines.last().size(), secondRow.size() * 11 + 1);
    }

    void printsATypeTwoLoggerWithLineFeeds() {
        QTemporaryDir dir;
        const QList<QByteArray> lines = Convert(dir, Fixture("type2.log"));
        // This fixture has two rows, so the print has 9 + 2 + 4 + 1 lines.
        QCOMPARE(lines.size(), kTableStart + 2 + 2 * 2 + 1);
        QCOMPARE(lines[1], kVertical + QByteArray(" DATALOGGER 3                   ") + kVertical);
        QCOMPARE(lines[7], "THRESHOLD LEVEL=OFF");
        QCOMPARE(lines[kTableStart + 1],
                 CellsLine({"CHANNEL", "FREQUENCY", "BW", "OFFSET", "LEVEL", "CHAN.POWER"}));
        // A level field of two blanks and "<35".
        QCOMPARE(lines[kTableStart + 3], CellsLine({"E05", "175.25", "7.00", "0.00", "<35", ""}));
        QCOMPARE(lines[kTableStart + 5], CellsLine({"S10", "168.00", "8.00", "0.00", "", "-51"}));
        for (int at = kTableStart; at < lines.size(); ++at) {
            // Type 2 table lines are 6 columns wide, which is 67 bytes.
            QCOMPARE(lines[at].size(), 67);
        }
    }

    void damagedRowsPrintAsEmptyCells() {
        QTemporaryDir dir;
        const QList<QByteArray> lines = Convert(dir, Fixture("damaged.log"));
        // Each of the four rows, however damaged, still gets a separator and a cell line.
        QCOMPARE(lines.size(), kTableStart + 2 + 2 * 4 + 1);
        // "7b" is no logger number; the location is cut to fit the box.
        QCOMPARE(lines[1], kVertical + QByteArray(" DATALOGGER 0  A location much  ") + kVertical);
        QCOMPARE(lines[3],
                 "LOGGER NUMBER=0     LOCATION=A location much longer than thirty characters");
        // The damaged fixture has twelve columns, so an unreadable row prints as twelve empty
        // cells.
        const QList<QByteArray> empty(12);
        QCOMPARE(lines[kTableStart + 3], CellsLine({"C21", "474.00", "", "", "", "", "", "", "", "",
                                                    "", ""}));  // fewer fields
        QCOMPARE(lines[kTableStart + 5], CellsLine(empty));     // an empty line
        QCOMPARE(lines[kTableStart + 7], CellsLine(empty));     // no comma
        QCOMPARE(lines[kTableStart + 9], CellsLine({"C22", "482.00", "8.00", "0.00", "QAM64",
                                                    "DVB-C", "6900", "", "", "", "-2", ">38"}));
        // The table still ends with its bottom border after the damaged rows.
        QCOMPARE(lines.last().at(0), '\xC0');
    }

    // A typed location names no other key.
    void locationTextIsOnlyTheLocation() {
        QTemporaryDir dir;
        const QString logger =
            ChangedFixture(dir, "LOCATION=Roof A", "LOCATION=LOGGER NUMBER 9 TIME");
        QVERIFY(!logger.isEmpty());
        const QList<QByteArray> lines = Convert(dir, logger);
        QCOMPARE(lines.size(), kTableStart + 2 + 2 * 3 + 1);
        QCOMPARE(lines[1], kVertical + QByteArray(" DATALOGGER 7  LOGGER NUMBER 9  ") + kVertical);
        QCOMPARE(lines[3], "LOGGER NUMBER=7     LOCATION=LOGGER NUMBER 9 TIME");
        QCOMPARE(lines[4], "DATE=24/12/2026     TIME=14:05:30");
    }

    void loggerWithoutColumnTitlesPrintsAnEmptyTable() {
        QTemporaryDir dir;
        const QList<QByteArray> lines = Convert(dir, Fixture("no_titles.log"));
        // With no column titles, the table is only its top border, one line and its bottom border.
        QCOMPARE(lines.size(), kTableStart + 3);
        QCOMPARE(lines[kTableStart].at(0), '\xDA');
        QCOMPARE(lines[kTableStart + 2].at(0), '\xC0');
        QCOMPARE(lines[5], "CHANNEL PLAN=EURO   CHANNEL NUMBER=3 ");
    }

    void typeAboveFourPrintsNoTable() {
        QTemporaryDir dir;
        const QString logger = ChangedFixture(dir, "LOGGER TYPE=4", "LOGGER TYPE=5");
        QVERIFY(!logger.isEmpty());
        const QList<QByteArray> lines = Convert(dir, logger);
        // Above type 4 nothing follows the header lines, so the print ends with the [MEASURES]
        // line.
        QCOMPARE(lines.size(), kTableStart);
        QCOMPARE(lines.last(), "[MEASURES]");
    }

    void filesThatCannotBeOpened() {
        QTemporaryDir dir;
        const QString print = dir.filePath("print.txt");
        QCOMPARE(ConvertLoggerToPrintFile(dir.filePath("missing.log"), print), -1);
        // A failed input leaves no print file behind.
        QVERIFY(!QFile::exists(print));
        // A print path in a missing folder, or one that names a folder, also fails to open and
        // returns -1.
        QCOMPARE(ConvertLoggerToPrintFile(Fixture("type4.log"), dir.filePath("no/print.txt")), -1);
        QCOMPARE(ConvertLoggerToPrintFile(Fixture("type4.log"), dir.path()), -1);
    }
};

QTEST_GUILESS_MAIN(PrintFileTest)
#include "test_print_file.moc"
