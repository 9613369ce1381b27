/*
 * Draws a calculator's results as a bar chart, flat or in depth, and prints it or goes back to the
 * calculator. Load picks the chart's shape from ChartKind and FormMode, has the chart values
 * prepared and draws the flat view. The flat drawing sends titles, labels and values to Graph1;
 * the depth drawing only changes the chart type and redraws what Graph1 already holds, so a flat
 * drawing has to come first. ChartView records the view on show, and printing uses it to draw that
 * view again.
 */
#include "calculators/charts/Graphics.h"

#include <stdexcept>

#include "calculators/charts/ChartValues.h"
#include "calculators/frame/CalcTables.h"
#include "shell/FormPrintout.h"
#include "shell/FormStyle.h"

namespace zel {

using namespace values;

namespace {

constexpr int kButtonTop = 6000, kButtonHeight = 325;

}  // namespace

// ---------------------------------------------------------------- the form

Graphics::Graphics(App& app)
    : FormModule(app, forms::Graphics, kButtonFont),
      Graph1(form_.addChart("Graph1")),
      Label1(form_.addLabel("Label1")),
      ExitBut(form_.addCommandButton("ExitBut")),
      Ptr(form_.addCommandButton("Ptr")),
      Sav2D(form_.addCommandButton("Sav2D")),
      ThreeDee(form_.addCommandButton("ThreeDee")) {
    setUpChartForm(form_, "Charts", Graph1, 9470, Label1, 9475);
    placeButtons({{ExitBut, "E&xit to Menu", 180, kButtonTop, 1455, kButtonHeight},
                  {Ptr, "&To Printer", 1800, kButtonTop, 1230, kButtonHeight},
                  {Sav2D, "&2D of Chart shown", 4905, kButtonTop, 2175, kButtonHeight},
                  {ThreeDee, "&3D of Chart shown", 7245, kButtonTop, 2130, kButtonHeight}});
    form_.setTabOrder({&ExitBut, &Ptr, &Sav2D, &ThreeDee});

    ExitBut.onClick = [this] { exitToCalculator(); };
    form_.setExitButton(&ExitBut);
    Ptr.onClick = [this] { printChart(); };
    Sav2D.onClick = [this] {
        if (comparisonChart()) {
            Compare2D();
            ChartView = kCompareFlat;
        } else {
            YearChart2D();
            ChartView = kYearFlat;
        }
    };
    ThreeDee.onClick = [this] {
        if (comparisonChart()) {
            ChartView = kCompareDepth;
            Compare3D();
        } else {
            ChartView = kYearDepth;
            YearChart3D();
        }
    };
}

void Graphics::Load() {
    // A new load starts without colour, whatever was answered for an earlier printout.
    ColourPrint = 0;
    // A kind that no calculator declared fails here.
    shape_ = app.charts.of(state.ChartKind).shapeIn(state.FormMode);
    // shape_ has to be set by now: the preparation takes it, and comparisonChart() below decides
    // by it which chart is drawn.
    prepareChartValues(state.TrendData, shape_, state.ResultRows, state.InputValues);
    if (comparisonChart()) {
        ChartView = kCompareFlat;
        Compare2D();
    } else {
        ChartView = kYearFlat;
        YearChart2D();
    }
}

void Graphics::YearChart2D() {
    loadAndDraw(false);
}

void Graphics::Compare2D() {
    loadAndDraw(true);
}

void Graphics::YearChart3D() {
    drawInDepth(false);
}

void Graphics::Compare3D() {
    drawInDepth(true);
}

// Sends the whole chart afresh. A comparison takes its legends and values from CompareLabels and
// CompareValues, a year chart its labels and bars from TrendData.
void Graphics::loadAndDraw(bool comparison) {
    // Coming back from the depth view, ThreeDee is enabled and given the focus before Sav2D, which
    // may hold the focus, is disabled.
    if (!ThreeDee.enabled()) {
        ThreeDee.setEnabled(true);
        ThreeDee.setFocus();
    }
    Sav2D.setVisible(true);
    if (Sav2D.enabled()) Sav2D.setEnabled(false);

    const int n = chartBars(state.ResultRows);
    Graph1.setCurrentPoint(1);
    Graph1.setPointCount(n);
    Graph1.setTitle(state.ChartTitle);
    if (comparison) Graph1.setAxisTitle(shape_ == ChartShape::Amounts ? "Value " + state.CurrencySymbol : "Gain %");
    Graph1.setDataSet(1);
    Graph1.setAutoAdvance(1);
    Graph1.setColourFlag(ColourPrint);
    // No point number is passed in the loop: auto-advance moves on to the next point after each
    // text. Table rows count from 1, as the points do.
    for (int i = 1; i <= n; ++i) {
        if (comparison)
            Graph1.setLegend(state.CompareLabels(kCompareLabelColumn, i));
        else
            Graph1.setLabel(state.TrendData(kYearColumn, i).toText());
    }
    Graph1.setPointCount(n);
    // The texts have moved the current point on, so it goes back to 1; otherwise the values would
    // not start at the first bar.
    Graph1.setCurrentPoint(1);
    Graph1.setAutoAdvance(1);
    const int points = Graph1.pointCount();
    for (int i = 1; i <= points; ++i)
        Graph1.setValue(comparison ? state.CompareValues(kCompareValueColumn, i).toDouble()
                                   : state.TrendData(kChartColumn, i).toDouble());
    Graph1.setChartType(platform::kChartFlatBars);
    Graph1.draw(platform::kChartDraw);
}

// Sends no labels or values, only the colour flag and the chart type.
void Graphics::drawInDepth(bool comparison) {
    Sav2D.setVisible(true);
    // The two buttons swap here: Sav2D must be enabled before it can take the focus below.
    if (!Sav2D.enabled()) {
        Sav2D.setEnabled(true);
        ThreeDee.setEnabled(false);
    }
    Sav2D.setFocus();
    if (comparison) ThreeDee.setEnabled(false);
    Graph1.setColourFlag(ColourPrint);
    Graph1.setChartType(platform::kChartDepthBars);
    Graph1.draw(platform::kChartRedraw);
}

// Handed to the printing as a callback. Both ways of drawing pass ColourPrint to the chart, so
// drawing the same view again brings in its present value.
void Graphics::redrawView() {
    switch (ChartView) {
        case kYearFlat:
            YearChart2D();
            break;
        case kYearDepth:
            YearChart3D();
            break;
        case kCompareFlat:
            Compare2D();
            break;
        case kCompareDepth:
            Compare3D();
            break;
        default:
            // A ChartView still at its initial 0, as before Load, ends here too.
            throw std::logic_error("no chart view " + std::to_string(ChartView));
    }
}

void Graphics::printChart() {
    printChartForm(form_, Graph1, {&Label1, &ExitBut, &Ptr, &Sav2D, &ThreeDee}, ColourPrint, [this] { redrawView(); });
}

void Graphics::exitToCalculator() {
    // ChartKind and the shared arrays stay as they are: the calculator is shown as it was left.
    const std::string calculator = app.charts.formOf(state.ChartKind);
    // Nothing of this form is read after the unload: the calculator's name and the app are held in
    // locals first.
    App& application = app;
    application.unload(forms::Graphics);
    application.show(calculator);
}

}  // namespace zel
