// The charts form of the calculators: the bar values it prepares for every
// chart kind, the calculator each kind returns to, the charts it loads (two
// bars for a single result), the flat and three-dimensional switch, its
// printouts with and without colour, and the way back to the calculator with
// its state. The growth form opens it for real; the other calculators are
// stood in for by forms on the same calculator frame, which leave in the
// shared state what those calculators leave. With ZELVORA_PICTURES set to a
// folder, pictures of every chart and of a printout are kept there.
#include "calculators/charts/Graphics.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calculators/capital/CapitalRequired.h"
#include "calculators/charts/ChartValues.h"
#include "calculators/compound/CompoundRate.h"
#include "calculators/frame/CalculatorFrame.h"
#include "calculators/growth/CalcInpt.h"
#include "calculators/income/RetirementIncome.h"
#include "calculators/plank/PlanKGrowth.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "platform/testing/Testing.h"
#include "support/ChartPrintout.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"
#include "support/Pdf.h"

using namespace zel;
using platform::MsgResult;
using zeltest::cur;
using zeltest::keepPicture;
using zeltest::ProgramFixture;

namespace {

// ---------------------------------------------------------------- preparation and return

// The shape each kind draws, as the program's calculators declare it.
class ChartPreparation : public ::testing::Test, public ProgramFixture {
protected:
    // The shape comes from the hand-off the calculator declared in app->charts, so a changed
    // declaration shows up in these tests. The form mode matters: the growth kind gives Years in
    // growth mode and Amounts in comparison mode.
    ChartShape shapeOf(ChartKind kind, std::int16_t formMode) { return app->charts.of(kind).shapeIn(formMode); }
};

// Column 5 is filled beforehand with a marker, so a row that prepareChartValues leaves alone can
// be told from one it writes or empties.
TEST_F(ChartPreparation, ColumnFiveForEveryKind) {
    struct Case {
        const char* name;
        ChartKind kind;
        std::int16_t formMode, rows;
        std::vector<Cell> column5;  // rows 1 .. 5 afterwards
    };
    // A text cell, which no bar value can equal. Where a case expects it, the preparation must not
    // have touched that row.
    const Cell old("old");
    const std::vector<Case> cases = {
        {"growth", chartkind::Growth, 1, 3, {cur(100), cur(200), cur(300), old, old}},
        // The comparison chart reads CompareValues.
        {"comparisons", chartkind::Growth, 2, 3, {old, old, old, old, old}},
        {"income at the end of each year", chartkind::IncomeValueAtEnd, 0, 3, {cur(100), cur(200), cur(300), old, old}},
        // The value at the start of each year: the capital, then the end of the year before.
        {"income at the start of each year",
         chartkind::IncomeValueAtStart,
         2,
         3,
         {cur(50000), cur(100), cur(200), cur(300), old}},
        {"income at the start of a single year",
         chartkind::IncomeValueAtStart,
         2,
         1,
         {cur(50000), cur(100), old, old, old}},
        // A single year draws a second bar: it is empty, never a value left by an earlier chart.
        {"capital required, a single year", chartkind::Capital, 0, 1, {cur(100), Cell(), old, old, old}},
        {"growth, a single year", chartkind::Growth, 1, 1, {cur(100), Cell(), old, old, old}},
        {"compound rates", chartkind::Compound, 0, 3, {old, old, old, old, old}},
        {"401(k)", chartkind::PlanK, 0, 5, {cur(100), cur(200), cur(300), cur(400), cur(500)}},
    };
    // A table and inputs are built afresh for each case, so nothing written for one chart kind can
    // make the next one pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Array2<Cell> table;
        // Rows run from 0 to 6, one more than the longest case of 5 years, so a chart that writes
        // the row after its last year still has room.
        table.dim(0, 5, 0, 6);
        for (int r = 1; r <= 6; ++r) {
            // The value tells which row it was taken from. In the start-of-year chart of 3 years,
            // 200 in row 3 of column 5 is the end value of year 2, moved down by one.
            table(4, r) = Cell(cur(100.0 * r));
            table(5, r) = old;
        }
        Array1<Currency> inputs;
        inputs.dim(0, 5);
        // Input 1 is the capital the start-of-year chart opens with. The other cases have the same
        // input and must not show it.
        inputs(1) = cur(50000);
        prepareChartValues(table, shapeOf(c.kind, c.formMode), c.rows, inputs);
        // Table rows count from 1 and the expected vector from 0, hence r - 1.
        for (int r = 1; r <= 5; ++r) EXPECT_EQ(table(5, r), c.column5[static_cast<std::size_t>(r - 1)]) << "row " << r;
        EXPECT_EQ(table(4, 2), Cell(cur(200)));  // column 4 stays
    }
}

