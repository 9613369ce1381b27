// The amount reached at the end of a year by investments made during it
// (the Calcyear form's calculation, without its window), and the name of that
// form, which the growth form opens.
#pragma once

#include "values/Values.h"

namespace zel::forms {
inline constexpr const char* Calcyear = "Calcyear";
}  // namespace zel::forms

namespace zel {

using namespace values;

// n investments of a each (n = 12 monthly, 4 quarterly, 2 semi-annually) at
// an annual rate of p percent: each earns simple interest for the periods
// left in the year, nothing is compounded within the year. The result is
// rounded to cents, a half upward. A rate of 0 gives 0 (no result).
Currency CalculateYearEnd(Currency a, Currency p, int n);

}  // namespace zel
