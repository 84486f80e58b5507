#include "base/text_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <string>

namespace korvex {
namespace {

// A device or a FIFO would be replaced by a regular file (as root even /dev/null), and a
// folder can never be a file.
bool NamesSomethingElse(const QString& path) {
    const QFileInfo existing(path);
    return existing.exists() && !existing.isFile();
}

// QSaveFile::commit does not notice a flush that fails on a full disk and would put a
// truncated file in place, so the buffered rest is flushed and checked first.
bool FlushAndCommit(QSaveFile& file, bool written) {
    const bool ok = written && file.flush();
    if (!ok) {
        file.cancelWriting();
    }
    return file.commit() && ok;
}

}  // namespace

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
    if (NamesSomethingElse(path)) {
        return false;
    }
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           FlushAndCommit(file, file.write(bytes) == bytes.size());
}

TextFileWriter::~TextFileWriter() = default;

bool TextFileWriter::Open(const QString& path, Mode mode) {
    if (NamesSomethingElse(path)) {
        file_.reset();
        return false;
    }
    if (mode == Mode::Atomic) {
        file_ = std::make_unique<QSaveFile>(path);
    } else {
        file_ = std::make_unique<QFile>(path);
    }
    failed_ = false;
    const QIODevice::OpenMode how =
        mode == Mode::Append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate;
    if (!file_->open(how)) {
        file_.reset();
        return false;
    }
    return true;
}

bool TextFileWriter::IsOpen() const {
    return file_ != nullptr;
}

void TextFileWriter::Write(std::string_view text) {
    if (!file_) {
        return;
    }
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\n') {
            out.push_back('\r');
        }
        out.push_back(c);
    }
    if (file_->write(out.data(), static_cast<qint64>(out.size())) !=
        static_cast<qint64>(out.size())) {
        failed_ = true;
    }
}

bool TextFileWriter::Commit() {
    if (!file_) {
        return false;
    }
    bool ok = false;
    if (auto* save = dynamic_cast<QSaveFile*>(file_.get())) {
        ok = FlushAndCommit(*save, !failed_);
    } else {
        ok = !failed_ && file_->flush();
        file_->close();
        ok = ok && file_->error() == QFileDevice::NoError;
    }
    file_.reset();
    return ok;
}

}  // namespace korvex
