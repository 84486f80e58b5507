#pragma once

#include <QByteArray>
#include <QString>

namespace korvex::test {

// The whole file; empty when it cannot be read.
QByteArray ReadBytes(const QString& path);

// Replaces the file with `bytes`; false when it cannot be written in full, so a test whose
// setup failed says so instead of checking the wrong thing.
[[nodiscard]] bool WriteBytes(const QString& path, const QByteArray& bytes);

}  // namespace korvex::test
