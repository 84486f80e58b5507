#pragma once

#include <memory>
#include <string_view>

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace korvex {

// Writes `bytes` as the whole file at `path` (a picture, a PDF): the file appears whole, or the
// previous one stays untouched and the result is false, as with an atomic TextFileWriter.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);

// Writes a text file with CR LF line ends on every platform, so files move between Windows
// and Linux machines unchanged.
class TextFileWriter {
  public:
    enum class Mode {
        Atomic,  // the file appears whole at Commit, or the previous file stays untouched
        Direct,  // written as it goes: what was written stays even if the writer stops
        Append,  // as Direct, after what the file holds already
    };

    TextFileWriter() = default;
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // False, and nothing touched, when `path` names something other than a regular file (a
    // folder, a device, a FIFO) or the file cannot be opened for writing.
    bool Open(const QString& path, Mode mode);
    bool IsOpen() const;
    // Each "\n" is written as CR LF.
    void Write(std::string_view text);
    // Finishes the file; false when anything failed to reach the disk. An atomic file that is
    // not committed is discarded.
    bool Commit();

  private:
    std::unique_ptr<QFileDevice> file_;
    bool failed_ = false;
};

}  // namespace korvex
