#include "calculators/charts/ChartValues.h"

#include <algorithm>

#include "calculators/frame/ChartHandOff.h"
#include "shell/FormModes.h"

namespace zel {

using namespace values;

bool isComparisonChart(ChartKind chartKind, std::int16_t formMode) {
    return chartKind == ChartKind::Compound || (chartKind == ChartKind::Growth && formMode == formmode::kComparison);
}

int chartBars(std::int16_t resultRows) {
    return resultRows == 1 ? 2 : resultRows;
}

void prepareChartValues(Array2<Cell>& trendData, ChartKind chartKind, std::int16_t formMode, std::int16_t resultRows,
                        const Array1<Currency>& inputValues) {
    chartOpenerForm(chartKind);  // a kind no calculator sets fails here
    if (isComparisonChart(chartKind, formMode)) return;
    if (chartKind == ChartKind::IncomeValueAtStart) {
        trendData(5, 1) = Cell(inputValues(1));
        // The end value of the last year would go one row further; it is not charted.
        const int last = std::min<int>(resultRows, trendData.ubound(2) - 1);
        for (int i = 1; i <= last; ++i) trendData(5, i + 1) = trendData(4, i);
        return;
    }
    for (int i = 1; i <= resultRows; ++i) trendData(5, i) = trendData(4, i);
    // The second bar of a single year has no year of its own: it stays empty
    // rather than show what an earlier chart of a longer table left there.
    for (int i = resultRows + 1; i <= chartBars(resultRows); ++i) trendData(5, i) = Cell();
}

}  // namespace zel
