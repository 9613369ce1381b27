// What a chart shows, as plain data, and the layout of its value axis and
// its labels: the chart control builds the model, the painter draws it.
#pragma once

#include <string>
#include <vector>

namespace platform {

inline constexpr int kChartFlatBars = 3;  // chart types
inline constexpr int kChartDepthBars = 4;
inline constexpr int kChartDraw = 2;    // drawing modes: draw the loaded points
inline constexpr int kChartRedraw = 3;  // redraw after a change of type
// The width of a bar against the gap beside it, in hundredths, when the form sets none:
// bars twice as wide as their gaps.
inline constexpr int kChartDefaultBarWidth = 200;

// One chart as the chart control holds it.
struct ChartModel {
    std::string title;
    std::string axisTitle;             // beside the value axis; "" for none
    std::vector<std::string> labels;   // under each bar; "" leaves the bar unlabelled
    std::vector<std::string> legends;  // the legend text of each bar; all "": no legend
    std::vector<double> values;        // one per bar; a value that is not a number counts as 0
    int chartType = kChartFlatBars;
    int colourFlag = 0;
    int barWidth = kChartDefaultBarWidth;

    int points() const { return static_cast<int>(values.size()); }
    bool hasLegend() const;
    friend bool operator==(const ChartModel&, const ChartModel&) = default;
};

// The value axis: from `low` to `high` in steps of `step`.
struct ChartScale {
    double low = 0, high = 1, step = 1;
    int decimals = 0;  // the decimals the step labels need
};
// A scale with round steps (1, 2 or 5 times a power of ten) that takes every
// value, with at most maxSteps steps (at least 1). It starts at zero (or, for
// negative values, ends there) unless the values are of one sign and their
// spread is under a sixth of the largest: then it ends a round step beyond
// the values nearest zero, so that their movement shows. All values zero
// gives 0 .. 1.
ChartScale chartScale(const std::vector<double>& values, int maxSteps);
// The label of a step of the axis: thousands separated by commas.
std::string chartStepLabel(double value, int decimals);

// How the axis labels fit under their bars: every `every`-th label is drawn,
// from the first, along the axis or turned upright.
struct ChartLabelPlan {
    int every = 1;
    bool upright = false;
};
// `slot` is the width a bar takes, `widest` the width of the widest label and
// `lineHeight` the height of a line of the labels, all in one unit.
ChartLabelPlan chartLabelPlan(double slot, double widest, double lineHeight);

}  // namespace platform
