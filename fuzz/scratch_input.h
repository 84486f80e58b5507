#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace korvex::fuzz {

// A path in a scratch folder that lives as long as the fuzzer.
inline QString ScratchPath(const QString& name) {
    static QTemporaryDir scratch;
    return scratch.filePath(name);
}

// The input as the scratch file `name`, for the parsers that read files; an empty path when it
// cannot be written whole.
inline QString InputFile(const QString& name, const uint8_t* data, std::size_t size) {
    const QString path = ScratchPath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return {};
    }
    const auto length = static_cast<qint64>(size);
    return file.write(reinterpret_cast<const char*>(data), length) == length ? path : QString();
}

}  // namespace korvex::fuzz
