// The charts form of the calculators: the result of the calculator that
// opened it (named by ChartKind) as a bar chart, flat or in depth, and its
// printout. Two charts: the year chart, one bar per year of the year table
// with the year under it, and the comparison chart, one bar per compared
// entry with the entry's label in the legend. Its exit goes back to the
// calculator, which was only hidden meanwhile.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Chart.h"
#include "platform/Forms.h"
#include "shell/App.h"
#include "shell/ChartKind.h"
#include "shell/FormNames.h"

namespace zel {

using namespace values;

// The compound rates, and the growth form in its comparison mode (FormMode 2),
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

class Graphics : public FormModule {
public:
    // ChartView: the drawing now shown.
    static constexpr std::int16_t kYearFlat = 3, kYearDepth = 5, kCompareFlat = 6, kCompareDepth = 7;

    explicit Graphics(App& app);
    void Load() override;
    platform::Control* initialFocus() override { return &ThreeDee; }

    platform::Chart& Graph1;
    platform::Label& Label1;  // the strip behind the buttons
    platform::CommandButton &ExitBut, &Ptr, &Sav2D, &ThreeDee;

    std::int16_t ColourPrint = 0;  // 1 after "Print in Color." was answered Yes
    std::int16_t ChartView = 0;

    void YearChart2D();
    void YearChart3D();
    void Compare2D();
    void Compare3D();

private:
    bool comparisonChart() const;
    void loadAndDraw(bool comparison);
    void drawInDepth(bool comparison);
    void redrawView();
    void printChart();
    void exitToCalculator();
};

}  // namespace zel
