// The hand-off between a calculator and the charts form: the calculator form
// that shows a chart of each kind, the one that hands it over and gets it
// back. The frame checks the hand-off by it and the charts form goes back by it.
#pragma once

#include <string>

#include "shell/ChartKind.h"

namespace zel {

// The calculator form that shows a chart of this kind and gets it back:
// Growth CalcInpt, the two income kinds Income, Capital CalCaptl, Compound
// FindComp, PlanK PlanK. Any other kind is set by no calculator and throws
// std::logic_error.
std::string chartOpenerForm(ChartKind chartKind);

}  // namespace zel
