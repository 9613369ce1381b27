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
// When the window system cannot be reached, the run ends before start with
// the line kNoDisplayLine on the standard error and exit status 1.
int runProgram(int argc, char** argv, const char* applicationName, const std::function<void()>& start,
               const std::function<void()>& finish);

inline constexpr const char* kNoDisplayLine =
    "zelvora: cannot open a display: set DISPLAY or WAYLAND_DISPLAY, or run with -platform offscreen";

// What the run does when the desktop ends it (SIGTERM at logout or shutdown,
// SIGHUP when its terminal closes, SIGINT for Ctrl+C): the handler runs in
// the event loop, and then the run ends, every dialog open then answered as
// Escape answers it, so nothing is asked.
void onEndRequest(std::function<void()> handler);
// Whether the desktop asked the run to end: what a handler does after a
// question that the end answered can stop there.
bool endRequested();
// What the run does when the desktop's session manager asks it to save its
// work (at logout); the run goes on.
void onSessionSave(std::function<void()> handler);

}  // namespace platform
