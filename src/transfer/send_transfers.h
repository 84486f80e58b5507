#pragma once

#include <QString>

#include "base/settings.h"
#include "transfer/transfer_context.h"

namespace korvex {

class CommandLink;

// How StreamFile sends each line: "*HX" + line (the loader), "*FL" + line (firmware), or the
// line as it stands (a plan-group image, whose lines are "*FL:" commands already).
enum StreamMode { kStreamLoader = 0, kStreamFirmware = 1, kStreamImage = 2 };

// Line-count estimates for the progress bar: hexadecimal files (44 bytes a line) and image
// files (47 bytes a line).
enum EstimateKind { kEstimateLoader = 12, kEstimateImage = 13, kEstimateFirmware = 14 };

// What EraseSectors erases: the plan sector, or the program sectors.
enum EraseMode { kErasePlanSector = 5, kEraseProgramSectors = 8 };

// The loader file: "loaderF.hex" in the start directory.
QString LoaderPath(const WorkDirectories& dirs);

// The file's size divided by the kind's bytes per line, plus one.
int EstimateLines(const QString& path, int kind);

// 0 when every line of the file is a well-formed Intel HEX record (for mode 2 after its "*FL"
// prefix) with a correct checksum, at most 80 characters, whose command fits one report
// whole, and the file ends with an end-of-file record; -153 otherwise. The file's own code
// (-13, -14, -15 by mode) when it cannot be read.
int CheckStreamFile(const QString& path, int mode);

// CheckStreamFile for a firmware file; with `deleteChannels` clear the file must also hold the
// segment-9000 record ("*FL:0200000290006C"), from which on its records are sent: -153 when it
// does not, as an upgrade would then erase the program and send nothing in its place.
int CheckFirmwareFile(const QString& path, bool deleteChannels);

// Checks the file (CheckStreamFile: its code when it fails, nothing sent), then sends it line by
// line (the command is the line without its line end), stepping the bar. A line that is not
// written, not answered, or answered with status 0 or 2 ends it with -96; Cancel where it resets
// the instrument (ResetRequested) sends "*RS" and ends it with -98. Returns the context's code.
// A firmware file (mode 1) with `deleteChannels` clear is sent from its segment-9000 record on:
// the lines before it (the plan sector's) are left out, neither sent nor counted.
int StreamFile(TransferContext& context, CommandLink& link, const QString& path, int mode,
               bool deleteChannels = false);

// Erases sector 0 (mode 5) or the program sectors (mode 8; sector 0 first when
// `withPlanSector`), each in up to five attempts (an attempt fails when it is not written, not
// answered, or answered with status 0 or 2); -96 after five failures.
int EraseSectors(TransferContext& context, CommandLink& link, int mode, bool withPlanSector);

// Kind 120: the loader alone, then "*RU" and 4 s. Cancel stops the loader where it is.
int SendLoader(TransferContext& context, CommandLink& link, const WorkDirectories& dirs);

// Kinds 116 (main program), 117 (boot program), 118 (loader): the plan-group image `imagePath`.
// The loader (116, 117) and the image are checked before anything is sent. 116 marks the
// programming and restarts into the boot program; 116 and 117 load the loader; 117 and 118 go
// on only when the mark says a plan group was being programmed (-95 after a restart
// otherwise, -96 when the mark is not answered); then sector 0 is erased, the image streamed, the
// main program started and the mark cleared. The first failure skips every later step.
int SendGroup(TransferContext& context, CommandLink& link, const WorkDirectories& dirs,
              const QString& imagePath, int kind);

}  // namespace korvex
