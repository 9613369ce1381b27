// The trend chart "Charts": the data values of the database, 26 to a page,
// oldest at the left and labelled with their dates, flat or in depth. Back
// pages to older records, Forward to newer ones; the printout is the form's
// image. Exit returns to the form that opened the chart (GraphReturnTo).
#pragma once

#include <cstdint>
#include <string>

#include "platform/Chart.h"
#include "platform/Forms.h"
#include "shell/App.h"
#include "trend/TrendChartPages.h"

namespace zel {

using namespace values;

class TrendGraph : public FormModule {
public:
    explicit TrendGraph(App& app);
    std::string helpSection() const override { return "trendchart"; }
    void Load() override;
    platform::Control* initialFocus() override { return &ExitBut; }

    platform::Chart& Graph1;
    platform::Label& Label1;  // the strip behind the buttons
    platform::CommandButton &ExitBut, &Ptr, &Prev, &Forward, &Oned, &ThreeD;

    int PageFirst = 1, PageLast = 1, PagePoints = 2;
    std::int16_t ChartShown = 0;   // 0 nothing drawn, 1 flat, 2 in depth
    std::int16_t ColourPrint = 0;  // 1 after "Print in Color." was answered Yes

    // Loads the page into the chart and draws it flat (threeD false) or in
    // depth; a failure is reported in "Graph Error".
    void DrawTrendChart(bool threeD);

private:
    void setPage(const TrendPage& page);
    void redraw();
    void back();
    void forward();
    void printChart();
    void exitChart();
};

}  // namespace zel
