#pragma once

#include <QString>

#include "base/settings.h"

namespace korvex {

class CommandLink;

// Runs one transfer the way the transfer window does, with a progress line on standard error
// (the second bar too while every logger is received) and Ctrl+C as its Cancel button
// (ignored where the kind ignores Cancel). The link's messages are held while it runs and
// shown afterwards, each once, then the transfer's own code, and for a send or an upgrade cut
// part way what the instrument was left in and what to do. `text` is the transfer's file;
// for kind 41 the folder the loggers' files go into. `deleteChannels` is the upgrade's
// "Delete Channels Plan" choice.
struct CliTransferResult {
    int code = 0;             // the transfer's result: 0 on success
    int loggersReceived = 0;  // kinds 40 and 41: the loggers received whole
};
CliTransferResult RunCliTransfer(CommandLink& link, const WorkDirectories& dirs, int kind,
                                 const QString& text, int value = 0, bool deleteChannels = false);

}  // namespace korvex
