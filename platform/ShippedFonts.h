// The fonts that travel with the program. No Qt type shows here.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The forms are laid out to the measures of the Liberation fonts (Sans, Serif
// and Mono), which the program ships in a folder of its own: a family the
// system lacks is taken from the copies there, so that the forms look the
// same on every machine. Call it before the first form is made. Gives the
// families taken from the folder.
std::vector<std::string> useShippedFonts(const std::string& folder);

}  // namespace platform
