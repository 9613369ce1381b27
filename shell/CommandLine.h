// What the command line asks of the program: its help or its version, printed
// before any window is made (so both work without a display), or the run, with
// a database or price history to open at the start.
#pragma once

#include <string>
#include <vector>

namespace zel {

// The version the build was made as (the one in the package's name).
std::string programVersion();

struct CommandLine {
    // Run: start the program (on the entry form with fileToOpen when there is
    // one). Print: write `text` and end with `exitCode`, on the standard error
    // when the command line was wrong.
    enum class Action { Run, Print };
    Action action = Action::Run;
    std::string fileToOpen;
    std::string text;
    int exitCode = 0;
    bool toStandardError = false;
};

// Reads the arguments after the program's name. The window system's own
// options ("-platform offscreen", "-style windows", "-display :1") are left
// to it, with the value that follows them.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

}  // namespace zel