// A start-of-year chart of 3 years also writes row 4 when the table has one, as the cases above
// show. Here the table ends at row 3, so the last value must be dropped and not written past the
// bounds.
TEST_F(ChartPreparation, TheStartOfYearChartStopsAtTheTablesEnd) {
    Array2<Cell> table;
    table.dim(0, 5, 0, 3);
    for (int r = 1; r <= 3; ++r) table(4, r) = Cell(cur(10.0 * r));
    Array1<Currency> inputs;
    inputs.dim(0, 5);
    inputs(1) = cur(7);
    ASSERT_NO_THROW(prepareChartValues(table, ChartShape::YearStarts, 3, inputs));
    EXPECT_EQ(table(5, 1), Cell(cur(7)));
    // Row 3 takes the end value of year 2, 10 * 2 = 20. The 30 of year 3 would belong in row 4,
    // which this table does not have.
    EXPECT_EQ(table(5, 3), Cell(cur(20)));
}

// Adds nothing to the fixture. It gives the tests of the way back a suite name of their own.
class ChartHandOff : public ChartPreparation {};

// Two things are tied to a chart kind here: the form that its exit returns to, and the shape its
// bars are prepared in. The first depends on the kind alone, the second on the form mode as well.
TEST_F(ChartHandOff, EveryKindGoesBackToTheCalculatorThatSetsIt) {
    struct Case {
        const char* name;
        ChartKind kind;
        std::int16_t formMode;
        const char* form;
        ChartShape shape;
    };
    const Case cases[] = {
        {"growth", chartkind::Growth, formmode::kGrowth, "CalcInpt", ChartShape::Years},
        {"comparisons", chartkind::Growth, formmode::kComparison, "CalcInpt", ChartShape::Amounts},
        {"income, a percentage", chartkind::IncomeValueAtEnd, formmode::kIncomePercentage, "Income", ChartShape::Years},
        {"income, a fixed amount", chartkind::IncomeValueAtStart, formmode::kIncomeFixed, "Income",
         ChartShape::YearStarts},
        {"capital required", chartkind::Capital, 0, "CalCaptl", ChartShape::Years},
        {"compound rates", chartkind::Compound, 0, "FindComp", ChartShape::Rates},
        {"401(k)", chartkind::PlanK, 0, "PlanK", ChartShape::Years},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app->charts.formOf(c.kind), c.form);
        EXPECT_EQ(shapeOf(c.kind, c.formMode), c.shape);
    }
    // Every kind the calculators declare goes back to a form the program has.
    const std::vector<ChartKind> kinds = app->charts.kinds();
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(kinds.empty());
    for (ChartKind kind : kinds) EXPECT_TRUE(app->hasForm(app->charts.formOf(kind))) << static_cast<int>(kind);
    // No calculator sets ChartKind::None, nor a number none of them declares.
    std::int16_t undeclared = 1;
    while (std::find(kinds.begin(), kinds.end(), ChartKind{undeclared}) != kinds.end()) ++undeclared;
    // The undeclared number is searched for from 1 upwards and not fixed, so the test still holds
    // when a calculator declares a further kind.
    for (ChartKind kind : {ChartKind::None, ChartKind{undeclared}}) {
        // Both lookups must throw. A default form or an empty hand-off would send the user back to
        // the wrong calculator without any sign of it.
        EXPECT_THROW(app->charts.formOf(kind), std::logic_error) << static_cast<int>(kind);
        EXPECT_THROW(app->charts.of(kind), std::logic_error) << static_cast<int>(kind);
    }
}

// Works on a registry of its own, so the hand-offs of the program play no part.
TEST(ChartHandOffs, AKindIsDeclaredOnceAndNeverAsNone) {
    ChartHandOffs charts;
    charts.add("First", {.kind = ChartKind{9}, .shape = ChartShape::Rates});
    // The kind is taken even though another form asks for it: one kind can lead back to one form
    // only.
    EXPECT_THROW(charts.add("Second", {.kind = ChartKind{9}}), std::logic_error);
    EXPECT_THROW(charts.add("Second", {.kind = ChartKind::None}), std::logic_error);
    // The refused additions must leave the first entry as it was, with neither its form replaced
    // nor a second kind listed.
    EXPECT_EQ(charts.formOf(ChartKind{9}), "First");
    EXPECT_EQ(charts.kinds(), std::vector<ChartKind>{ChartKind{9}});
}

