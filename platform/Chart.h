// The bar chart of the charts forms, drawn by us. A form loads it point by
// point and then draws it:
//
//   setCurrentPoint(1); setPointCount(n); setTitle(...);
//   setDataSet(1); setAutoAdvance(1); setColourFlag(flag);
//   n times setLabel(...) or setLegend(...)   (each moves to the next point)
//   n times setValue(...)
//   setChartType(3 or 4); draw(2 or 3);
//
// What the operations build is a ChartModel, plain data; draw() takes a copy
// of it and shows that copy until the next draw, so loading new points does
// not disturb the chart on the screen. The chart draws its title, one bar per
// point on a value axis with round steps and grid lines, negative bars below
// the zero line, the axis labels under the bars (every second or third one,
// or turned upright, when they do not fit side by side), the axis title beside
// the value axis and, once a point has a legend text, a legend that gives each
// bar its own fill; the bars of such a chart without axis labels are numbered
// under the bars, so that each one can be found in the legend. Type 4 gives
// the bars depth.
//
// The colour flag matters on paper only: 1 prints the colours of the screen,
// 0 prints shades of grey with a pattern of its own for each legend entry, so
// that the bars stay apart on a black-and-white printer. The screen always
// shows colours.
//
// A request the chart cannot carry out (a point outside 1 .. the number of
// points, fewer than one point, a chart type or drawing mode it does not know,
// a data set other than the first) throws std::invalid_argument: the forms
// never make one.
#pragma once

#include <string>
#include <vector>

#include "platform/Forms.h"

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

// The value axis: from `low` to `high` in steps of `step`, zero always on it.
struct ChartScale {
    double low = 0, high = 1, step = 1;
    int decimals = 0;  // the decimals the step labels need
};
// A scale with round steps (1, 2 or 5 times a power of ten) that takes every
// value and zero, with at most maxSteps steps (at least 1). All values zero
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

class Chart : public Control {
public:
    // The current point, 1 .. the number of points: the next label, legend or value goes to it.
    void setCurrentPoint(int point);
    int currentPoint() const;
    // Points that stay keep their label, legend and value; new points start unlabelled and 0.
    // The current point moves back to the last point when it lies beyond it.
    void setPointCount(int count);
    int pointCount() const;

    void setTitle(const std::string& title);
    void setAxisTitle(const std::string& title);
    // The chart holds one data set, the first (1).
    void setDataSet(int set);
    // 1: each label, legend or value moves the current point on by one, after the
    // last point back to the first; 0: it stays.
    void setAutoAdvance(int on);
    int autoAdvance() const;
    void setColourFlag(int flag);  // 1 colours on paper, 0 shades of grey

    void setLabel(const std::string& text);   // the axis label of the current point
    void setLegend(const std::string& text);  // the legend text of the current point
    void setValue(double value);              // the value of the current point

    void setChartType(int type);  // kChartFlatBars or kChartDepthBars
    // The width of the bars against the gaps between them, in hundredths (150: a bar
    // half as wide again as its gap). Takes effect at the next draw.
    void setBarWidth(int hundredths);
    // kChartDraw or kChartRedraw: shows the chart as loaded now.
    void draw(int mode);

    const ChartModel& model() const;  // as loaded
    const ChartModel& shown() const;  // as drawn last
    int drawCount() const;            // draws since the chart was made

private:
    using Control::Control;
    friend class Form;
};

}  // namespace platform
