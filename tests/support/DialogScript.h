// The file dialog answered from a script, for the tests that open and save
// data files through the program's own flows.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace zeltest {

// Answers the file dialog from a script (a path, or nothing for a cancel) and keeps what was asked.
class DialogScript {
public:
    DialogScript() {
        platform::setFileDialogHandler([this](const platform::FileDialogRequest& request) {
            asked.push_back(request);
            if (answers.empty()) return std::optional<std::string>();
            std::optional<std::string> next = answers.front();
            answers.pop_front();
            return next;
        });
    }
    ~DialogScript() { platform::setFileDialogHandler(nullptr); }
    std::deque<std::optional<std::string>> answers;
    std::vector<platform::FileDialogRequest> asked;
};

}  // namespace zeltest
