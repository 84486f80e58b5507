#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "support/file_bytes.h"

namespace korvex::test {

// A logger file of the fixtures folder.
inline QString Fixture(const QString& name) {
    return QStringLiteral(KORVEX_TEST_FIXTURES "/") + name;
}

// The type 4 fixture with `from` replaced by `to`, as a file in `dir`; an empty path when it
// cannot be made.
inline QString ChangedFixture(const QTemporaryDir& dir, const QByteArray& from,
                              const QByteArray& to) {
    return ChangedCopy(Fixture("type4.log"), from, to, dir.filePath("changed.log"));
}

}  // namespace korvex::test
