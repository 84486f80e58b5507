#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace korvex::test {

// The whole file; empty when it cannot be read.
QByteArray ReadBytes(const QString& path);

// Replaces the file with `bytes`; false when it cannot be written in full, so a test whose
// setup failed says so instead of checking the wrong thing.
[[nodiscard]] bool WriteBytes(const QString& path, const QByteArray& bytes);

// The lines of a text file this program wrote, without their line ends; none when a line does
// not end with CR LF.
QList<QByteArray> ReadCrLfLines(const QString& path);

// A copy of `source` at `copy` with every `from` replaced by `to`; the copy's path, or an empty
// one when it cannot be made.
QString ChangedCopy(const QString& source, const QByteArray& from, const QByteArray& to,
                    const QString& copy);

}  // namespace korvex::test
