/*
 * Receives the simulated instrument's demo loggers in every form the transfer driver offers, and
 * checks that the forms agree. The one-file-per-logger receive is the reference. The one-file
 * receive must equal those files joined, with the device line changed, and its CSV export must
 * hold the same rows per logger. A single-logger receive must match its per-file copy. Each test
 * gets a fresh temporary folder, instrument and seams.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>
#include <string>

#include "base/clock.h"
#include "base/file_utils.h"
#include "link/instrument.h"
#include "loggers/csv_export.h"
#include "support/cabled_instrument.h"
#include "support/file_bytes.h"
#include "support/installed_seams.h"
#include "support/recording_context.h"
#include "support/recording_display.h"
#include "transfer/transfer_driver.h"
#include "transfer/transfer_kind.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// The fields of a row of each logger type.
int RowFields(int loggerType) {
    // Type 2 rows have 10 fields, type 3 rows 13, and any other type 14.
    return loggerType == 2 ? 10 : loggerType == 3 ? 13 : 14;
}

}  // namespace

// The logger receives against the simulated instrument with its demo loggers.
class LoggerRoundTripTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // Installed without prompts, so any question is declined.
        seams_.emplace(clock_, display_);
        root_ = std::make_unique<QTemporaryDir>();
        rig_ = std::make_unique<CabledInstrument>();
        QVERIFY(rig_->instrument.Hid().FindDevice());
        dirs_.startDir = QDir::toNativeSeparators(root_->path());
        dirs_.tempDir = JoinPath(dirs_.startDir, "temp");
        QVERIFY(QDir().mkpath(dirs_.tempDir));
    }

    void cleanup() {
        rig_.reset();
        seams_.reset();
    }

    // Every stored logger of the index is received whole, in every form, with the same rows.
    void everyLoggerInEveryForm() {
        const QString index = JoinPath(dirs_.tempDir, "logger.tlg");
        QCOMPARE(Run(kReceiveLoggerIndex, index, 0), 0);
        // Skips the index's first four lines and takes the next 55, one *GL line per slot, each
        // ending in CR.
        const QList<QByteArray> entries = ReadBytes(index).split('\n').mid(4, 55);
        QCOMPARE(entries.size(), 55);
        QStringList stored;
        for (int n = 0; n < 55; ++n) {
            QVERIFY(entries[n].startsWith("*GL") && entries[n].endsWith('\r'));
            // Slot n counts as stored when the two characters at column 9 are not "00"; its
            // expected file is then tempNN.log.
            if (entries[n].mid(9, 2) != "00") {
                stored << QString::asprintf("temp%02d.log", n);
            }
        }
        QVERIFY(stored.size() > 3);

        QCOMPARE(Run(kReceiveAllLoggersPerFile, QString(), kReceiveAllLoggersPerFile), 0);
        QStringList files = QDir(dirs_.tempDir).entryList({"temp*.log"}, QDir::Files);
        // Both lists hold zero-padded names, so one file per stored slot compares in the same
        // order.
        QCOMPARE(files, stored);
        QByteArray perFile;
        int rows = 0;
        QMap<QByteArray, int> rowsPerLogger;
        for (const QString& name : files) {
            const QByteArray file = ReadBytes(JoinPath(dirs_.tempDir, name));
            const int loggerRows = CheckRows(file);
            if (loggerRows > 0) {
                // A logger with no rows is left out, since it can give no CSV row. The key drops
                // the leading zero ("05" becomes "5") to match the CSV's first column.
                rowsPerLogger[QByteArray::number(name.mid(4, 2).toInt())] = loggerRows;
            }
            rows += loggerRows;
            perFile += file;
        }
        QVERIFY(rows > 0);

        const QString all = JoinPath(dirs_.tempDir, "all.log");
        QCOMPARE(Run(kReceiveAllLoggersOneFile, all, kReceiveAllLoggersOneFile), 0);
        // The one-file receive must equal the per-file contents joined in name order, differing
        // only in the device line.
        QCOMPARE(ReadBytes(all),
                 QByteArray(perFile).replace("DEVICE=KORVEX-10 SE", "DEVICE=MULTIPLE LOGGER FILE"));
        // Its CSV table: each logger's rows under its own number, though most loggers hold
        // fewer rows than their plans have channels.
        const QString csv = JoinPath(dirs_.tempDir, "all.csv");
        QCOMPARE(ExportLoggerCsv(all, csv), 0);
        const QList<QByteArray> table = ReadCrLfLines(csv);
        QMap<QByteArray, int> csvRows;
        for (const QByteArray& line : table.mid(1)) {
            // Rows after the title line are counted by the text before their first comma, and
            // every field is checked against its column title.
            ++csvRows[line.left(line.indexOf(','))];
            QVERIFY2(OnlyNumbersAndMarks(table.front().split(','), line.split(',')), line);
        }
        QCOMPARE(csvRows, rowsPerLogger);

        const int first = stored.first().mid(4, 2).toInt();
        const QString one = JoinPath(dirs_.tempDir, "one.log");
        QCOMPARE(Run(kReceiveLogger, one, first), 0);
        // The single receive differs from its per-file copy only in the device name.
        QCOMPARE(ReadBytes(one), ReadBytes(JoinPath(dirs_.tempDir, stored.first()))
                                     .replace("DEVICE=KORVEX-10 SE", "DEVICE=KORVEX-12"));
        // No receive may have shown an error message.
        QVERIFY(display_.shown.empty());
    }

  private:
    // Runs one transfer kind with its path and value in a fresh context and driver, and returns
    // the result after one Tick.
    int Run(int kind, const QString& path, int value) {
        RecordingContext context;
        TransferDriver driver(context, rig_->instrument.Commands(), dirs_);
        driver.StartWithValue(kind, path, value);
        driver.Tick();
        return driver.TransferResult();
    }

    // A spreadsheet reads the table's value columns as numbers; the mark columns hold only the
    // instrument's marks. (The demo loggers have no comma in any field.)
    static bool OnlyNumbersAndMarks(const QList<QByteArray>& titles, const QList<QByteArray>& row) {
        static const QList<QByteArray> kTextColumns = {"LOCATION", "DATE",       "TIME",  "UNITS",
                                                       "CHANNEL",  "MODULATION", "SYSTEM"};
        static const QList<QByteArray> kMarks = {"", "<", ">", "UL"};
        // A row with more or fewer fields than titles fails, which also catches a stray comma.
        if (row.size() != titles.size()) {
            return false;
        }
        for (qsizetype i = 0; i < row.size(); ++i) {
            bool number = row[i].isEmpty();
            if (!number) {
                row[i].toDouble(&number);
            }
            // Mark columns take only the listed marks, the empty one included; text columns take
            // anything.
            const bool fits = titles[i].endsWith(" MARK")
                                  ? kMarks.contains(row[i])
                                  : kTextColumns.contains(titles[i]) || number;
            if (!fits) {
                return false;
            }
        }
        return true;
    }

    // Checks that every row of a logger file has its type's fields; the number of rows.
    static int CheckRows(const QByteArray& file) {
        const QList<QByteArray> lines = file.split('\n');
        int type = 0;
        int rows = 0;
        bool inRows = false;
        for (const QByteArray& line : lines) {
            // The LOGGER TYPE line sets the width that every later row must have.
            if (line.startsWith("LOGGER TYPE=")) {
                type = line.mid(12).trimmed().toInt();
            } else if (inRows && !line.isEmpty()) {
                // Every row must end in CR, the line's CR LF ending left over after the split on
                // LF.
                if (line.split(',').size() != RowFields(type) || !line.endsWith('\r')) {
                    qWarning() << "row" << line;
                    return -1000;
                }
                ++rows;
            }
            // Set after the checks, so the NUMBER,CHANNEL,FREQUENCY header line is not counted and
            // every non-empty line after it is a row.
            inRows = inRows || line.startsWith("NUMBER,CHANNEL,FREQUENCY");
        }
        return rows;
    }

    VirtualClock clock_;
    RecordingDisplay display_;
    std::optional<InstalledSeams> seams_;
    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<CabledInstrument> rig_;
    WorkDirectories dirs_;
};

QTEST_GUILESS_MAIN(LoggerRoundTripTest)
#include "test_logger_round_trip.moc"
