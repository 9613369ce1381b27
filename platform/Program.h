// The program's run: the application object, the windowing layer's set-up and
// the event loop, so that the program's own start needs no toolkit header.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Places.h"

namespace platform {

// The windowing platform the program asks Qt for, or "" for Qt's own choice.
// In a Wayland session with an X server at hand (XWayland: DISPLAY is set)
// the program runs on X ("xcb"), where its forms keep their places over the
// background and its window hints are read; on Wayland the compositor would
// place every window as it likes. A platform the user named
// (QT_QPA_PLATFORM, or -platform among the arguments) is kept.
std::string preferredPlatform(const std::vector<std::string>& arguments,
                              const EnvironmentLookup& environment = environmentVariable);

// Makes the application object under the given name and sets up the windowing
// layer (initialise()). Then runs start inside the event guard; when start
// finishes without an error the event loop runs until quit(). finish runs last,
// while the application object still stands, so that forms are destroyed
// before it. Gives the loop's exit code, or 1 when start failed.
int runProgram(int argc, char** argv, const char* applicationName, const std::function<void()>& start,
               const std::function<void()>& finish);

}  // namespace platform
