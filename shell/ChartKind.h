// The kinds of calculator chart, and the calculator each one goes back to.
#pragma once

#include <cstdint>
#include <string>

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

// The calculator form that shows a chart of this kind and gets it back:
// Growth CalcInpt, the two income kinds Income, Capital CalCaptl, Compound
// FindComp, PlanK PlanK. Any other kind is set by no calculator and throws
// std::logic_error.
std::string chartOpenerForm(ChartKind chartKind);

}  // namespace zel
