/*
 * Runs the program inside a Qt application, asking the user through Qt prompts.
 */
#include <QApplication>

#include "shell/ui/program.h"
#include "shell/ui/qt_prompts.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    korvex::QtPrompts prompts;
    return korvex::RunProgram(application, prompts);
}
