// The look that the forms share: bordered labels in the small bold font,
// command buttons in the large bold font, the empty strip behind a row of
// buttons.
#pragma once

#include <string>

#include "platform/Forms.h"

namespace zel {

inline const platform::FontSpec kLabelFont{"MS Sans Serif", 8.25, true};
inline const platform::FontSpec kButtonFont{"MS Sans Serif", 9.75, true};

// A bordered label in the small bold font, left-aligned unless told otherwise.
void styleLabel(platform::Label& label, const std::string& caption, int left, int top, int width, int height,
                platform::Color color = platform::kCyan);
void styleButton(platform::CommandButton& button, const std::string& caption, int left, int top, int width, int height);
// The empty bordered strip behind the buttons.
void styleStrip(platform::Label& strip, int left, int top, int width, int height);

}  // namespace zel
