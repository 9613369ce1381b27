// The fonts that travel with the program. No Qt type shows here.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The forms are laid out to the measures of the Liberation fonts (Sans, Serif
// and Mono) of the version the program ships in a folder of its own, and are
// drawn in those very faces whatever the system has: another version of
// Liberation (its glyphs differ, its measures not quite), the same one, or
// none. The shipped files are the application's own fonts, which Qt prefers
// to the system's faces of the same name; forms and printouts alike draw with
// them. Call it before the first form is made. Gives the families taken from
// the folder, each with its four faces (regular, bold, italic, bold italic).
std::vector<std::string> useShippedFonts(const std::string& folder);

}  // namespace platform
