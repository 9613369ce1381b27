/*
 * Records per box address the text read back after filling, for changedByUser to compare; filling
 * again replaces the record.
 */
#include "trend/FilledBoxes.h"

namespace zel {

void FilledBoxes::show(platform::TextBox& box, const std::string& text) {
    box.setText(text);
    shown_[&box] = box.text();
}

bool FilledBoxes::changedByUser(const platform::TextBox& box) const {
    const auto it = shown_.find(&box);
    return box.text() != (it == shown_.end() ? std::string() : it->second);
}

}  // namespace zel
