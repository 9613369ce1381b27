// What the charts form draws, without its window: which of its two charts a
// calculator's result gives, how many bars, and the bar values of a year
// chart, prepared in column 5 of TrendData.
#pragma once

#include <cstdint>

#include "shell/ChartKind.h"
#include "values/Values.h"

namespace zel {

using namespace values;

// The compound rates, and the growth form in its comparison mode (formmode::kComparison),
// chart the comparison entries; the others the year table.
bool isComparisonChart(ChartKind chartKind, std::int16_t formMode);
// The bars of a chart: the result rows, and two for a single row.
int chartBars(std::int16_t resultRows);

// Column 5 of TrendData, the bar values of a year chart, from column 4 for
// rows 1 .. resultRows; the second bar of a single year is emptied. The income kind IncomeValueAtStart charts the value
// at the start of each year: row 1 is the starting capital (inputValues(1)), row i + 1 the end value of year i, as far
// as the table reaches. A comparison chart needs nothing.
void prepareChartValues(Array2<Cell>& trendData, ChartKind chartKind, std::int16_t formMode, std::int16_t resultRows,
                        const Array1<Currency>& inputValues);

}  // namespace zel
