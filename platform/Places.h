// Where the program finds what it ships (help pages, icon, samples) and keeps
// what it writes (settings, printouts, the last file used). A copy run from a
// folder it may write (a build or an unpacked copy) keeps everything in that
// folder (the last file used in "last-file" beside the program); an installed copy finds what it ships in ../share/zelvora beside its
// binary and keeps the user's files where the desktop keeps them. No Qt type
// shows here.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ProgramPlaces {
    std::string resourceFolder;  // the help pages, the icon and the samples
    std::string settingsFile;    // where the settings are written, and read first
    // Read in their order when settingsFile does not exist yet: the settings of
    // a copy that ran from its own folder before.
    std::vector<std::string> earlierSettingsFiles;
    std::string printoutFolder;   // the PDFs made when there is no printer
    std::string documentsFolder;  // where the file dialogs start when no file was used yet
    std::string stateFolder;      // the small state kept between runs (the last file used); "" keeps none
    std::string homeFolder;       // where the file dialogs start when there is no documents folder
};

// Everything in the one folder: the settings file and the printouts beside
// the program, and nothing kept between runs. Tests use it with a temporary folder.
ProgramPlaces placesInFolder(const std::string& folder);

// A variable of the environment, "" when it is not set.
using EnvironmentLookup = std::function<std::string(const std::string& name)>;
std::string environmentVariable(const std::string& name);

// The places of the program whose binary is in executableFolder. A copy that
// is not installed keeps its settings, printouts and state beside itself. It
// counts as installed when its files are in ../share/zelvora or when its
// folder cannot be written; then settings go to $XDG_CONFIG_HOME/zelvora (~/.config/zelvora),
// printouts to "Zelvora Printouts" in the documents folder ($XDG_DOCUMENTS_DIR,
// from the environment or the desktop's user-dirs.dirs, else ~/Documents), and
// the state to $XDG_STATE_HOME/zelvora (~/.local/state/zelvora).
ProgramPlaces desktopPlaces(const std::string& executableFolder,
                            const EnvironmentLookup& environment = environmentVariable);

// The documents folder as the desktop names it.
std::string documentsFolder(const EnvironmentLookup& environment = environmentVariable);

// Whether files can be made in the folder.
bool folderWritable(const std::string& folder);

}  // namespace platform
