#pragma once

#include <QString>

#include "base/settings.h"
#include "transfer/transfer_context.h"

namespace korvex {

class CommandLink;

// Kind 273: replaces the instrument's main program with the firmware file `firmwarePath`.
// The loader and the firmware file are checked before anything is sent (-13, -15, -153). Then:
// service access, the upgrade mark, the restart into the boot program (2 s); the loader
// (after 4 s) and "*RU" (5 s); the erase of the program sectors, the plan sector first when
// `deleteChannels`; the firmware, from its segment-9000 record on unless `deleteChannels`;
// "*IN1" (5 s); and the marks cleared (-96 when that fails). Cancel acts only while the loader
// or the firmware streams ("*RS", -98). The first failure skips every later step.
int UpgradeFirmware(TransferContext& context, CommandLink& link, const WorkDirectories& dirs,
                    const QString& firmwarePath, bool deleteChannels);

}  // namespace korvex
