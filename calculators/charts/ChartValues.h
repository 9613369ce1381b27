// What the charts form draws, without its window: how many bars, and the bar
// values of a year chart, prepared in the chart column of TrendData.
#pragma once

#include <cstdint>

#include "shell/ChartHandOffs.h"
#include "values/Values.h"

namespace zel {

using namespace values;

// The bars of a chart: the result rows, and two for a single row.
int chartBars(std::int16_t resultRows);

// The bar values of a year chart, in kChartColumn of TrendData. ChartShape::Years: the end value of each year
// (kEndValueColumn) for rows 1 .. resultRows; the second bar of a single year is emptied. ChartShape::YearStarts: the
// value at the start of each year: row 1 the first box's value (inputValues(kStartValueInput)), row i + 1 the end
// value of year i, as far as the table reaches. A comparison chart needs nothing.
void prepareChartValues(Array2<Cell>& trendData, ChartShape shape, std::int16_t resultRows,
                        const Array1<Currency>& inputValues);

}  // namespace zel
