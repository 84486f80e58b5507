// korvex12-cli: the command-line front end over the same core as the program. It never opens a
// window: every message goes to standard error.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "base/settings.h"
#include "base/show_error.h"
#include "cli/cli_commands.h"
#include "cli/cli_display.h"
#include "cli/outcome_line.h"
#include "link/instrument.h"
#include "loggers/index_entry.h"
#include "simulator/simulation.h"

namespace {

// The text printed whenever main or a command helper rejects the shape of the command line.
constexpr char kUsage[] =
    "usage: korvex12-cli [--simulate[=DIR]] identify\n"
    "       korvex12-cli [--simulate[=DIR]] set-clock\n"
    "       korvex12-cli explain CODE\n"
    "       korvex12-cli [--simulate[=DIR]] group-image GROUP.t12 OUT [--library DIR]\n"
    "       korvex12-cli check-plan FILE.c12\n"
    "       korvex12-cli [--simulate[=DIR]] send-group GROUP.t12 [--library DIR] [--yes]\n"
    "       korvex12-cli [--simulate[=DIR]] receive-plans OUTDIR\n"
    "       korvex12-cli [--simulate[=DIR]] upgrade FILE.kv12 [--delete-channels] [--yes]\n"
    "       korvex12-cli [--simulate[=DIR]] send-loader\n"
    "       korvex12-cli [--simulate[=DIR]] list-upgrades [DIR]\n"
    "       korvex12-cli print-file LOGGER.log OUT.txt\n"
    "       korvex12-cli export-csv LOGGER.log OUT.csv\n"
    "       korvex12-cli export-pdf LOGGER.log OUT.pdf\n"
    "       korvex12-cli [--simulate[=DIR]] loggers\n"
    "       korvex12-cli [--simulate[=DIR]] receive-index OUT\n"
    "       korvex12-cli [--simulate[=DIR]] receive-logger N OUT   (N from 0 to 54)\n"
    "       korvex12-cli [--simulate[=DIR]] receive-all (--one-file [OUT] | --dir DIR)\n";

// Exit code 2 marks a usage error, apart from the 1 that commands return when they fail. Callers
// return this value straight away, so no settings are loaded and no instrument is opened.
int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// The settings a command runs with (plan library, loader, work folders): the demo workspace's
// with --simulate, the technician's own otherwise.
korvex::WorkDirectories CommandDirectories(const QStringList& options) {
    // The options are the --simulate words, resolved against the executable's folder. The settings
    // must be loaded first, because CurrentSettings only returns what this call left behind.
    korvex::LoadSettingsFromArguments(options, QCoreApplication::applicationDirPath());
    return korvex::CurrentSettings();
}

// Runs `command` with the instrument (real or simulated) and closes it afterwards.
template <typename Command>
int WithInstrument(const QStringList& options, Command command) {
    // The port comes from the options, so --simulate picks the simulated instrument.
    korvex::Instrument instrument(korvex::PortFromArguments(options));
    const int result = command(instrument);
    // The HID link is closed after the command has produced its result, whether that result is
    // success or failure.
    instrument.Hid().CloseHid();
    return result;
}

int RunInstrumentCommand(const QString& command, const QStringList& options) {
    // Without --simulate, identify and set-clock run without loading any settings.
    if (korvex::SimulationDirectoryFromArguments(options)) {
        // A simulated run works in its demo workspace from its first command on.
        korvex::LoadSettingsFromArguments(options, QCoreApplication::applicationDirPath());
    }
    return WithInstrument(options, [&](korvex::Instrument& instrument) {
        // Any command but "identify" runs set-clock; main passes only these two.
        return command == "identify" ? korvex::RunIdentify(instrument)
                                     : korvex::RunSetClock(instrument);
    });
}

// Removes "--library DIR" from the words into `library`; false when DIR is missing.
bool TakeLibraryOption(QStringList& words, QString& library) {
    // Only the first "--library" is taken. A second one stays among the words, so the caller's
    // word count no longer fits and usage is shown.
    const qsizetype option = words.indexOf("--library");
    if (option < 0) {
        // An absent option is no error: `library` stays as it was, empty at every caller.
        return true;
    }
    // A "--library" that is the last word has no DIR. Example: {"g.t12", "out", "--library"} gives
    // false.
    if (option + 1 >= words.size()) {
        return false;
    }
    library = words.at(option + 1);
    // Example: {"g.t12", "--library", "lib", "out"} leaves {"g.t12", "out"}, with library "lib".
    words.remove(option, 2);
    return true;
}

int RunGroupImageCommand(QStringList words, const QStringList& options) {
    QString library;
    // After the option is removed, exactly GROUP and OUT must remain.
    if (!TakeLibraryOption(words, library) || words.size() != 2) {
        return Usage();
    }
    if (library.isEmpty()) {
        // Only then does this command need the settings: the default plan library.
        library = CommandDirectories(options).channelPlanDir;
    }
    return korvex::RunGroupImage(words.at(0), words.at(1), library);
}

int RunSendGroupCommand(QStringList words, const QStringList& options) {
    QString library;
    // "--yes" may stand anywhere and may be repeated; every copy is removed before the count
    // check.
    const bool confirmed = words.removeAll("--yes") > 0;
    if (!TakeLibraryOption(words, library) || words.size() != 1) {
        return Usage();
    }
    // The settings are loaded even when --library is given, because the transfer needs the other
    // work folders too.
    korvex::WorkDirectories dirs = CommandDirectories(options);
    if (!library.isEmpty()) {
        // A given library replaces only the plan folder of the loaded settings.
        dirs.channelPlanDir = QDir::toNativeSeparators(library);
    }
    return WithInstrument(options, [&](korvex::Instrument& instrument) {
        return korvex::RunSendGroup(instrument, dirs, words.at(0), confirmed);
    });
}

int RunReceivePlansCommand(const QString& folder, const QStringList& options) {
    const korvex::WorkDirectories dirs = CommandDirectories(options);
    return WithInstrument(options, [&](korvex::Instrument& instrument) {
        return korvex::RunReceivePlans(instrument, dirs, folder);
    });
}

int RunUpgradeCommand(QStringList words, const QStringList& options) {
    // Both flags are removed wherever they stand, so "upgrade --yes F.kv12" and "upgrade F.kv12
    // --yes" parse the same.
    const bool confirmed = words.removeAll("--yes") > 0;
    const bool deleteChannels = words.removeAll("--delete-channels") > 0;
    if (words.size() != 1) {
        return Usage();
    }
    const korvex::WorkDirectories dirs = CommandDirectories(options);
    return WithInstrument(options, [&](korvex::Instrument& instrument) {
        return korvex::RunUpgrade(instrument, dirs, words.at(0), deleteChannels, confirmed);
    });
}

int RunSendLoaderCommand(const QStringList& options) {
    const korvex::WorkDirectories dirs = CommandDirectories(options);
    return WithInstrument(options, [&](korvex::Instrument& instrument) {
        return korvex::RunSendLoader(instrument, dirs);
    });
}

int RunListUpgradesCommand(const QStringList& words, const QStringList& options) {
    // Without a folder: the firmware folder of the settings (the demo's with --simulate).
    return korvex::RunListUpgrades(words.isEmpty() ? CommandDirectories(options).firmwareDir
                                                   : words.at(0));
}

// "loggers" and the logger receives; a usage error when the words do not fit the command.
int RunLoggerCommand(const QString& command, const QStringList& words, const QStringList& options) {
    // Holds the chosen receive. The lambdas capture locals by reference, which holds because they
    // run inside WithInstrument, before this function returns.
    std::function<int(korvex::Instrument&, const korvex::WorkDirectories&)> receive;
    bool isNumber = false;
    // value(0) gives an empty string when there are no words. toInt then fails and leaves isNumber
    // false.
    const int logger = words.value(0).toInt(&isNumber);
    // Empty when there are fewer than two words. "receive-all --one-file" alone therefore passes
    // an empty OUT.
    const QString target = words.value(1);
    if (command == "loggers" && words.isEmpty()) {
        receive = korvex::RunListLoggers;
    } else if (command == "receive-index" && words.size() == 1) {
        receive = [&](auto& instrument, auto& dirs) {
            return korvex::RunReceiveIndex(instrument, dirs, words.at(0));
        };
    } else if (command == "receive-logger" && words.size() == 2 && isNumber && logger >= 0 &&
               logger < korvex::kLoggerSlots) {
        receive = [&](auto& instrument, auto& dirs) {
            return korvex::RunReceiveLogger(instrument, dirs, logger, target);
        };
    } else if (command == "receive-all" && words.size() <= 2 && words.value(0) == "--one-file") {
        receive = [&](auto& instrument, auto& dirs) {
            return korvex::RunReceiveAllLoggers(instrument, dirs, target);
        };
    } else if (command == "receive-all" && words.size() == 2 && words.at(0) == "--dir") {
        receive = [&](auto& instrument, auto& dirs) {
            return korvex::RunReceiveLoggerFiles(instrument, dirs, target);
        };
    } else {
        return Usage();
    }
    // Settings are loaded only once the words fit, so a usage error never loads them.
    const korvex::WorkDirectories dirs = CommandDirectories(options);
    return WithInstrument(
        options, [&](korvex::Instrument& instrument) { return receive(instrument, dirs); });
}

// The handler that was active before KeepOnlyFaults was installed; it is put back once the
// application object exists.
QtMessageHandler shownMessages = nullptr;

// Drops debug, info and warning messages while the widget application starts; critical and fatal
// ones still reach the earlier handler.
void KeepOnlyFaults(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        shownMessages(type, context, message);
    }
}

