// The kinds of calculator chart: which calculator handed its result to the
// charts form (calculators/frame/ChartHandOff.h names the form of each).
#pragma once

#include <cstdint>

namespace zel {

// Which calculator opened the charts form (ChartKind), by the numbers the forms give them.
enum class ChartKind : std::int16_t {
    None = 0,
    Growth = 1,              // the growth form
    IncomeValueAtEnd = 2,    // retirement income, a percentage withdrawn
    IncomeValueAtStart = 3,  // retirement income, a fixed amount withdrawn
    Capital = 5,             // the capital required
    Compound = 6,            // the compound rates
    PlanK = 7,               // the 401(k) plan
};

}  // namespace zel
