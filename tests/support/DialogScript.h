// The file dialog answered from a script, for the tests that open and save
// data files through the program's own flows.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace zeltest {

// Answers the file dialog from a script (a path, or nothing for a cancel) and
// keeps what was asked. The kind of file chosen is the next of `kinds` (the
// number of its filter), or the first filter when none is scripted, as a user
// leaves the kind the dialog offers.
class DialogScript {
public:
    DialogScript() {
        platform::setFileChoiceHandler([this](const platform::FileDialogRequest& request) {
            asked.push_back(request);
            int kind = 1;
            if (!kinds.empty()) {
                kind = kinds.front();
                kinds.pop_front();
            }
            if (answers.empty()) return std::optional<platform::FileDialogChoice>();
            std::optional<std::string> next = answers.front();
            answers.pop_front();
            if (!next) return std::optional<platform::FileDialogChoice>();
            return std::optional<platform::FileDialogChoice>(platform::FileDialogChoice{*next, kind});
        });
    }
    ~DialogScript() { platform::setFileChoiceHandler(nullptr); }
    std::deque<std::optional<std::string>> answers;
    std::deque<int> kinds;
    std::vector<platform::FileDialogRequest> asked;
};

}  // namespace zeltest