// ---------------------------------------------------------------- the form

// A calculator on the shared frame whose "&Show Graph" hands over as the real one does.
class StandIn : public FormModule {
public:
    StandIn(App& app, const std::string& name, std::optional<ChartKind> kind)
        : FormModule(app, name),
          Grid1(form_.addGrid("Grid1")),
          TxtBox(form_.addTextBox("TxtBox")),
          Help1(form_.addCommandButton("Help1")),
          Graphs(form_.addCommandButton("Graphs")),
          frame(app, form_, {&Grid1, &TxtBox, &Help1, nullptr, &Graphs, nullptr}) {
        form_.move(platform::kMainFormPlace);
        Help1.setCaption(kOpenHelpCaption);
        Graphs.setCaption("&Show Graph");
        // The kind is captured by value, because the constructor's parameter is gone by the time
        // the button is clicked. An empty kind stands for a calculator that has already set the
        // chart kind in the shared state.
        Graphs.onClick = [this, kind] { frame.showGraph(kind); };
    }
    // Members are initialised in the order they are declared, whatever order the constructor lists
    // them in. The frame uses the addresses of these references, so it has to stay the last
    // member.
    platform::Grid& Grid1;
    platform::TextBox& TxtBox;
    platform::CommandButton &Help1, &Graphs;
    CalculatorFrame frame;
};

class GraphicsTest : public ::testing::Test, public ProgramFixture {
protected:
    SharedState& state() { return app->state; }
    // Looked up anew at each call, because leaving the charts unloads the form. A reference taken
    // before an exit must not be used after it.
    Graphics& charts() { return app->get<Graphics>(forms::Graphics); }
    const platform::ChartModel& shown() { return charts().Graph1.shown(); }

    // Symbol and mode go into the shared state before the form is shown, so that it opens in that
    // mode: 1 for growth, 2 for comparisons. The window is then made active so that keys and focus
    // reach it.
    CalcInpt& growth(int mode) {
        state().CurrencySymbol = "$";
        state().FormMode = static_cast<std::int16_t>(mode);
        app->show("CalcInpt");
        CalcInpt& f = app->get<CalcInpt>("CalcInpt");
        QApplication::setActiveWindow(platform::widgetOf(f.form()));
        QApplication::processEvents();
        return f;
    }

    // A stand-in calculator, registered and shown.
    StandIn& standIn(const std::string& name, std::optional<ChartKind> kind) {
        app->registerForm(name, [name, kind](App& a) { return std::make_unique<StandIn>(a, name, kind); });
        app->show(name);
        return app->get<StandIn>(name);
    }

    // What the year calculators leave: years 1 .. rows with their end values in column 4, then the total row.
    void yearTable(int rows, int tableRows = 101) {
        // The total goes into row rows + 1, so tableRows must be at least rows + 1. With the
        // default of 101 that allows up to 100 years.
        state().TrendData.dim(0, 5, 0, tableRows);
        for (int r = 1; r <= rows; ++r) {
            state().TrendData(1, r) = Cell(static_cast<std::int16_t>(r));
            // Multiples of 1000.5 are exact in binary, so the tests can compare the bars as
            // doubles without a tolerance.
            state().TrendData(4, r) = Cell(cur(1000.5 * r));
        }
        // The total row repeats the last year: with 3 rows, row 4 holds 3 and 3001.5. A chart that
        // draws one bar too many would therefore show up.
        state().TrendData(1, rows + 1) = Cell(static_cast<std::int16_t>(rows));
        state().TrendData(4, rows + 1) = Cell(cur(1000.5 * rows));
        // The inputs are dimensioned here, so a test that needs an input of its own sets it after
        // calling yearTable.
        state().InputValues.dim(0, 8);
        // Counts the years without the total row.
        state().ResultRows = static_cast<std::int16_t>(rows);
        state().ChartTitle = "Investment value at end of each Year";
    }

    // What the annual compound rate form leaves: entries 1 .. n.
    void compoundEntries(int entries) {
        // Sets no chart title; the caller does that. At most 28 entries fit, the upper bound of
        // the comparison arrays.
        state().TrendData.dim(0, 5, 0, 101);
        state().InputValues.dim(0, 3);
        state().CompareValues.dim(0, 6, 0, 28);
        state().CompareLabels.dim(0, 1, 0, 28);
        for (int k = 1; k <= entries; ++k) {
            state().CompareLabels(0, k) = "Row  " + std::to_string(k);
            // Rises by 2.5 from -7.5 at entry 1, through 0 at entry 4, to 47.5 at entry 23, so a
            // long chart has bars below and above the axis.
            state().CompareValues(5, k) = cur(2.5 * k - 10);
        }
        state().ResultRows = static_cast<std::int16_t>(entries);
        state().FormMode = 0;
    }

