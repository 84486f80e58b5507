/*
 * Wires the running program together. Program installs the prompts, the error display and a
 * restart handler in its constructor, and removes them in reverse order in its destructor.
 * RunProgram sets the numeric locale and turns away a second copy. Otherwise it builds Program,
 * starts the main window and runs the event loop.
 */
#include "shell/ui/program.h"

#include <QApplication>
#include <clocale>

#include "base/error_table.h"
#include "shell/ui/modal_result.h"
#include "shell/ui/restart_handler.h"
#include "shell/ui/single_instance.h"
#include "simulator/simulation.h"

namespace korvex {

// Members are built in declaration order, so instrument_ exists before mainWindow_ is given it.
Program::Program(std::unique_ptr<HidPort> port, Prompts& prompts)
    : instrument_(std::move(port)), mainWindow_(instrument_) {
    SetPrompts(&prompts);
    SetErrorDisplay(&errorDisplay_);
    // Every restart question goes through the one buscarDeNou_ dialog. Only "Proceed" (exec gives
    // 1) reconnects; Decline (2) and the close box (0) do not.
    SetRestartHandler(MakeRestartHandler([this] { return buscarDeNou_.exec() == kModalOk; },
                                         [this] { mainWindow_.ConnectAfterRestart(); }));
}

Program::~Program() {
    SetRestartHandler({});
    SetErrorDisplay(nullptr);
    SetPrompts(nullptr);
}

void Program::Start(const QString& programDir, const QStringList& arguments) {
    mainWindow_.FormCreate(programDir, arguments);
}

int RunProgram(QApplication& application, Prompts& prompts) {
    // Qt takes the number format from the environment; files always use ".".
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("KORVEX-12"));
    SingleInstanceGuard guard;
    if (!guard.TryTake()) {
        // The technician looks for the window that is open already: it comes to the front.
        guard.ShowRunningCopy();
        // The display lives only long enough to report kAnotherInstance and is uninstalled before
        // it leaves scope.
        PromptsErrorDisplay display;
        SetPrompts(&prompts);
        SetErrorDisplay(&display);
        ShowError(err::kAnotherInstance);
        SetErrorDisplay(nullptr);
        SetPrompts(nullptr);
        return 1;
    }
    const QStringList arguments = QApplication::arguments();
    Program program(PortFromArguments(arguments), prompts);
    guard.ListenForLaterStarts([&program] { program.MainWindow().BringToFront(); });
    program.Start(QApplication::applicationDirPath(), arguments);
    application.exec();
    return 0;
}

}  // namespace korvex
