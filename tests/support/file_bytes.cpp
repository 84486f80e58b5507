/*
 * Reads, writes and edits whole test files. The write reports a short or failed write, and the
 * line reader accepts only files whose every line ends in CR LF.
 */
#include "support/file_bytes.h"

#include <QFile>

namespace korvex::test {

// A file that cannot be opened and an empty file both give an empty array.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The flush is checked as well, so an error that only surfaces on flushing is still reported.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

QList<QByteArray> ReadCrLfLines(const QString& path) {
    QByteArray bytes = ReadBytes(path);
    // Rejects a missing final CR LF and any bare LF. For "a\r\nb\r\n": LFs become "a\nb\n", the
    // chop gives "a\nb", the split gives a and b.
    if (!bytes.endsWith("\r\n") || bytes.count('\n') != bytes.count("\r\n")) {
        return {};
    }
    bytes.replace("\r\n", "\n");
    bytes.chop(1);
    return bytes.split('\n');
}

QString ChangedCopy(const QString& source, const QByteArray& from, const QByteArray& to,
                    const QString& copy) {
    return WriteBytes(copy, ReadBytes(source).replace(from, to)) ? copy : QString();
}

}  // namespace korvex::test
