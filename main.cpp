// Zelvora 95: the program starts with its main menu.
#include <QApplication>

#include "calculators/CalculatorForms.h"
#include "platform/Services.h"
#include "shell/App.h"
#include "shell/ShellForms.h"
#include "trend/AnalysisForms.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Zelvora 95");
    platform::initialise();

    zel::App app(platform::executableFolder());
    zel::registerShellForms(app);
    zel::registerCalculatorForms(app);
    zel::registerAnalysisForms(app);

    bool started = false;
    platform::guard([&] {
        app.show("mainmenu");
        started = true;
    });
    if (!started) return 1;
    return platform::runEventLoop();
}
