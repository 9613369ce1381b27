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

#include "platform/ChartModel.h"
#include "platform/Forms.h"

namespace platform {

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
