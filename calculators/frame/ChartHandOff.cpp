/*
 * Maps a chart kind to the name of the calculator form it belongs to, in one switch that keeps no
 * state.
 */
#include "calculators/frame/ChartHandOff.h"

#include <stdexcept>

#include "shell/FormNames.h"

namespace zel {

std::string chartOpenerForm(ChartKind chartKind) {
    switch (chartKind) {
        case ChartKind::Growth:
            return forms::CalcInpt;
        case ChartKind::IncomeValueAtEnd:
        case ChartKind::IncomeValueAtStart:
            return forms::Income;
        case ChartKind::Capital:
            return forms::CalCaptl;
        case ChartKind::Compound:
            return forms::FindComp;
        case ChartKind::PlanK:
            return forms::PlanK;
        // None falls out to the throw below, as does a number outside the enumeration.
        case ChartKind::None:
            break;
    }
    throw std::logic_error("no calculator charts kind " + std::to_string(static_cast<int>(chartKind)));
}

}  // namespace zel
