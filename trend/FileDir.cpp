#include "trend/FileDir.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/Services.h"
#include "shell/UserFiles.h"
#include "trend/TrendFile.h"

namespace zel {

using namespace values;

FileDir::FileDir(App& app) : FormModule(app, "FileDir") {
    form_.setCaption("Directories - Folders");
    form_.move(2130, 1770, 5400, 2865);
    form_.setBackColor(platform::kGrey);
}

void fileChosen(SharedState& state, const std::string& path) {
    state.DialogFileName = path;
    std::error_code error;
    state.DialogStartName = std::filesystem::exists(path, error) ? fileNamePart(path) : std::string();
}

void FileDir::FileDirectory() {
    platform::FileDialogRequest request;
    request.mode = state.FormMode == kSaveFileMode ? platform::FileDialogMode::Save : platform::FileDialogMode::Open;
    request.title = state.FormMode == kSaveFileMode ? "Save As" : "Open";
    request.filter = state.FormMode == kSaveFileMode ? kSaveFilter : kOpenFilter;
    // The dialog starts where the file last opened or saved is.
    request.folder = dialogStartFolder(app);
    request.initialName = state.DialogStartName;
    // A name typed without its extension takes that of the kind chosen, a database's at first.
    request.extension = "zlv";

    const std::optional<std::string> chosen = platform::fileDialog(request);
    if (!chosen || chosen->empty()) {
        state.FormMode = kDialogCancelledMode;
        state.DialogFileName.clear();
    } else {
        fileChosen(state, *chosen);
    }
    app.unload("FileDir");
}

}  // namespace zel