    static std::vector<std::string> years(int n) {
        std::vector<std::string> labels;
        for (int i = 1; i <= n; ++i) labels.push_back(std::to_string(i));
        return labels;
    }
    // Reads the shared state at the moment of the call, rows 1 to n, so what it gives depends on
    // whether the chart has already been prepared.
    std::vector<double> column(int col, int n) {
        std::vector<double> values;
        for (int i = 1; i <= n; ++i) values.push_back(state().TrendData(col, i).toDouble());
        return values;
    }

    // The buttons' states: Sav2D enabled, ThreeDee enabled, the one with the focus.
    std::string buttons() {
        // The window is made active and pending events are run first, since the focus is part of
        // the answer and a focus change may still be waiting.
        Graphics& g = charts();
        QApplication::setActiveWindow(platform::widgetOf(g.form()));
        QApplication::processEvents();
        const platform::Control* active = g.form().activeControl();
        const std::string focus = active ? active->name() : "none";
        return std::string(g.Sav2D.enabled() ? "2D on" : "2D off") + ", " +
               (g.ThreeDee.enabled() ? "3D on" : "3D off") + ", focus " + focus;
    }

    void activateCharts() {
        QApplication::setActiveWindow(platform::widgetOf(charts().form()));
        QApplication::processEvents();
    }

    // Answers the printing questions and clicks "&To Printer".
    void print(MsgResult proceed, MsgResult colour = MsgResult::No) {
        // Both answers are queued before the click because the questions are asked during it.
        // After a No to the first, the colour answer is left unused.
        messages.answer(proceed);
        messages.answer(colour);
        charts().Ptr.click();
    }
};

// Follows the whole path once: Calculate leaves the year table in the shared state, Show Graph
// hides the calculator and loads the charts, and the chart model shows what was prepared in column
// 5.
TEST_F(GraphicsTest, TheGrowthFormsShowGraphOpensTheYearChart) {
    CalcInpt& f = growth(1);
    f.Calc.click();
    f.Graphs.click();
    ASSERT_TRUE(app->isLoaded(forms::Graphics));
    Graphics& g = charts();
    EXPECT_TRUE(g.form().visible());
    EXPECT_FALSE(f.form().visible());
    EXPECT_EQ(g.form().caption(), "Charts");
    EXPECT_EQ(g.ChartView, Graphics::kYearFlat);
    EXPECT_EQ(g.ColourPrint, 0);

    // Column 4 became column 5, the bars' values.
    EXPECT_EQ(column(5, 25), column(4, 25));
    const platform::ChartModel& m = shown();
    EXPECT_EQ(m.points(), 25);
    EXPECT_EQ(m.title, "Investment value at end of each Year");
    EXPECT_EQ(m.labels, years(25));
    EXPECT_EQ(m.values, column(4, 25));
    // A fixed figure, to within half a cent. The comparisons above and below take their expected
    // values from the same table, so without it a wrong calculation would go unnoticed.
    EXPECT_NEAR(m.values[24], 566377.32, 0.005);
    EXPECT_FALSE(m.hasLegend());
    EXPECT_EQ(m.axisTitle, "");
    EXPECT_EQ(m.chartType, platform::kChartFlatBars);
    EXPECT_EQ(m.colourFlag, 0);
    // Loading the form draws the chart once; a second draw would mean that setting up the switch
    // buttons redraws it.
    EXPECT_EQ(g.Graph1.drawCount(), 1);

    EXPECT_TRUE(g.Sav2D.visible());
    // The button of the view on screen is disabled and the focus goes to the other one, so that
    // Enter or Space switches the view.
    EXPECT_EQ(buttons(), "2D off, 3D on, focus ThreeDee");
    EXPECT_EQ(g.ExitBut.caption(), "E&xit to Menu");
    EXPECT_EQ(g.Ptr.caption(), "&To Printer");
    EXPECT_EQ(g.Sav2D.caption(), "&2D of Chart shown");
    EXPECT_EQ(g.ThreeDee.caption(), "&3D of Chart shown");
    EXPECT_EQ(g.Graph1.width(), 9470);
    EXPECT_EQ(g.Graph1.height(), 5895);
    EXPECT_EQ(g.Sav2D.left(), 4905);
    keepPicture(platform::widgetOf(g.form()), "form-growth-2d");
}

