/*
 * Builds the one-line success texts shared by the windows and the command-line tool: each function
 * splices its numbers and paths into a fixed English sentence and returns it as UTF-8. Counts go
 * through CountOf so the noun agrees with the number, and paths go through Shown so they appear
 * with the platform's separators whatever form the caller held them in.
 */
#include "base/outcome_text.h"

#include <QDir>

namespace korvex {
namespace {

// Converts to native separators before UTF-8, so "C:/data/a.c12" reads "C:\data\a.c12" on Windows
// and stays as it is elsewhere.
std::string Shown(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

}  // namespace

// Only exactly 1 takes the bare noun: 0 gives "0 plans", 1 gives "1 plan", 2 gives "2 plans"; the
// plural is always a plain "s".
std::string CountOf(int count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string PlansProgrammedText(int plans) {
    return CountOf(plans, "plan") + " programmed into the instrument";
}

std::string PlansReceivedText(int plans, const std::string& where) {
    return CountOf(plans, "plan") + " received into " + where;
}

std::string LoaderSentText() {
    return "Loader sent to the instrument";
}

std::string FirmwareInstalledText(const std::string& version) {
    return "Firmware " + version + " installed";
}

// Day first, then month and four-digit year, then a 24-hour time with seconds.
std::string ClockSetText(const QDateTime& when) {
    return "Instrument clock set to " +
           when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toStdString();
}

std::string IndexReceivedText(int loggers) {
    return "Logger index received: " + CountOf(loggers, "logger") + " stored";
}

std::string LoggerReceivedText(int logger, const QString& path) {
    return "Logger " + std::to_string(logger) + " received into " + Shown(path);
}

std::string LoggersSavedText(int loggers, const QString& folder) {
    return CountOf(loggers, "logger") + " saved in " + Shown(folder);
}

std::string LoggersPrintedText(int loggers) {
    return CountOf(loggers, "logger") + " printed";
}

std::string SavedText(const QString& path) {
    return "Saved to " + Shown(path);
}

std::string ExportedText(const QString& path) {
    return "Exported to " + Shown(path);
}

std::string IndexReceivedIntoText(int loggers, const QString& path) {
    return "Logger index received into " + Shown(path) + ": " + CountOf(loggers, "logger") +
           " stored";
}

std::string PrintFileWrittenText(const QString& path) {
    return "Print file written to " + Shown(path);
}

std::string GroupImageWrittenText(int plans, const QString& path) {
    return "Image of " + CountOf(plans, "plan") + " written to " + Shown(path);
}

std::string PlanCheckedText(const QString& path) {
    return "No faults found in " + Shown(path);
}

std::string OpenedText(const QString& path) {
    return "Opened " + Shown(path);
}

std::string DeletedText(const QString& path) {
    return "Deleted " + Shown(path);
}

std::string AddedText(const QString& path) {
    return "Added " + Shown(path);
}

}  // namespace korvex
