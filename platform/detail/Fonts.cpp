/*
 * Turns a font name used by a form or report into a QFont in two steps. fontFace lowers the name,
 * looks it up in a constant table and gives a family with its list of faces. qtFont hands that
 * list to Qt, takes the style hint from the family, and the size and boldness from the spec.
 */
#include "platform/detail/Fonts.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace platform::detail {

namespace {

// The names are ASCII: lowered letter by letter as written, never by the C library's locale (under Turkish,
// tolower leaves "I" as it is, since its lower case is the dotless "ı").
std::string lower(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return out;
}

struct Alias {
    std::string_view name;  // in lower case
    FontFamily family;
};

// Keys must be in lower case: fontFace compares them with a lowered name, so an entry written
// "Arial" would never match.
constexpr std::array kAliases{
    Alias{"ms sans serif", FontFamily::Sans},
    Alias{"ms shell dlg", FontFamily::Sans},
    Alias{"ms shell dlg 2", FontFamily::Sans},
    Alias{"system", FontFamily::Sans},
    Alias{"arial", FontFamily::Sans},
    Alias{"helvetica", FontFamily::Sans},
    Alias{"sans serif", FontFamily::Sans},
    Alias{"sans-serif", FontFamily::Sans},
    Alias{"liberation sans", FontFamily::Sans},
    Alias{"ms serif", FontFamily::Serif},
    Alias{"times new roman", FontFamily::Serif},
    Alias{"times", FontFamily::Serif},
    Alias{"serif", FontFamily::Serif},
    Alias{"liberation serif", FontFamily::Serif},
    Alias{"courier new", FontFamily::Mono},
    Alias{"courier", FontFamily::Mono},
    Alias{"fixedsys", FontFamily::Mono},
    Alias{"monospace", FontFamily::Mono},
    Alias{"liberation mono", FontFamily::Mono},
};

}  // namespace

FontFace fontFace(const std::string& name) {
    const std::string key = lower(name);
    // The whole name has to match: "ARIAL" finds "arial", but "Arial Narrow" finds nothing and
    // becomes Other.
    const auto alias = std::find_if(kAliases.begin(), kAliases.end(), [&](const Alias& a) { return a.name == key; });
    const FontFamily family = alias == kAliases.end() ? FontFamily::Other : alias->family;
    switch (family) {
        case FontFamily::Sans:
            return {family, {"Liberation Sans", "DejaVu Sans"}};
        case FontFamily::Serif:
            return {family, {"Liberation Serif", "DejaVu Serif"}};
        case FontFamily::Mono:
            return {family, {"Liberation Mono", "DejaVu Sans Mono"}};
        case FontFamily::Other:
            break;
    }
    // The name keeps its own case here; "Verdana" gives Verdana, Liberation Sans, DejaVu Sans.
    return {family, {QString::fromStdString(name), "Liberation Sans", "DejaVu Sans"}};
}

QFont qtFont(const FontSpec& spec, double defaultSize) {
    const FontFace face = fontFace(spec.name);
    QFont font;
    font.setFamilies(face.families);
    switch (face.family) {
        case FontFamily::Mono:
            // The hint guides Qt's choice only when none of the listed families is installed.
            font.setStyleHint(QFont::TypeWriter);
            font.setFixedPitch(true);
            break;
        case FontFamily::Serif:
            font.setStyleHint(QFont::Serif);
            break;
        case FontFamily::Sans:
        case FontFamily::Other:
            font.setStyleHint(QFont::SansSerif);
            break;
    }
    // Qt refuses a point size of 0 or less, so defaultSize must itself be above 0.
    font.setPointSizeF(spec.size > 0 ? spec.size : defaultSize);
    font.setBold(spec.bold);
    return font;
}

}  // namespace platform::detail
