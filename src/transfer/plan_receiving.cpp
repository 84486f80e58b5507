/*
 * Receives every plan the instrument stores into a folder. ReceiveInstrumentPlans reads the count,
 * then for each index reads the stored name and makes it free of the folder's files and earlier
 * names. It then hands the path to the caller's receiveOne and reports through the optional
 * callbacks. The first non-zero result stops the loop.
 */
#include "transfer/plan_receiving.h"

#include <algorithm>

#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_utils.h"
#include "transfer/plan_directory.h"

namespace korvex {
namespace {

bool IsTaken(const QString& folder, const std::string& name,
             const std::vector<std::string>& taken) {
    // The list covers names received in this run that may not be on disk under that name yet;
    // NameTaken covers files already there.
    return std::find(taken.begin(), taken.end(), name) != taken.end() ||
           NameTaken(JoinPath(folder, QString::fromStdString(name)));
}

void Tell(const std::function<void(const std::string&)>& observer, const std::string& name) {
    // Callbacks may be empty, so each one is tested before the call.
    if (observer) {
        observer(name);
    }
}

}  // namespace

std::string FreePlanFileName(const QString& folder, const std::string& fileName,
                             const std::vector<std::string>& taken) {
    if (!IsTaken(folder, fileName, taken)) {
        return fileName;
    }
    // The last dot splits stem from extension: a taken "plan0.c12" becomes "plan0-1.c12", and a
    // name without a dot gets "-1" at its end.
    const std::size_t dot = fileName.rfind('.');
    const std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : fileName.substr(dot);
    // The loop has no bound; it returns the first suffix that is free.
    for (int suffix = 1;; ++suffix) {
        const std::string candidate = stem + "-" + std::to_string(suffix) + extension;
        if (!IsTaken(folder, candidate, taken)) {
            return candidate;
        }
    }
}

ReceivedPlans ReceiveInstrumentPlans(CommandLink& link, const QString& folder,
                                     const PlanReceiving& steps) {
    ReceivedPlans received;
    const int count = ReadPlanCount(link);
    // Only a failed count stops here. A count of 0 fetches nothing but still reports countRead as
    // true.
    if (count == err::kCommunication) {
        received.result = count;
        received.countRead = false;
        return received;
    }
    if (steps.counted) {
        steps.counted(count);
    }
    // A non-zero result ends the loop, so the plans after the first failure are never asked for.
    for (int planIndex = 0; planIndex < count && received.result == 0; ++planIndex) {
        std::string storedName;
        // A name that could not be read ends the receive with the communication code.
        if (!ReadPlanFileName(link, planIndex, storedName)) {
            received.result = err::kCommunication;
            break;
        }
        const std::string name = FreePlanFileName(folder, storedName, received.fileNames);
        Tell(steps.receiving, name);
        received.result =
            steps.receiveOne(JoinPath(folder, QString::fromStdString(name)), planIndex);
        if (received.result == 0) {
            // Only plans that arrived are recorded and reserved in the taken list.
            received.fileNames.push_back(name);
            Tell(steps.added, name);
        }
        // Pending events are processed between plans, so callbacks and Cancel can act during a
        // long receive.
        ProcessPendingEvents();
    }
    return received;
}

}  // namespace korvex
