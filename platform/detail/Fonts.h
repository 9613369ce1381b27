// Inside the platform layer only: the one map from the font names the forms
// and reports use to the fonts of this machine, shared by the screen and the
// printer, so that a name means the same face on both.
#pragma once

#include <QFont>
#include <QStringList>
#include <string>

#include "platform/Forms.h"

namespace platform::detail {

enum class FontFamily { Sans, Serif, Mono, Other };

struct FontFace {
    FontFamily family = FontFamily::Other;
    QStringList families;  // the faces to try, best first
};

// The face for a font name, matched without regard to case: "MS Sans Serif",
// "Arial" and "System" are Liberation Sans, "MS Serif" and "Times New Roman"
// Liberation Serif, "Courier New" Liberation Mono (each with its DejaVu
// stand-in). Any other name is tried as it stands, then Liberation Sans.
FontFace fontFace(const std::string& name);

// The Qt font for a spec; a size of 0 or less takes defaultSize.
QFont qtFont(const FontSpec& spec, double defaultSize);

}  // namespace platform::detail