// Only the PDF report draws (its chart is laid out by the widgets' graphics scene); it draws
// off screen, so the tool never needs a display and never opens a window.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
    // Every argument after the program name is scanned for the exact word, so a file literally
    // named "export-pdf" also selects the widget application.
    const bool draws = std::any_of(argv + 1, argv + argc, [](const char* word) {
        return std::strcmp(word, "export-pdf") == 0;
    });
    if (!draws) {
        // A plain core application needs no platform plugin at all.
        return std::make_unique<QCoreApplication>(argc, argv);
    }
    // This must be set before QApplication is constructed, since the platform plugin is chosen
    // during construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform's start-up notes concern a desktop session the export does not use (outside
    // a login nothing sets XDG_RUNTIME_DIR); they would read as a fault of the export.
    shownMessages = qInstallMessageHandler(KeepOnlyFaults);
    auto application = std::make_unique<QApplication>(argc, argv);
    // Restored right after construction, so messages from the commands themselves reach the
    // earlier handler unfiltered.
    qInstallMessageHandler(shownMessages);
    return application;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The application object must exist before QCoreApplication::arguments is read below.
    const std::unique_ptr<QCoreApplication> application = MakeApplication(argc, argv);
    // The program's name: the tool finds the same default folders as the program.
    QCoreApplication::setApplicationName(QStringLiteral("KORVEX-12"));
    // Set after the application object, because Qt on Unix may set the locale from the
    // environment. With the "C" locale, C library number formatting and parsing use a point as the
    // decimal separator.
    std::setlocale(LC_NUMERIC, "C");
    // The display lives for the whole of main. Its address is handed to the error machinery, and
    // FailureShown is read after the command returns.
    korvex::CliErrorDisplay display;
    korvex::SetErrorDisplay(&display);
    korvex::SetRestartHandler([] { return false; });  // nobody to ask: report the failure

    QStringList words = QCoreApplication::arguments().mid(1);
    // --simulate and --simulate=DIR count as options wherever they stand. Example: "identify
    // --simulate" gives the options {"--simulate"} and the words {"identify"}.
    const QStringList options = words.filter(QRegularExpression("^--simulate(=.*)?$"));
    for (const QString& option : options) {
        words.removeAll(option);
    }
    if (words.isEmpty()) {
        return Usage();
    }
    // The first remaining word is the command, even when an option came before it.
    const QString command = words.takeFirst();
    int result = 0;
    if ((command == "identify" || command == "set-clock") && words.isEmpty()) {
        result = RunInstrumentCommand(command, options);
    } else if (command == "explain" && words.size() == 1 && options.isEmpty()) {
        result = korvex::RunExplain(words.at(0));
    } else if (command == "check-plan" && words.size() == 1 && options.isEmpty()) {
        result = korvex::RunCheckPlan(words.at(0));
    } else if (command == "group-image") {
        result = RunGroupImageCommand(words, options);
    } else if (command == "send-group") {
        result = RunSendGroupCommand(words, options);
    } else if (command == "receive-plans" && words.size() == 1) {
        result = RunReceivePlansCommand(words.at(0), options);
    } else if (command == "upgrade") {
        result = RunUpgradeCommand(words, options);
    } else if (command == "send-loader" && words.isEmpty()) {
        result = RunSendLoaderCommand(options);
    } else if (command == "list-upgrades" && words.size() <= 1) {
        result = RunListUpgradesCommand(words, options);
    } else if (command == "print-file" && words.size() == 2) {
        result = korvex::RunPrintFile(words.at(0), words.at(1));
    } else if (command == "export-csv" && words.size() == 2) {
        result = korvex::RunExportCsv(words.at(0), words.at(1));
    } else if (command == "export-pdf" && words.size() == 2) {
        result = korvex::RunExportPdf(words.at(0), words.at(1));
    } else if (QStringList{"loggers", "receive-index", "receive-logger", "receive-all"}.contains(
                   command)) {
        result = RunLoggerCommand(command, words, options);
    } else {
        return Usage();
    }
    // A failure shown through the display turns a command's 0 into 1, so a command that reported
    // an error along the way never exits 0. identify keeps its own result.
    const int exitCode = display.FailureShown() && command != "identify" ? 1 : result;
    if (exitCode == 0) {
        // The outcome line is printed only with exit code 0, so a sentence kept before a shown
        // failure is never printed.
        korvex::PrintOutcomeLine();
    }
    return exitCode;
}