TEST_F(GraphicsTest, FlatThenDepthThenFlatThenPrintPrintsTheFlatChart) {
    CalcInpt& f = growth(1);
    f.Calc.click();
    f.Graphs.click();
    // The access key below is sent to this window, and it needs to be the active one for the key
    // to reach the button.
    activateCharts();
    Graphics& g = charts();

    g.ThreeDee.click();
    EXPECT_EQ(g.ChartView, Graphics::kYearDepth);
    EXPECT_EQ(shown().chartType, platform::kChartDepthBars);
    EXPECT_EQ(shown().labels, years(25));  // the data stay as loaded
    EXPECT_EQ(buttons(), "2D on, 3D off, focus Sav2D");
    keepPicture(platform::widgetOf(g.form()), "form-growth-3d");

    // The access key of the enabled switch button.
    QTest::keyClick(platform::widgetOf(g.form()), Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(g.ChartView, Graphics::kYearFlat);
    EXPECT_EQ(shown().chartType, platform::kChartFlatBars);
    EXPECT_EQ(buttons(), "2D off, 3D on, focus ThreeDee");

    // Printing redraws the chart once, so that the colour answer takes effect. The count is taken
    // beforehand because the two switches have drawn it as well.
    const int draws = g.Graph1.drawCount();
    print(MsgResult::Yes, MsgResult::No);
    EXPECT_EQ(g.Graph1.drawCount(), draws + 1);
    EXPECT_EQ(shown().chartType, platform::kChartFlatBars);
    EXPECT_EQ(g.ChartView, Graphics::kYearFlat);
    EXPECT_EQ(buttons(), "2D off, 3D on, focus Ptr");  // the click took the focus; the redraw leaves it there
    // Two questions and the closing report. Of the report only the title is checked, since its
    // text names a file.
    ASSERT_EQ(messages.asked().size(), 3u);
    EXPECT_EQ(messages.asked()[0].text, "Continue with Printout.");
    EXPECT_EQ(messages.asked()[0].title, "Printer");
    EXPECT_EQ(messages.asked()[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(messages.asked()[1].text, "Print in Color.");
    EXPECT_EQ(messages.asked()[1].title, "Printer");
    EXPECT_EQ(messages.asked()[2].title, "Printer");  // where the PDF went
    EXPECT_EQ(platform::printer().lastTranscript(), (std::vector<std::vector<std::string>>{{"[form: Charts]"}}));
    EXPECT_EQ(g.form().height(), 6360);
    EXPECT_FALSE(platform::hourglassShown());

    // The chart's texts stay text on paper.
    const std::string pdf = platform::printer().lastDestination();
    // The words can be looked for only where the PDF tools are installed; the rest of the test
    // does not depend on them.
    if (zeltest::havePdfToText()) {
        const std::string text = zeltest::pdfText(pdf);
        EXPECT_NE(text.find("Investment value at end of each Year"), std::string::npos) << text;
        EXPECT_NE(text.find("600,000"), std::string::npos) << text;
        EXPECT_NE(text.find("Exit to Menu"), std::string::npos) << text;
    }
    zeltest::keepPdfPicture(pdf, "printout-growth-grey", 60);
}

TEST_F(GraphicsTest, EachPrintoutRedrawsWithItsColourAnswer) {
    CalcInpt& f = growth(1);
    f.Calc.click();
    f.Graphs.click();
    Graphics& g = charts();
    g.ThreeDee.click();

    struct Printout {
        MsgResult colour;
        int flag;
    };
    // Yes, No, Yes takes the flag up, down and up again, so an answer kept from the printout
    // before would be noticed in either direction.
    for (const Printout& p : {Printout{MsgResult::Yes, 1}, Printout{MsgResult::No, 0}, Printout{MsgResult::Yes, 1}}) {
        messages.clear();
        const int draws = g.Graph1.drawCount();
        // Kept to show that each printout gets a destination of its own and does not write over
        // the last one.
        const std::string before = platform::printer().lastDestination();
        print(MsgResult::Yes, p.colour);
        EXPECT_EQ(g.ColourPrint, p.flag);
        EXPECT_EQ(g.Graph1.drawCount(), draws + 1);
        EXPECT_EQ(shown().colourFlag, p.flag);
        EXPECT_EQ(shown().chartType, platform::kChartDepthBars);  // the chart named by ChartView
        EXPECT_EQ(buttons(), "2D on, 3D off, focus Sav2D");       // redrawing in depth focuses the flat switch
        EXPECT_NE(platform::printer().lastDestination(), before);
        if (p.flag == 1) {
            zeltest::keepPdfPicture(platform::printer().lastDestination(), "printout-growth-3d-colour", 60);
        }
    }

    // No to the first question: nothing is printed or redrawn, the colour choice stays.
    messages.clear();
    const int draws = g.Graph1.drawCount();
    const std::string before = platform::printer().lastDestination();
    print(MsgResult::No);
    // The colour question must not be asked once the user has declined, although an answer to it
    // is waiting.
    EXPECT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(g.Graph1.drawCount(), draws);
    EXPECT_EQ(g.ColourPrint, 1);
    EXPECT_EQ(platform::printer().lastDestination(), before);
}

TEST_F(GraphicsTest, OnPaperTheChartGrowsWithTheTallerForm) {
    // The helper looks at the finished page as a picture, which takes the poppler tools. Without
    // them the test is skipped, not failed.
    if (!zeltest::havePdfToText()) GTEST_SKIP() << "no poppler tools to look at the printout";
    CalcInpt& f = growth(1);
    f.Calc.click();
    f.Graphs.click();
    Graphics& g = charts();

    // The chart fills the printed form down to the strip of buttons at its foot.
    zeltest::expectChartPrintout(g.Ptr, {MsgResult::Yes, MsgResult::Yes}, g.form(), g.Graph1, g.Label1, g.ThreeDee,
                                 messages, folder.file("printout.png"));
}

TEST_F(GraphicsTest, APrinterFailureIsReportedAndTheFormGetsItsHeightBack) {
    CalcInpt& f = growth(1);
    f.Calc.click();
    f.Graphs.click();
    Graphics& g = charts();

    // The form as the printout sees it: taller, under the hourglass.
    struct Seen {
        std::string text;
        int height;
        bool hourglass;
    };
    std::vector<Seen> seen;
    std::vector<MsgResult> answers{MsgResult::Yes, MsgResult::Yes};
    // Takes the place of the fixture's handler to note the form's height and the hourglass while
    // each message is up, which cannot be seen after the click returns. The first two messages get
    // Yes, later ones OK.
    platform::setMessageHandler([&](const platform::MessageRecord& m) {
        seen.push_back({m.text, g.form().height(), platform::hourglassShown()});
        if (answers.empty()) return MsgResult::OK;
        const MsgResult answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    // Set before the click, because the document is made while the click is being handled.
    platform::printer().failNextDocument();
    g.Ptr.click();
    // The handler above refers to local variables of this test, so it is replaced before they go.
    // The printout at the end then takes its answers from the fixture again.
    platform::setMessageHandler([this](const platform::MessageRecord& m) { return messages.handle(m); });

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].height, 6360);
    EXPECT_FALSE(seen[0].hourglass);
    EXPECT_NE(seen[2].text.find("could not be made"), std::string::npos) << seen[2].text;
    EXPECT_EQ(seen[2].height, 6360);  // the image was taken before the printer reports
    EXPECT_TRUE(seen[2].hourglass);
    EXPECT_EQ(g.form().height(), 6360);
    EXPECT_FALSE(platform::hourglassShown());
    EXPECT_TRUE(g.form().visible());

    // The next printout goes through.
    print(MsgResult::Yes, MsgResult::Yes);
    EXPECT_EQ(platform::printer().lastTranscript(), (std::vector<std::vector<std::string>>{{"[form: Charts]"}}));
}

TEST_F(GraphicsTest, ExitGoesBackToTheGrowthFormAsItWasLeft) {
    CalcInpt& f = growth(1);
    f.Calc.click();
    // Read before the visit: the grid must show the same total afterwards without Calculate being
    // clicked again.
    const std::string total = f.Grid1.textAt(27, 3);
    const Currency rate = state().InputValues(3);
    f.Graphs.click();
    charts().ThreeDee.click();
    activateCharts();
    QTest::keyClick(platform::widgetOf(charts().form()), Qt::Key_X, Qt::AltModifier);
    // The unloading is finished by events that are still pending, so the checks on the loaded form
    // have to wait for them.
    settle();
    EXPECT_FALSE(app->isLoaded(forms::Graphics));
    EXPECT_TRUE(f.form().visible());
    EXPECT_EQ(f.Grid1.textAt(27, 3), total);
    EXPECT_EQ(state().InputValues(3), rate);
    EXPECT_EQ(state().ChartKind, chartkind::Growth);
    EXPECT_EQ(state().ResultRows, 25);

    // A second visit starts afresh: flat, colour flag 0.
    f.Graphs.click();
    // The first visit was left in depth view, so a flat chart here shows that the view was not
    // carried over.
    EXPECT_EQ(charts().ChartView, Graphics::kYearFlat);
    EXPECT_EQ(charts().ColourPrint, 0);
    EXPECT_EQ(shown().chartType, platform::kChartFlatBars);
}

TEST_F(GraphicsTest, TheGrowthComparisonsOpenTheComparisonChart) {
    CalcInpt& f = growth(2);
    f.Calc.click();
    f.Graphs.click();
    // A single entry draws a second, empty bar.
    EXPECT_EQ(shown().legends, (std::vector<std::string>{"Row  1", ""}));
    // With one entry the second bar has no value, and the chart gets 0 for it.
    EXPECT_EQ(shown().values, (std::vector<double>{state().CompareValues(5, 1).toDouble(), 0}));
    EXPECT_NEAR(shown().values[0], 566377.32, 0.005);
    EXPECT_EQ(shown().axisTitle, "Value $");
    EXPECT_EQ(charts().ChartView, Graphics::kCompareFlat);
    charts().ExitBut.click();
    settle();

    // The calculator was only hidden while the charts were open, so f is still the same form and a
    // second Calculate adds an entry to the first one.
    f.InRate.setFocus();
    QTest::keyClicks(platform::lineEditOf(f.InRate), "10");
    f.Calc.click();
    // The bars below are read from two entries, so the test stops here if the second was not
    // added.
    ASSERT_EQ(state().ResultRows, 2);
    f.Graphs.click();
    Graphics& g = charts();
    EXPECT_EQ(shown().legends, (std::vector<std::string>{"Row  1", "Row  2"}));
    EXPECT_EQ(shown().values,
              (std::vector<double>{state().CompareValues(5, 1).toDouble(), state().CompareValues(5, 2).toDouble()}));
    // The entries are named by the legend; the labels along the axis stay blank, one for each bar.
    EXPECT_EQ(shown().labels, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(shown().title, "Savings Comparisons");
    keepPicture(platform::widgetOf(g.form()), "form-comparisons-2d");

    g.ThreeDee.click();
    EXPECT_EQ(g.ChartView, Graphics::kCompareDepth);
    EXPECT_EQ(shown().chartType, platform::kChartDepthBars);
    EXPECT_EQ(buttons(), "2D on, 3D off, focus Sav2D");
    keepPicture(platform::widgetOf(g.form()), "form-comparisons-3d");
    g.Sav2D.click();
    EXPECT_EQ(g.ChartView, Graphics::kCompareFlat);
    EXPECT_EQ(buttons(), "2D off, 3D on, focus ThreeDee");
}

// The other calculators, as they leave the shared state.
TEST_F(GraphicsTest, EveryCalculatorGetsItsChartAndComesBackAsItWasLeft) {
    // One round trip from a calculator to the charts and back. The leave function fills the shared
    // state before the click and check looks at the chart that comes of it.
    struct Visit {
        const char* name;
        const char* form;
        std::optional<ChartKind> showGraphKind;  // what its "&Show Graph" sets (Income's Calculate set it)
        std::function<void()> leave;             // the shared state the calculator leaves
        std::function<void(const platform::ChartModel&)> check;
    };
    // One bar a year, its value the year's end value.
    auto yearsOf = [this](int bars) {
        // The expected values are read when the check runs, not when the list of visits is built:
        // at that point no calculator has filled the table yet. The number of bars is copied, as
        // yearsOf has returned by then.
        return [this, bars](const platform::ChartModel& m) {
            EXPECT_EQ(m.labels, years(bars));
            EXPECT_EQ(m.values, column(4, bars));
        };
    };
    const std::vector<Visit> visits = {
        {"retirement income by percentage", "Income", std::nullopt,
         [this] {
             yearTable(20, 362);
             state().ChartKind = chartkind::IncomeValueAtEnd;
             state().ChartTitle = "Retirement value at end of each Year";
         },
         yearsOf(20)},
        {"retirement income by fixed amount", "Income", std::nullopt,
         [this] {
             yearTable(12, 362);
             state().InputValues(1) = cur(100000);
             state().FormMode = 2;  // a year chart all the same
             state().ChartKind = chartkind::IncomeValueAtStart;
             state().ChartTitle = "Retirement value at start of each Year";
         },
         [this](const platform::ChartModel& m) {
             EXPECT_EQ(m.labels, years(12));
             // Twelve bars: the capital, then the end values of years 1 to 11. The end of year 12
             // is the start of a year the chart does not have.
             std::vector<double> expected{100000};
             for (int i = 1; i <= 11; ++i) expected.push_back(1000.5 * i);
             EXPECT_EQ(m.values, expected);
             EXPECT_FALSE(m.hasLegend());
             EXPECT_EQ(m.axisTitle, "");
         }},
        {"capital required, one year", "CalCaptl", chartkind::Capital,
         [this] {
             yearTable(1);
             state().TrendData(1, 2) = Cell(static_cast<std::int16_t>(2));  // the totals row holds n + 1
         },
         // The second bar is the total row: its year as label, an empty value as 0.
         [](const platform::ChartModel& m) {
             EXPECT_EQ(m.labels, (std::vector<std::string>{"1", "2"}));
             // Column 4 of the total row holds 1000.5, but the second bar must be 0, because the
             // preparation empties its cell in column 5.
             EXPECT_EQ(m.values, (std::vector<double>{1000.5, 0}));
         }},
        {"capital required, ten years", "CalCaptl", chartkind::Capital, [this] { yearTable(10); }, yearsOf(10)},
        {"401(k) plan", "PlanK", chartkind::PlanK, [this] { yearTable(30); }, yearsOf(30)},
        {"annual compound rate, 23 entries", "FindComp", chartkind::Compound,
         [this] {
             compoundEntries(23);
             state().ChartTitle = "Annual compound growth comparisons";
         },
         [](const platform::ChartModel& m) {
             ASSERT_EQ(m.points(), 23);
             EXPECT_EQ(m.legends[0], "Row  1");
             EXPECT_EQ(m.legends[22], "Row  23");
             // Entry 1 gives 2.5 * 1 - 10 = -7.5 and entry 23 gives 2.5 * 23 - 10 = 47.5, so the
             // ends of the list are neither cut off nor shifted.
             EXPECT_DOUBLE_EQ(m.values[0], -7.5);
             EXPECT_DOUBLE_EQ(m.values[22], 47.5);
             EXPECT_EQ(m.axisTitle, "Gain %");
         }},
        {"annual compound rate, one entry", "FindComp", chartkind::Compound,
         [this] {
             compoundEntries(1);
             state().ChartTitle = "Annual compound growth comparisons";
         },
         [](const platform::ChartModel& m) {
             EXPECT_EQ(m.legends, (std::vector<std::string>{"Row  1", ""}));
             EXPECT_EQ(m.values, (std::vector<double>{-7.5, 0}));
         }},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.name);
        StandIn& calculator = standIn(v.form, v.showGraphKind);
        v.leave();
        const std::string title = state().ChartTitle;
        calculator.Graphs.click();
        ASSERT_TRUE(app->isLoaded(forms::Graphics));
        EXPECT_TRUE(charts().form().visible());
        EXPECT_FALSE(calculator.form().visible());
        EXPECT_EQ(shown().title, title);
        v.check(shown());
        // Kind and row count are part of the name because a form can be visited more than once,
        // and its pictures would otherwise replace each other.
        const std::string stem = std::string(v.form) + "-" + std::to_string(static_cast<int>(state().ChartKind)) + "-" +
                                 std::to_string(state().ResultRows);
        keepPicture(platform::widgetOf(charts().form()), stem + "-2d");
        charts().ThreeDee.click();
        keepPicture(platform::widgetOf(charts().form()), stem + "-3d");

        const Cell kept = state().TrendData(4, 1);
        charts().ExitBut.click();
        settle();
        EXPECT_FALSE(app->isLoaded(forms::Graphics));
        EXPECT_TRUE(calculator.form().visible());
        EXPECT_EQ(state().TrendData(4, 1), kept);
        // Income, CalCaptl and FindComp come up twice in the list. The next visit registers the
        // name again and needs a new form with its own chart kind, not the one still loaded.
        app->unload(v.form);
        settle();
    }
}

// The form is called Income but hands over the capital kind, whose way back leads to CalCaptl.
TEST_F(GraphicsTest, AHandOffThatWouldComeBackElsewhereFailsLoudly) {
    StandIn& calculator = standIn("Income", chartkind::Capital);
    yearTable(3);
    // Called directly and not through the button, so the exception reaches the test. It must come
    // before anything is shown or hidden, which the two checks below confirm.
    EXPECT_THROW(calculator.frame.showGraph(chartkind::Capital), std::logic_error);
    EXPECT_FALSE(app->isLoaded(forms::Graphics));
    EXPECT_TRUE(calculator.form().visible());
}

}  // namespace
