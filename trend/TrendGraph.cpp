/*
 * Draws the database's values as a bar chart, one page of records at a time, and lets the user
 * turn pages, switch between flat and depth bars, print and leave. Load picks the first page and
 * draws it; the paging buttons ask the page functions for a neighbouring range, store it with
 * setPage and call redraw. Drawing goes through DrawTrendChart, which reads the records from the
 * shared state by the stored page bounds. ChartShown carries the chosen style from one page to the
 * next. The opener must set GraphReturnTo before the chart is left, since exitChart goes back by
 * it.
 */
#include "trend/TrendGraph.h"

#include <stdexcept>

#include "platform/Services.h"
#include "shell/FormNames.h"
#include "shell/FormPrintout.h"
#include "shell/FormStyle.h"
#include "trend/Messages.h"
#include "trend/RecordColumns.h"
#include "trend/TrendFile.h"
#include "values/Dates.h"
#include "values/RuntimeError.h"

namespace zel {

using namespace values;

namespace {

constexpr int kButtonTop = 6000, kButtonHeight = 325;
// The bars are half as wide again as the gaps between them.
constexpr int kTrendBarWidth = 150;

}  // namespace

// ---------------------------------------------------------------- the form

TrendGraph::TrendGraph(App& app)
    : FormModule(app, forms::TrendGraph, kButtonFont),
      Graph1(form_.addChart("Graph1")),
      Label1(form_.addLabel("Label1")),
      ExitBut(form_.addCommandButton("ExitBut")),
      Ptr(form_.addCommandButton("Ptr")),
      Prev(form_.addCommandButton("Prev")),
      Forward(form_.addCommandButton("Forward")),
      Oned(form_.addCommandButton("Oned")),
      ThreeD(form_.addCommandButton("ThreeD")) {
    setUpChartForm(form_, "Charts", Graph1, 9480, Label1, 9480);
    placeButtons({{ExitBut, "E&xit", 240, kButtonTop, 1140, kButtonHeight},
                  {Ptr, "To &Printer", 1620, kButtonTop, 1215, kButtonHeight},
                  {Prev, "&Back", 3090, kButtonTop, 1215, kButtonHeight},
                  {Forward, "&Forward", 4530, kButtonTop, 1215, kButtonHeight},
                  {Oned, "&TwoD Chart", 5910, kButtonTop, 1515, kButtonHeight},
                  {ThreeD, "Three&D  Chart", 7590, kButtonTop, 1740, kButtonHeight}});
    form_.setTabOrder({&ExitBut, &Ptr, &Prev, &Forward, &Oned, &ThreeD});

    ExitBut.onClick = [this] { exitChart(); };
    form_.setExitButton(&ExitBut);
    Ptr.onClick = [this] { printChart(); };
    Prev.onClick = [this] { back(); };
    Forward.onClick = [this] { forward(); };
    Oned.onClick = [this] {
        // The button of the style on the screen is the disabled one, so the two are switched as a
        // pair here, in the other handler and in Load.
        if (Oned.enabled()) {
            Oned.setEnabled(false);
            ThreeD.setEnabled(true);
        }
        ChartShown = 1;
        DrawTrendChart(false);
    };
    ThreeD.onClick = [this] {
        if (ThreeD.enabled()) {
            ThreeD.setEnabled(false);
            Oned.setEnabled(true);
        }
        ChartShown = 2;
        DrawTrendChart(true);
    };
}

void TrendGraph::Load() {
    ChartShown = 0;
    ColourPrint = 0;
    const int n = state.RecordCount;
    // With no records the page bounds stay untouched and ChartShown stays 0, which redraw treats
    // as flat.
    if (n <= 0) {
        platform::msgBox("No Data to work with.", platform::MsgButtons::OK, "Advisory");
        return;
    }
    setPage(firstTrendPage(n));
    // The first page holds the newest records, so there is nothing to go forward to. If it also
    // reaches the last record, as 20 records on a page of 26 do, Back is disabled too.
    Forward.setEnabled(false);
    if (PageLast >= n) Prev.setEnabled(false);
    DrawTrendChart(false);
    ChartShown = 1;
    if (Oned.enabled()) {
        Oned.setEnabled(false);
        ThreeD.setEnabled(true);
    }
}

void TrendGraph::setPage(const TrendPage& page) {
    PageFirst = page.PageFirst;
    PageLast = page.PageLast;
    PagePoints = page.PagePoints;
}

void TrendGraph::DrawTrendChart(bool threeD) {
    // Stays 0 except while values are loaded, so the handler below can tell a bad value from a
    // failure in a label or in the drawing.
    int row = 0;
    try {
        Graph1.setBarWidth(kTrendBarWidth);
        Graph1.setCurrentPoint(1);
        Graph1.setPointCount(PagePoints);
        Graph1.setTitle(state.DatabaseTitle);
        Graph1.setDataSet(1);
        Graph1.setAutoAdvance(1);
        Graph1.setColourFlag(ColourPrint);
        // The oldest record of the page is the first point, at the left.
        for (int r = PageLast; r >= PageFirst; --r) Graph1.setLabel(trendDateLabel(state.TrendData(kDateColumn, r)));
        Graph1.setPointCount(PagePoints);
        // The labels have moved the current point on; without going back to 1 the values would not
        // start under the first label.
        Graph1.setCurrentPoint(1);
        Graph1.setAutoAdvance(1);
        for (row = PageLast; row >= PageFirst; --row) Graph1.setValue(state.TrendData(kValueColumn, row).toDouble());
        // The loop ends one below PageFirst: on a page starting at record 27 row would be 26, and
        // a failing draw would name the value of a record not on the page.
        row = 0;
        Graph1.setChartType(threeD ? platform::kChartDepthBars : platform::kChartFlatBars);
        Graph1.draw(threeD ? platform::kChartRedraw : platform::kChartDraw);
    } catch (const RuntimeError&) {
        std::string message = kGraphErrorMessage;
        // The value that failed is named; reading it again cannot fail, as its text is all that is asked.
        if (row != 0) message += localeFigure(state.TrendData(kValueColumn, row).toText());
        platform::msgBox(message, platform::MsgButtons::OK, kGraphErrorTitle);
    }
}

void TrendGraph::redraw() {
    DrawTrendChart(ChartShown == 2);
}

void TrendGraph::back() {
    // Enabled before the page is looked up, because Forward takes the focus when there is no older
    // page. In that case the bounds and the chart stay as they are.
    if (!Forward.enabled()) Forward.setEnabled(true);
    const std::optional<TrendPage> older = olderTrendPage({PageFirst, PageLast, PagePoints}, state.RecordCount);
    if (!older) {
        Prev.setEnabled(false);
        Forward.setFocus();
        platform::beep();
        return;
    }
    setPage(*older);
    redraw();
}

void TrendGraph::forward() {
    if (!Prev.enabled()) Prev.setEnabled(true);
    // Needs no record count, unlike back: newer records have lower numbers, so the paging ends at
    // record 1.
    const std::optional<TrendPage> newer = newerTrendPage({PageFirst, PageLast, PagePoints});
    if (!newer) {
        Forward.setEnabled(false);
        Prev.setFocus();
        platform::beep();
        return;
    }
    setPage(*newer);
    redraw();
}

void TrendGraph::printChart() {
    printChartForm(form_, Graph1, {&Label1, &ExitBut, &Ptr, &Prev, &Forward, &Oned, &ThreeD}, ColourPrint,
                   [this] { redraw(); });
}

void TrendGraph::exitChart() {
    // The opener is settled before anything is unloaded, so an unset GraphReturnTo throws with the
    // chart still loaded.
    const char* opener = nullptr;
    if (state.GraphReturnTo == TrendChartOpener::Averatios)
        opener = forms::Averatios;
    else if (state.GraphReturnTo == TrendChartOpener::Trendmenu)
        opener = forms::Trendmenu;
    else
        throw std::logic_error("the trend chart was opened by no form (GraphReturnTo " +
                               std::to_string(static_cast<int>(state.GraphReturnTo)) + ")");
    ChartShown = 0;
    // Taken as locals so that nothing after the unload is reached through this form's own members.
    App& application = app;
    SharedState& shared = state;
    application.unload(forms::TrendGraph);
    application.show(opener);
    shared.GraphReturnTo = TrendChartOpener::None;
}

}  // namespace zel
