#include "calculators/charts/ChartValues.h"

#include <algorithm>

#include "calculators/frame/CalcTables.h"
#include "shell/SharedState.h"

namespace zel {

using namespace values;

int chartBars(std::int16_t resultRows) {
    return resultRows == 1 ? 2 : resultRows;
}

void prepareChartValues(Array2<Cell>& trendData, ChartShape shape, std::int16_t resultRows,
                        const Array1<Currency>& inputValues) {
    if (isComparison(shape)) return;
    if (shape == ChartShape::YearStarts) {
        trendData(kChartColumn, 1) = Cell(inputValues(kStartValueInput));
        // The end value of the last year would go one row further; it is not charted.
        const int last = std::min<int>(resultRows, trendData.ubound(2) - 1);
        for (int i = 1; i <= last; ++i) trendData(kChartColumn, i + 1) = trendData(kEndValueColumn, i);
        return;
    }
    for (int i = 1; i <= resultRows; ++i) trendData(kChartColumn, i) = trendData(kEndValueColumn, i);
    // The second bar of a single year has no year of its own: it stays empty
    // rather than show what an earlier chart of a longer table left there.
    for (int i = resultRows + 1; i <= chartBars(resultRows); ++i) trendData(kChartColumn, i) = Cell();
}

}  // namespace zel
