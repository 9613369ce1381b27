// Zelvora 95: the program starts with its main menu.
#include <memory>
#include <utility>

#include "FormRegistry.h"
#include "platform/Places.h"
#include "platform/Printer.h"
#include "platform/Program.h"
#include "platform/Services.h"
#include "shell/App.h"
#include "shell/FormNames.h"

int main(int argc, char** argv) {
    std::unique_ptr<zel::App> app;
    return platform::runProgram(
        argc, argv, "Zelvora 95",
        [&] {
            values::installValueServices(platform::valueServices());
            // A build or unpacked copy keeps its files beside it; an installed
            // copy keeps them where the desktop keeps a user's files.
            platform::ProgramPlaces places = platform::desktopPlaces(platform::executableFolder());
            platform::printer().setPdfFolder(places.printoutFolder);
            app = std::make_unique<zel::App>(std::move(places));
            zel::registerProgramForms(*app);
            app->show(zel::forms::mainmenu);
        },
        [&] { app.reset(); });
}
