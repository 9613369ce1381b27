// Zelvora 95: the program starts with its main menu.
#include <memory>

#include "FormRegistry.h"
#include "platform/Program.h"
#include "platform/Services.h"
#include "shell/App.h"
#include "shell/FormNames.h"

int main(int argc, char** argv) {
    std::unique_ptr<zel::App> app;
    return platform::runProgram(
        argc, argv, "Zelvora 95",
        [&] {
            zel::installValueServices({platform::beep, platform::localeShortDateFormat, platform::todayDate});
            app = std::make_unique<zel::App>(platform::executableFolder());
            zel::registerProgramForms(*app);
            app->show(zel::forms::mainmenu);
        },
        [&] { app.reset(); });
}
