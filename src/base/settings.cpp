/*
 * Hands out the single process-wide Settings, created on first use.
 */
#include "base/settings.h"

namespace korvex {

Settings& CurrentSettings() {
    static Settings settings;
    return settings;
}

}  // namespace korvex
