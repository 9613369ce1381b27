// The charts form of the calculators: the result of the calculator that
// opened it (named by ChartKind) as a bar chart, flat or in depth, and its
// printout. Two charts: the year chart, one bar per year of the year table
// with the year under it, and the comparison chart, one bar per compared
// entry with the entry's label in the legend; which one, the calculator
// declared with its kind (ChartHandOff). Its exit goes back to the
// calculator, which was only hidden meanwhile.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Chart.h"
#include "platform/Forms.h"
#include "shell/App.h"
#include "shell/ChartHandOffs.h"
#include "shell/FormNames.h"

namespace zel {

using namespace values;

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
    bool comparisonChart() const { return isComparison(shape_); }
    void loadAndDraw(bool comparison);
    void drawInDepth(bool comparison);
    void redrawView();
    void printChart();
    void exitToCalculator();

    // What the calculator's chart kind draws, as it stood at load.
    ChartShape shape_ = ChartShape::Years;
};

}  // namespace zel
