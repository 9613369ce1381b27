// The program's run: the application object, the windowing layer's set-up and
// the event loop, so that the program's own start needs no toolkit header.
#pragma once

#include <functional>

namespace platform {

// Makes the application object under the given name and sets up the windowing
// layer (initialise()). Then runs start inside the event guard; when start
// finishes without an error the event loop runs until quit(). finish runs last,
// while the application object still stands, so that forms are destroyed
// before it. Gives the loop's exit code, or 1 when start failed.
int runProgram(int argc, char** argv, const char* applicationName, const std::function<void()>& start,
               const std::function<void()>& finish);

}  // namespace platform
