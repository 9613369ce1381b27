// Zelvora 95: the program starts with its main menu.
#include <QApplication>

#include "FormRegistry.h"
#include "platform/Services.h"
#include "shell/App.h"
#include "shell/FormNames.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Zelvora 95");
    platform::initialise();
    zel::installValueServices({platform::beep, platform::localeShortDateFormat, platform::todayDate});

    zel::App app(platform::executableFolder());
    zel::registerProgramForms(app);

    bool started = false;
    platform::guard([&] {
        app.show(zel::forms::mainmenu);
        started = true;
    });
    if (!started) return 1;
    return platform::runEventLoop();
}
