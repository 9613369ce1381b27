/*
 * Keeps the personal settings and the path of the last used file from one run to the next. During
 * a run the path is held in app.lastFile; between runs it is a single line in the state folder.
 * lastFileUsed looks in that order, and both the dialog's starting folder and the name it offers
 * are derived from its answer.
 */
#include "shell/UserFiles.h"

#include <filesystem>
#include <system_error>

#include "platform/Services.h"
#include "platform/TextFiles.h"
#include "shell/PersonalSettings.h"

namespace zel {

using namespace values;

namespace fs = std::filesystem;

namespace {

constexpr const char* kLastFileName = "last-file";
constexpr const char* kSettingsTitle = "Personalize";

// The error_code overload makes an unreachable path count as no file instead of throwing.
bool isFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

std::string lastFilePath(const App& app) {
    return (fs::path(app.places().stateFolder) / kLastFileName).string();
}

}  // namespace

bool readUserSettings(App& app) {
    const platform::ProgramPlaces& places = app.places();
    if (isFile(places.settingsFile)) return readPersonalFile(places.settingsFile, app.state);
    // The first file that exists decides: if its content is incomplete, the result is false and no
    // later one is tried.
    for (const std::string& earlier : places.earlierSettingsFiles)
        if (isFile(earlier)) return readPersonalFile(earlier, app.state);
    return false;
}

bool saveUserSettings(App& app) {
    const std::string& path = app.places().settingsFile;
    std::error_code ignored;
    // An error here needs no handling, because the write below then fails and gives its reason.
    fs::create_directories(fs::path(path).parent_path(), ignored);
    const platform::FileResult written = writePersonalFile(path, app.state);
    if (written) return true;
    if (!app.settingsFailureTold) {
        // Set before the box opens, so later failures in this run only return false.
        app.settingsFailureTold = true;
        platform::msgBox("Your settings could not be saved in " + path + " (" + written.reason +
                             "). They stay in effect until you leave the program.",
                         platform::MsgButtons::OK, kSettingsTitle);
    }
    return false;
}

std::string lastFileUsed(const App& app) {
    if (!app.lastFile.empty()) return app.lastFile;
    if (app.places().stateFolder.empty()) return {};
    // A file name is its bytes: one that is not UTF-8 stays itself.
    const platform::TextFileRead read = platform::readFileBytes(lastFilePath(app));
    if (!read) return {};
    // Without a line end, find_first_of gives npos and substr takes the whole text.
    std::string path = read.text.substr(0, read.text.find_first_of("\r\n"));
    // A relative path would depend on the current folder, which start-up changes, so it counts as
    // none.
    return fs::path(path).is_absolute() ? path : std::string();
}

void rememberFileUsed(App& app, const std::string& path) {
    std::error_code error;
    const std::string absolute = fs::absolute(path, error).lexically_normal().string();
    // Leaves both the remembered path and the offered name as they were.
    if (error) return;
    // Stored before the state folder is looked at, so this run remembers the file even when there
    // is no such folder.
    app.lastFile = absolute;
    app.state.DialogStartName = fs::path(absolute).filename().string();
    if (app.places().stateFolder.empty()) return;
    // Only a convenience: a state folder that cannot be written costs the next
    // run its starting folder and nothing else.
    fs::create_directories(app.places().stateFolder, error);
    platform::writeTextFile(lastFilePath(app), absolute + "\n");
}

std::string dialogStartFolder(const App& app) {
    const std::string last = lastFileUsed(app);
    std::error_code error;
    if (!last.empty()) {
        // Only the folder has to exist: with /data/a.dat deleted, the dialog still starts in
        // /data.
        const fs::path folder = fs::path(last).parent_path();
        if (fs::is_directory(folder, error)) return folder.string();
    }
    // A folder that is not there would be taken as a name to type over.
    const std::string& documents = app.places().documentsFolder;
    if (fs::is_directory(documents, error)) return documents;
    return app.places().homeFolder;
}

void offerLastFileName(App& app) {
    const std::string last = lastFileUsed(app);
    // When the file is gone, DialogStartName keeps its value.
    if (isFile(last)) app.state.DialogStartName = fs::path(last).filename().string();
}

}  // namespace zel
