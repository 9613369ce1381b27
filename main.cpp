// Zelvora 95: the program starts with its main menu, or with the database named on its command line open.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "FormRegistry.h"
#include "platform/Places.h"
#include "platform/Printer.h"
#include "platform/Program.h"
#include "platform/Services.h"
#include "platform/ShippedFonts.h"
#include "shell/App.h"
#include "shell/CommandLine.h"
#include "shell/FormNames.h"
#include "trend/Recovery.h"
#include "trend/Trendmenu.h"

int main(int argc, char** argv) {
    // The help and the version are printed before any window is made, so they need no display.
    const zel::CommandLine line = zel::readCommandLine(std::vector<std::string>(argv + (argc > 0), argv + argc));
    if (line.action == zel::CommandLine::Action::Print) {
        (line.toStandardError ? std::cerr : std::cout) << line.text << std::flush;
        return line.exitCode;
    }
    // The main menu makes the program's folder the current one: a file named
    // relative to where the program was started is taken from there first.
    std::string fileToOpen = line.fileToOpen;
    if (!fileToOpen.empty()) {
        std::error_code ignored;
        const std::filesystem::path absolute = std::filesystem::absolute(fileToOpen, ignored);
        if (!absolute.empty()) fileToOpen = absolute.lexically_normal().string();
    }

    std::unique_ptr<zel::App> app;
    return platform::runProgram(
        argc, argv, "Zelvora 95",
        [&] {
            values::installValueServices(platform::valueServices());
            // A build or unpacked copy keeps its files beside it; an installed
            // copy keeps them where the desktop keeps a user's files.
            platform::ProgramPlaces places = platform::desktopPlaces(platform::executableFolder());
            // The fonts the forms are measured with come with the program, for a system without them.
            platform::useShippedFonts(places.resourceFolder + "/fonts");
            platform::printer().setPdfFolder(places.printoutFolder);
            app = std::make_unique<zel::App>(std::move(places));
            platform::onEndRequest([&] { app->endAtOnce(); });
            platform::onSessionSave([&] { app->keepUnsaved(); });
            zel::registerProgramForms(*app);
            app->show(zel::forms::mainmenu);
            // Records a run that ended without saving them kept are offered first.
            zel::startRecovery(*app);
            if (!fileToOpen.empty() && !platform::endRequested()) zel::openFileAtStart(*app, fileToOpen);
        },
        [&] {
            platform::onEndRequest(nullptr);
            platform::onSessionSave(nullptr);
            app.reset();
        });
}
