/*
 * Works out the paths the program reads from and writes to, without creating a folder or file.
 * desktopPlaces starts from the layout of placesInFolder, where everything shares one folder, and
 * replaces parts of it once it knows whether the program is installed and may write beside its
 * binary. The desktop's own folders come from environment variables, with defaults under the home
 * folder. Those variables are read through the lookup passed in, so a caller can supply its own
 * values.
 */
#include "platform/Places.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "zelvora";
constexpr const char* kSettingsName = "Personal.zlp";

// The path is tidied as text, without asking the disk: "/opt/app/bin" with "../share/zelvora"
// gives "/opt/app/share/zelvora". Symbolic links are therefore not followed, and the result need
// not exist.
std::string join(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).lexically_normal().string();
}

// Without HOME the root folder stands in, so the defaults joined to it stay absolute.
std::string homeFolder(const EnvironmentLookup& environment) {
    std::string home = environment("HOME");
    return home.empty() ? std::string("/") : home;
}

// An XDG base folder: the variable when it holds an absolute path, else the
// default under the home folder.
std::string baseFolder(const EnvironmentLookup& environment, const char* variable, const char* underHome) {
    const std::string value = environment(variable);
    if (!value.empty() && value.front() == '/') return value;
    return join(homeFolder(environment), underHome);
}

// The documents folder of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents"
// or an absolute path in double quotation marks. "" when the file names none.
std::string userDirsDocuments(const EnvironmentLookup& environment) {
    // If the file cannot be opened, the loop below does not run and the result is "".
    std::ifstream file(join(baseFolder(environment, "XDG_CONFIG_HOME", ".config"), "user-dirs.dirs"));
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    std::string found;
    // The whole file is read, so the last usable entry wins; a later one with an unusable value
    // leaves the earlier one in place.
    while (std::getline(file, line)) {
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        // Trailing blanks and the "\r" of a DOS line end go first, or the closing quotation mark
        // would not be the last character.
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // "$HOME" counts only as a whole name: "$HOME/Documents" with HOME set to "/home/user"
        // gives "/home/user/Documents", but "$HOMEWORK/x" is passed over.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
            found = homeFolder(environment) + value.substr(5);
        else if (!value.empty() && value.front() == '/')
            found = value;
    }
    return found.empty() ? std::string() : fs::path(found).lexically_normal().string();
}

}  // namespace

std::string environmentVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

// stateFolder and earlierSettingsFiles stay empty here; desktopPlaces fills them in.
ProgramPlaces placesInFolder(const std::string& folder) {
    ProgramPlaces places;
    places.resourceFolder = folder;
    places.settingsFile = join(folder, kSettingsName);
    places.printoutFolder = join(folder, "Printouts");
    places.documentsFolder = folder;
    places.homeFolder = folder;
    return places;
}

std::string documentsFolder(const EnvironmentLookup& environment) {
    const std::string variable = environment("XDG_DOCUMENTS_DIR");
    if (!variable.empty() && variable.front() == '/') return fs::path(variable).lexically_normal().string();
    const std::string named = userDirsDocuments(environment);
    if (!named.empty()) return named;
    return join(homeFolder(environment), "Documents");
}

// Making a file in a folder takes both write and search permission on it, hence the two flags.
bool folderWritable(const std::string& folder) {
    // With the effective ids, as a file would be made.
    return !folder.empty() && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

ProgramPlaces desktopPlaces(const std::string& executableFolder, const EnvironmentLookup& environment) {
    const std::string shared = join(executableFolder, "../share/" + std::string(kFolderName));
    std::error_code error;
    // With the error code passed in, a folder that is missing or cannot be examined counts as not
    // installed instead of throwing.
    const bool installed = fs::is_directory(shared, error);
    ProgramPlaces places = placesInFolder(executableFolder);
    if (installed) places.resourceFolder = shared;
    // Set before the early return below, so a copy that keeps its files beside itself still gets
    // the user's real home folder.
    places.homeFolder = homeFolder(environment);
    // A copy in a folder of its own keeps its state there too, so that it
    // never shares the last file used with another copy or the installed one.
    if (!installed && folderWritable(executableFolder)) {
        places.stateFolder = executableFolder;
        return places;
    }

    places.stateFolder = join(baseFolder(environment, "XDG_STATE_HOME", ".local/state"), kFolderName);
    places.settingsFile = join(join(baseFolder(environment, "XDG_CONFIG_HOME", ".config"), kFolderName), kSettingsName);
    // These are only candidates: whether they exist is not checked here. The file beside the
    // binary comes before the one in the shared folder.
    places.earlierSettingsFiles.push_back(join(executableFolder, kSettingsName));
    if (installed) places.earlierSettingsFiles.push_back(join(shared, kSettingsName));
    places.documentsFolder = documentsFolder(environment);
    // Built from the documents folder found just above, so that line has to come first.
    places.printoutFolder = join(places.documentsFolder, "Zelvora Printouts");
    return places;
}

}  // namespace platform
