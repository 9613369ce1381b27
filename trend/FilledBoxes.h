// The boxes a form fills itself, and whether the user has changed one since.
// The text is read back as the box holds it, since a box may take less than
// it was given, so a box left as it was changes nothing.
#pragma once

#include <map>
#include <string>

#include "platform/Forms.h"

namespace zel {

class FilledBoxes {
public:
    void show(platform::TextBox& box, const std::string& text);
    // A box the form has not filled started empty.
    bool changedByUser(const platform::TextBox& box) const;

private:
    std::map<const platform::TextBox*, std::string> shown_;
};

}  // namespace zel
