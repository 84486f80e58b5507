// The settings file as start-up reads it: any bytes must neither crash nor hang the reader.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "base/settings.h"
#include "base/settings_file.h"

using namespace korvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static QTemporaryDir scratch;
    const QString path = scratch.filePath("st.stg");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    Settings settings;
    (void)ReadSettingsFile(path, settings);
    return 0;
}
