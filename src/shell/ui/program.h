#pragma once

#include <QStringList>
#include <memory>

#include "base/prompts.h"
#include "link/hid_port.h"
#include "link/instrument.h"
#include "shell/ui/main_window.h"
#include "shell/ui/restart_prompt.h"

class QApplication;

namespace korvex {

// Everything a running program holds besides the application object and the instance guard:
// the error display, the instrument, the restart prompt and the main window. Installs the
// prompts, the error display and the restart handler for its lifetime.
class Program {
  public:
    Program(std::unique_ptr<HidPort> port, Prompts& prompts);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Loads the settings (the demo workspace's with "--simulate" among `arguments`) and shows
    // the main window; the first connection attempt follows from the event loop.
    void Start(const QString& programDir, const QStringList& arguments = {});

    TMainWindow& MainWindow() { return mainWindow_; }
    TBuscarDeNou& RestartPrompt() { return buscarDeNou_; }

  private:
    PromptsErrorDisplay errorDisplay_;
    Instrument instrument_;
    TBuscarDeNou buscarDeNou_;
    TMainWindow mainWindow_;
};

// The whole program once the application object exists, asking the user through `prompts`;
// returns the exit code (1 when another copy is running already).
int RunProgram(QApplication& application, Prompts& prompts);

}  // namespace korvex
