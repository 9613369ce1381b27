// A calculator's report on the printer: the one part of the report that
// talks to the printer. The layout (CalculatorReport.h) knows none.
#pragma once

#include "calculators/frame/CalculatorReport.h"
#include "shell/SharedState.h"

namespace zel {

using namespace values;

// Prints the report (font, body, end of the document).
void printCalculatorReport(SharedState& state, const CalculatorReport& report);

}  // namespace zel
