/*
 * Shared helpers for the group tests: native-path and fixture helpers, a CR LF line joiner with
 * the program's banner lines, a folder tree for each test, and data rows of malformed file
 * contents. GroupDirs creates library and temp folders under its own QTemporaryDir and points
 * WorkDirectories at them. Each instance is therefore isolated from the others and removed when it
 * is destroyed.
 */
#pragma once

#include <QtTest>

#include "base/settings.h"
#include "support/file_bytes.h"

namespace korvex::test {

inline QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

inline QString Fixture(const QString& name) {
    // KORVEX_TEST_FIXTURES is a string literal, so the macro and "/" join into one literal at
    // compile time.
    return QStringLiteral(KORVEX_TEST_FIXTURES "/") + name;
}

// Lines joined with CR LF, the way every file of the program ends its lines.
inline QByteArray CrLfLines(const QList<QByteArray>& lines) {
    QByteArray text;
    for (const QByteArray& line : lines) {
        // Every line gets CR LF, including the last one.
        text += line + "\r\n";
    }
    return text;
}

inline const QList<QByteArray> kBanner = {
    "#=====================================", "KORVEX Vantage S:    PC REMOTE PROGRAM",
    "#====================================="};

// Each test gets its own library and temporary-files directory.
class GroupDirs {
  public:
    GroupDirs() {
        QDir root(root_.path());
        root.mkpath(QStringLiteral("library"));
        root.mkpath(QStringLiteral("temp"));
        dirs_.startDir = Native(root_.path());
        // Only startDir, channelPlanDir and tempDir are set; the other WorkDirectories fields keep
        // their defaults.
        dirs_.channelPlanDir = Native(root_.path() + QStringLiteral("/library"));
        dirs_.tempDir = Native(root_.path() + QStringLiteral("/temp"));
    }

    const WorkDirectories& Dirs() const { return dirs_; }

    QString Root(const QString& name) const { return Native(root_.path() + '/' + name); }
    QString Library(const QString& name) const { return Root(QStringLiteral("library/") + name); }
    QString Temp(const QString& name) const { return Root(QStringLiteral("temp/") + name); }

    bool AddLibraryPlan(const QString& fixture, const QString& name) const {
        // QFile::copy does not overwrite, so a second plan added under the same name returns
        // false.
        return QFile::copy(Fixture(fixture), Library(name));
    }

  private:
    QTemporaryDir root_;
    WorkDirectories dirs_;
};

// Files no technician meant as a group or a plan, for the no-crash checks.
inline void AddGarbageRows() {
    QTest::addColumn<QByteArray>("content");
    QByteArray binary;
    // Eight rounds of every byte value from 0 to 255 give 2048 bytes, including NUL and the
    // line-break bytes.
    for (int round = 0; round < 8; ++round) {
        for (int byte = 0; byte < 256; ++byte) {
            binary.append(static_cast<char>(byte));
        }
    }
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("binary") << binary;
    QTest::newRow("long line") << QByteArray(10000, 'x');
    // Long rows use 10000 repeated characters to stress the line and name handling.
    QTest::newRow("long names") << "[FILES]\n" + QByteArray(10000, 'a') + "\n[END]";
    QTest::newRow("long plan line")
        << "CHANNEL8(" + QByteArray(10000, ',') + ")\n[CHANNELS_OFFSET]\n";
    QTest::newRow("long channel line")
        << "CHANNEL8(A,PAL,FM,5.50,2,1)\n[CHANNELS_OFFSET]\n" + QByteArray(10000, ',');
    QTest::newRow("no sections") << QByteArray("a.c12\nb.c12\n");
    QTest::newRow("sections only") << QByteArray("[FILES][CHANNELS_[END]ORDERCHANNEL8");
    QTest::newRow("carriage returns") << QByteArray("\r\r[FILES]\r\ra.c12\r\r\r");
    // Twenty nines exceed the largest 64-bit signed value, about 9.22e18, so the count overflows
    // any ordinary integer parse.
    QTest::newRow("huge count") << QByteArray(
        "CHANNEL8(A,PAL,FM,5.50,99999999999999999999,1)\nORDER(1)\n[CHANNELS_OFFSET]\n1,a\n");
    QTest::newRow("negative count")
        << QByteArray("CHANNEL8(A,PAL,FM,5.50,-3,1)\nORDER(1)\n[CHANNELS_OFFSET]\n1,a\n");
}

}  // namespace korvex::test
