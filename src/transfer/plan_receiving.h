#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QString>

namespace korvex {

class CommandLink;

// What the group editor and the command-line tool see of a receive of every stored plan.
struct PlanReceiving {
    // Receives plan `planIndex` into `path` (the transfer of kind 43, in a window or not);
    // 0 when the whole plan arrived, else its code.
    std::function<int(const QString& path, int planIndex)> receiveOne;
    // Told how many plans the instrument holds, once it said so; may be empty.
    std::function<void(int count)> counted;
    // Told the file name before a plan is fetched and after it arrived; either may be empty.
    std::function<void(const std::string& fileName)> receiving;
    std::function<void(const std::string& fileName)> added;
};

// The outcome: the files received in instrument order (names only, inside the folder), the
// flow's result (0, or the first failure's code), and whether the plan count could be read.
struct ReceivedPlans {
    std::vector<std::string> fileNames;
    int result = 0;
    bool countRead = true;
};

// Asks how many plans the instrument holds, then fetches each one under its stored name into
// `folder`, stopping at the first failure. A name that is taken (by a file already there or by
// a plan received before it) gets the first free "name-1.c12", "name-2.c12"..., so nothing
// received overwrites anything. A failed count gives -96 and fetches nothing.
ReceivedPlans ReceiveInstrumentPlans(CommandLink& link, const QString& folder,
                                     const PlanReceiving& steps);

// `fileName` when no file of that name is in `folder` and it is not in `taken`, else the
// first free name with "-1", "-2"... before its extension.
std::string FreePlanFileName(const QString& folder, const std::string& fileName,
                             const std::vector<std::string>& taken);

}  // namespace korvex
