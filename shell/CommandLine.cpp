/*
 * Turns the arguments into one CommandLine value: a run, with or without a file to open, or a text
 * to print with an exit code. readCommandLine walks the arguments once and returns at the first
 * help, version or faulty one, so their order decides which answer wins. Nothing is written and no
 * file is opened here. The window system's options are only recognised and stepped over, with the
 * help of two tables of names.
 */
#include "shell/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

#ifndef ZELVORA_VERSION
#error "the build names the program's version in ZELVORA_VERSION"
#endif

namespace zel {

namespace {

// The toolkit's options that take the next argument as their value (given
// with one dash or two), and those that stand alone.
constexpr std::array<std::string_view, 15> kOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin",      "display", "geometry",   "qwindowgeometry",
    "title",    "qwindowtitle",       "icon",          "qwindowicon", "style",   "stylesheet", "session",
    "name"};
// The names stand without dashes or value, since readCommandLine strips both before it looks here.
constexpr std::array<std::string_view, 7> kOptionsAlone = {"reverse", "widgetcount", "nograb",       "dograb",
                                                           "sync",    "testability", "qmljsdebugger"};

bool isOneOf(std::string_view name, const auto& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

CommandLine print(std::string text, int exitCode = 0, bool toStandardError = false) {
    CommandLine line;
    line.action = CommandLine::Action::Print;
    line.text = std::move(text);
    line.exitCode = exitCode;
    line.toStandardError = toStandardError;
    return line;
}

// A complaint ends with code 2 on the standard error; help and version keep the defaults of print,
// code 0 and not the standard error.
CommandLine wrong(const std::string& what) {
    return print("zelvora: " + what + "\nTry 'zelvora --help' for what the command line takes.\n", 2, true);
}

std::string helpText() {
    return "Usage: zelvora [OPTION] [FILE]\n"
           "Zelvora 95: financial calculators and a database of dated values.\n"
           "\n"
           "Without a FILE the program starts on its main menu. With one it starts on the\n"
           "database's entry form with the file open, as \"Open a File from Disk\" opens it:\n"
           "  FILE.zlv       a Zelvora database\n"
           "  FILE.csv       a price history (a date column and a closing-price column),\n"
           "                 imported as weekly records\n"
           "A file that cannot be read is named in a message over the database menu.\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this help and end\n"
           "      --version  show the version and end\n"
           "  --             what follows is a file name, even when it begins with '-'\n"
           "\n"
           "The window system's own options, such as -platform offscreen or -display :1,\n"
           "are passed on to it.\n";
}

}  // namespace

std::string programVersion() {
    return ZELVORA_VERSION;
}

CommandLine readCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::vector<std::string> files;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.empty()) return wrong("an empty file name cannot be opened");
        // A lone "-" is shorter than two characters and so counts as a file name; after "--" even
        // "-h" does.
        if (optionsEnd || argument.size() < 2 || argument[0] != '-') {
            files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnd = true;
        } else if (argument == "-h" || argument == "--help") {
            return print(helpText());
        } else if (argument == "--version") {
            return print("zelvora " + programVersion() + "\n");
        } else {
            // The window system's option: one dash or two, its value after "=" or in the next argument.
            std::string_view name(argument);
            name.remove_prefix(name.starts_with("--") ? 2 : 1);
            // Noted before the name is cut at "=": "-style=windows" leaves the name "style" with
            // its value already given. Without "=" find gives npos and substr keeps the whole
            // name.
            const bool valueGiven = name.find('=') != std::string_view::npos;
            name = name.substr(0, name.find('='));
            if (isOneOf(name, kOptionsWithValue)) {
                // The increment runs only when no value came with "=". It steps over the value, so
                // in "-platform offscreen a.zlv" the word offscreen is not taken for a file. With
                // nothing after the option, i reaches the size and the line is refused.
                if (!valueGiven && ++i == arguments.size()) return wrong("the option '" + argument + "' needs a value");
            } else if (!isOneOf(name, kOptionsAlone)) {
                return wrong("unknown option '" + argument + "'");
            }
        }
    }
    if (files.size() > 1) return wrong("one file at a time can be opened");
    if (!files.empty()) line.fileToOpen = files.front();
    return line;
}

}  // namespace zel
