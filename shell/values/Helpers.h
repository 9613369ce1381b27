// The small helpers of the input boxes and the reports: a text right-justified
// into a field, a number as the system's Str writes it, and the key filters
// of the numeric boxes.
#pragma once

#include <string>
#include <string_view>

#include "shell/values/Cells.h"

namespace zel {

// The text right-justified into a field of w blanks; a longer text keeps its
// first w characters.
std::string RightJustify(std::string_view text, int width);

// A number as the system's Str writes it: a leading blank for the sign and no
// zero in front of the point (" 25", " 12.5", " .5", "-3").
std::string Str(const Cell& number);

// Key filters for numeric boxes: Backspace (8), Delete (127) and the digits
// pass; the decimal filter also passes the point (46). Anything else beeps
// and gives 0.
int DigitKeyFilter(int keyAscii);
int DecimalKeyFilter(int keyAscii);

}  // namespace zel
