// The settings file as start-up reads it: any bytes must neither crash nor hang the reader.
#include <QDir>
#include <cstddef>
#include <cstdint>

#include "base/settings.h"
#include "base/settings_file.h"
#include "scratch_input.h"

using namespace korvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QString path = fuzz::InputFile("st.stg", data, size);
    if (path.isEmpty()) {
        return 0;
    }
    Settings settings;
    (void)ReadSettingsFile(path, settings);
    return 0;
}
