// The display forms the calculators use for a figure, on screen and on paper
// alike; a figure wider than its width is kept whole (JustifyWhole), never cut.
// Plain functions over the value kinds: the calculations and their reports use
// them without knowing any window.
#pragma once

#include <string>

#include "values/Currency.h"

namespace zel {

using namespace values;

// The currency symbol followed by v in the picture, right-justified into width.
std::string moneyText(const std::string& currencySymbol, Currency v, const char* picture, int width);
// v in the picture right-justified into width, then "%".
std::string percentText(Currency v, const char* picture, int width);
// v in the picture right-justified into width.
std::string plainText(Currency v, const char* picture, int width);

}  // namespace zel
