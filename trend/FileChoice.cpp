#include "trend/FileChoice.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/Services.h"
#include "shell/FormModes.h"
#include "shell/UserFiles.h"
#include "trend/TrendFile.h"

namespace zel {

using namespace values;

int FileDirectory(App& app) {
    SharedState& state = app.state;
    const bool saving = state.FormMode == formmode::kSaveFile;
    platform::FileDialogRequest request;
    request.mode = saving ? platform::FileDialogMode::Save : platform::FileDialogMode::Open;
    request.title = saving ? "Save As" : "Open";
    request.filter = saving ? kSaveFilter : kOpenFilter;
    // The dialog starts where the file last opened or saved is.
    request.folder = dialogStartFolder(app);
    request.initialName = state.DialogStartName;
    // A name typed without its extension takes that of the kind chosen, a database's at first.
    request.extension = "zlv";

    const std::optional<platform::FileDialogChoice> chosen = platform::chooseFile(request);
    if (!chosen || chosen->path.empty()) {
        state.FormMode = formmode::kDialogCancelled;
        state.DialogFileName.clear();
        return 0;
    }
    fileChosen(state, chosen->path);
    return chosen->filter;
}

void fileChosen(SharedState& state, const std::string& path) {
    state.DialogFileName = path;
    std::error_code error;
    state.DialogStartName = std::filesystem::exists(path, error) ? fileNamePart(path) : std::string();
}

}  // namespace zel
