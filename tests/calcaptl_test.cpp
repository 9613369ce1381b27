// The capital-required form driven in-process through real widgets: its
// boxes and their defaults, the year table of the help example, the entries
// it refuses, the help beside the boxes, the report through "To &Printer",
// the chart hand-off and the way back to the main menu.
#include "calculators/capital/CalCaptl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "calculators/capital/CapitalRequired.h"
#include "calculators/charts/Graphics.h"
#include "platform/Printer.h"
#include "platform/testing/Testing.h"
#include "shell/MainMenu.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"
#include "support/Pdf.h"

using namespace zel;
using platform::MsgResult;
using zeltest::activate;
using zeltest::cur;
using zeltest::field;
using zeltest::keepPicture;
using zeltest::printedLines;
using zeltest::type;

namespace {

using Row = std::vector<std::string>;

class CalCaptlTest : public zeltest::CalculatorFormTest<CalCaptl> {
protected:
    CalCaptlTest() : CalculatorFormTest(forms::CalCaptl) {}
    platform::Grid& grid() override { return form().Grid1; }
    // Types the three inputs and leaves the last box, as a user does before Calculate.
    void enter(const QString& capital, const QString& rate, const QString& years) {
        type(form().InLumpInv, capital);
        type(form().InRate, rate);
        type(form().InTerm, years);
        leave();
    }
};

// ---------------------------------------------------------------- the fresh form

TEST_F(CalCaptlTest, FreshFormShowsItsBoxesDefaultsAndGrid) {
    CalCaptl& f = open();
    keepPicture(platform::widgetOf(f.form()), "calcaptl-fresh");
    EXPECT_EQ(f.form().caption(), "Amount of Annual Investment Required");
    EXPECT_EQ(f.Label5.caption(), " Amount of Capital I want  on Retirement.");
    EXPECT_EQ(f.Label2.caption(), " Annual Interest/Growth    Rate (%).");
    EXPECT_EQ(f.Label3.caption(), " At the end of how many    Years.");
    EXPECT_EQ(f.Label1.caption(), "");
    EXPECT_EQ(f.Label1.backColor(), platform::kGrey);
    EXPECT_EQ(f.InTerm.top(), 2760);
    EXPECT_EQ(f.InRate.width(), 2080);
    EXPECT_EQ(f.InLumpInv.backColor(), platform::kYellow);
    EXPECT_EQ(f.Prt.caption(), "To &Printer");
    EXPECT_EQ(f.Prt.top(), 6000);
    EXPECT_EQ(f.Calc.top(), 5985);

    EXPECT_EQ(f.InLumpInv.text(), field("$100,000.00", 18));
    EXPECT_EQ(f.InRate.text(), field("20.00", 20) + "%");
    EXPECT_EQ(f.InTerm.text(), field("25", 21));
    EXPECT_EQ(state().InputValues.ubound(), 3);
    EXPECT_EQ(state().InputValues(1), cur(100000));
    EXPECT_EQ(state().InputValues(2), cur(20));
    EXPECT_EQ(state().InputValues(3), cur(25));
    EXPECT_EQ(state().TrendData.ubound(1), 5);
    EXPECT_EQ(state().TrendData.ubound(2), 101);
    EXPECT_EQ(f.InLumpInv.listCount(), 6);
    EXPECT_EQ(f.InLumpInv.list(5), "600000");
    EXPECT_EQ(f.InRate.list(1), "12.5");
    EXPECT_EQ(f.InTerm.list(4), "25");

    EXPECT_EQ(f.Grid1.cols(), 4);
    EXPECT_EQ(f.Grid1.rows(), 25);
    EXPECT_EQ(row(0), (Row{"Year Number", "     Annual       Investment", "Interest/Growth Compounded",
                           "        Current           Value"}));
    EXPECT_EQ(f.Grid1.rowHeight(0), 500);
    EXPECT_TRUE(gridBodyEmpty());
    EXPECT_TRUE(f.InLumpInv.hasFocus());
    EXPECT_EQ(state().LoopIndex, 25);
    EXPECT_EQ(state().ResultRows, 0);

    // Enter runs down the boxes to the Calculate button without pressing it.
    for (platform::Control* next : std::vector<platform::Control*>{&f.InRate, &f.InTerm, &f.Calc}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(next->hasFocus()) << next->name();
    }
    EXPECT_EQ(state().ResultRows, 0);
}

TEST_F(CalCaptlTest, TheGridShowsItsTitlesWidthsAndAlignments) {
    open();
    zeltest::expectGridLook(grid(), {.titles = {"Year Number", "     Annual       Investment",
                                                "Interest/Growth Compounded", "        Current           Value"},
                                     .titleHeight = 500,
                                     .widths = {875, 1910, 1910, 1960},
                                     .alignments = "CRRR"});
}

// ---------------------------------------------------------------- the calculation

TEST_F(CalCaptlTest, TheHelpExampleFillsTheYearTable) {
    CalCaptl& f = open();
    f.Calc.click();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(row(1), (Row{"1", "176.56", "35.31", "211.87"}));
    EXPECT_EQ(row(2), (Row{"2", "176.56", "77.69", "466.12"}));
    EXPECT_EQ(row(25), (Row{"25", "176.56", "16,666.67", "100,000.00"}));
    EXPECT_EQ(row(26), (Row{"", "", "", ""}));
    EXPECT_EQ(row(27), (Row{"Total:", "$4,414.02", "$95,585.98", "$100,000.00"}));
    EXPECT_EQ(f.Grid1.rows(), 29);
    EXPECT_EQ(state().ResultRows, 25);
    EXPECT_EQ(state().ChartTitle, "Investment value at end of each Year");
    EXPECT_EQ(state().EntryActive, 0);
    keepPicture(platform::widgetOf(f.form()), "calcaptl-example");

    // A first key in a box takes the result away.
    type(f.InRate, "1");
    EXPECT_TRUE(gridBodyEmpty());
    EXPECT_EQ(state().ResultRows, 0);
    EXPECT_EQ(f.InRate.text(), "1");
    messages.clear();
    f.Graphs.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Advisory: No Data to work with. Calculate."});
    EXPECT_EQ(state().ChartKind, ChartKind::None);
}

TEST_F(CalCaptlTest, GridRowsGrowWithTheYearsAndACapitalOfZeroGivesZeros) {
    struct Case {
        QString capital, years;
        int gridRows;
        Row first, total;
    };
    const Case cases[] = {
        {"100000", "21", 25, {"1", "370.33", "74.07", "444.39"}, {"Total:", "$7,776.89", "$92,223.11", "$100,000.00"}},
        {"100000", "22", 26, {"1", "307.47", "61.49", "368.96"}, {"Total:", "$6,764.30", "$93,235.70", "$100,000.00"}},
        // A payment of a fiftieth of a cent a year.
        {"100000", "100", 104, {"1", ".00", ".00", ".00"}, {"Total:", "$0.02", "$99,999.98", "$100,000.00"}},
        {"0", "3", 25, {"1", ".00", ".00", ".00"}, {"Total:", "$0.00", "$0.00", "$0.00"}},
    };
    CalCaptl& f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.years.toStdString());
        enter(c.capital, "20", c.years);
        messages.clear();
        f.Calc.click();
        EXPECT_TRUE(messages.asked().empty());
        const int n = c.years.toInt();
        EXPECT_EQ(f.Grid1.rows(), c.gridRows);
        EXPECT_EQ(state().ResultRows, n);
        EXPECT_EQ(row(1), c.first);
        EXPECT_EQ(row(n)[0], c.years.toStdString());
        EXPECT_EQ(row(n + 1), (Row{"", "", "", ""}));
        EXPECT_EQ(row(n + 2), c.total);
    }
}

TEST_F(CalCaptlTest, ANewResultShowsFromYearOne) {
    // The user scrolls a long table down to its total and calculates again:
    // the new table shows from year 1, right under the titles.
    CalCaptl& f = open();
    auto* view = qobject_cast<QTableView*>(platform::widgetOf(f.Grid1));
    ASSERT_NE(view, nullptr);
    const auto topRow = [&] { return view->rowAt(0) + 1; };  // the grid row drawn at the top of the body
    enter("100000", "20", "100");
    f.Calc.click();
    for (const QString years : {"100", "40"}) {
        SCOPED_TRACE(years.toStdString());
        view->scrollToBottom();
        QApplication::processEvents();
        ASSERT_GT(topRow(), 20) << "the table did not scroll";
        if (years != "100") enter("100000", "20", years);
        f.Calc.click();
        QApplication::processEvents();
        EXPECT_EQ(topRow(), 1);
        EXPECT_EQ(cell(topRow(), 0), "1");
    }
}

TEST_F(CalCaptlTest, BoxesShowTheirLargestFiguresWhole) {
    // The largest figures the boxes take are drawn whole, in a smaller size of
    // the box's font where the box is too narrow for them: no digit is cut
    // at either end. A figure that fits keeps the box's own size.
    CalCaptl& f = open();
    // The dark pixels of the box's text span as wide as the whole text is in the
    // box's font: a cut text is narrower.
    const auto drawnWhole = [](QLineEdit* edit) -> ::testing::AssertionResult {
        QStyleOptionFrame panel;
        panel.initFrom(edit);
        panel.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit);
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit);
        const auto [first, last] = zeltest::inkColumns(edit->grab().toImage(), contents);
        if (first < 0) return ::testing::AssertionFailure() << "nothing drawn";
        const int whole = QFontMetrics(edit->font()).boundingRect(edit->text().trimmed()).width();
        if (last - first + 1 >= whole - 2 && last < contents.right()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the text's ink spans " << first << " to " << last << " in contents from " << contents.left()
               << " to " << contents.right() << ", the whole text " << whole << " wide";
    };
    const struct {
        const char *capital, *rate, *years;
        std::string shown[3];
        bool smaller[3];
    } cases[] = {
        {"922337203685477",
         "922337203685477",
         "100",
         {"$922,337,203,685,477.00", field("922337203685477.00", 20) + "%", field("100", 21)},
         {true, true, false}},
        {"12345678", "20", "25", {field("$12,345,678.00", 18), field("20.00", 20) + "%", field("25", 21)}, {}},
    };
    platform::ComboBox* boxes[] = {&f.InLumpInv, &f.InRate, &f.InTerm};
    const QFont normal = platform::lineEditOf(f.InTerm)->font();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capital);
        enter(c.capital, c.rate, c.years);
        keepPicture(platform::widgetOf(f.form()), std::string("calcaptl-boxes-") + c.years);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            QLineEdit* edit = platform::lineEditOf(*boxes[i]);
            EXPECT_EQ(boxes[i]->text(), c.shown[i]);
            EXPECT_TRUE(drawnWhole(edit));
            EXPECT_EQ(edit->font().pointSizeF() < normal.pointSizeF(), c.smaller[i]);
        }
    }
}

TEST_F(CalCaptlTest, EntriesItRefuseEndWithAMessageAndAnEmptyGrid) {
    struct Case {
        const char* what;
        QString rate, years;
        std::string message;
        int gridRows;
    };
    const Case cases[] = {
        {"0 years divide by zero", "20", "0", "Help: Wrong entry, try again", 25},
        {"a rate of 0 divides by zero", "0", "25", "Help: Wrong entry, try again", 29},
        {"101 years", "20", "101", "Amount of Annual Investment Required: Wrong entry, 100 Years limit.", 105},
        // More years than a 16-bit count holds, and more grid rows than a grid counts.
        {"32768 years", "20", "32768", "Help: Wrong entry, try again", 25},
    };
    CalCaptl& f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A standing result first, so that its going is seen.
        enter("100000", "20", "5");
        f.Calc.click();
        ASSERT_EQ(state().ResultRows, 5);
        enter("100000", c.rate, c.years);
        messages.clear();
        f.Calc.click();
        EXPECT_EQ(asked(), std::vector<std::string>{c.message});
        EXPECT_EQ(state().ResultRows, 0);
        EXPECT_EQ(f.Grid1.rows(), c.gridRows);
        EXPECT_TRUE(gridBodyEmpty());
        EXPECT_EQ(row(0)[0], "Year Number");
    }
    // The form goes on as before.
    enter("100000", "20", "25");
    messages.clear();
    f.Calc.click();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(row(27)[3], "$100,000.00");

    // A capital beyond the currency range is refused when the box is left and the box keeps its value.
    type(f.InLumpInv, "999999999999999");
    messages.clear();
    f.Grid1.setFocus();
    EXPECT_EQ(asked(), std::vector<std::string>{"Help: Wrong entry, try again"});
    EXPECT_EQ(f.InLumpInv.text(), field("$100,000.00", 18));
    EXPECT_EQ(state().InputValues(1), cur(100000));
}

// ---------------------------------------------------------------- help

TEST_F(CalCaptlTest, HelpStandsBesideTheBoxesAndClosingItTakesTheResultAway) {
    CalCaptl& f = open();
    f.Calc.click();
    f.Help1.click();
    EXPECT_EQ(f.Help1.caption(), "Close &Help");
    EXPECT_FALSE(f.Prt.enabled());
    EXPECT_FALSE(f.Graphs.enabled());
    EXPECT_FALSE(f.Grid1.visible());
    EXPECT_TRUE(f.TxtBox.visible());
    EXPECT_TRUE(f.TxtBox.hasFocus());
    const std::string text = f.TxtBox.text();
    EXPECT_EQ(text.substr(0, 16), "\r\n\r\n\r\n100,000.00");
    EXPECT_NE(text.find(" to $100,000.00 at 20% compounded over 25 Years."), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 53), std::string(50, ' ') + "End");
    keepPicture(platform::widgetOf(f.form()), "calcaptl-help");

    // Keys are refused with a beep; Enter goes to the first box.
    const int beeps = platform::beepCount();
    QTest::keyClicks(platform::widgetOf(f.TxtBox), "a");
    EXPECT_EQ(platform::beepCount(), beeps + 1);
    QTest::keyClick(platform::widgetOf(f.TxtBox), Qt::Key_Return);
    EXPECT_TRUE(f.InLumpInv.hasFocus());

    f.Help1.click();
    EXPECT_EQ(f.Help1.caption(), "&Help");
    EXPECT_TRUE(f.Grid1.visible());
    EXPECT_TRUE(f.Prt.enabled());
    EXPECT_TRUE(gridBodyEmpty());
    EXPECT_EQ(state().ResultRows, 0);
}

// Where the example values stand: each on a line whose middle is level with its input box, measured on the widgets.
TEST_F(CalCaptlTest, TheExampleValuesStandOnTheLinesBesideTheBoxes) {
    CalCaptl& f = open();
    f.Help1.click();
    struct Case {
        int line;  // counted from 0
        std::string value;
        platform::ComboBox& box;
    };
    for (const Case& c : {Case{3, "100,000.00", f.InLumpInv}, Case{8, "           20%", f.InRate},
                          Case{14, "            25", f.InTerm}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(zeltest::helpLine(f.TxtBox, c.line), c.value);
        EXPECT_TRUE(zeltest::standsBeside(f.TxtBox, c.line, c.box));
    }
    // The whole text fits the box, which has no scroll bar: the last line "End" is in sight.
    const int last = zeltest::helpLineCount(f.TxtBox) - 1;
    EXPECT_EQ(zeltest::helpLine(f.TxtBox, last), std::string(50, ' ') + "End");
    EXPECT_TRUE(zeltest::inSight(f.TxtBox, last));
}

// ---------------------------------------------------------------- the report

TEST_F(CalCaptlTest, ReportOfTheHelpExampleThroughToPrinter) {
    CalCaptl& f = open();
    f.Calc.click();
    messages.clear();
    messages.answer(MsgResult::Yes);
    f.Prt.click();
    ASSERT_FALSE(asked().empty());
    EXPECT_EQ(asked().front(), "Printer: Continue with Printout.");
    EXPECT_EQ(pdfCount(), 1);
    // The calculation's own report of the table the form shows (its layout is
    // tested with the calculation), 25 year lines and the total.
    const std::vector<std::string> lines = printedLines();
    ASSERT_EQ(lines.size(), 15u + 25 + 3);
    EXPECT_EQ(lines[42], " Total:              $4,414.02           $95,585.98           $100,000.00");
    // The PDF carries the text as text.
    if (zeltest::havePdfToText()) {
        EXPECT_NE(zeltest::pdfText(lastPdf()).find("$95,585.98"), std::string::npos);
    }
    keepPdfPicture("calcaptl-report");

    // "No" prints nothing.
    messages.answer(MsgResult::No);
    f.Prt.click();
    EXPECT_EQ(pdfCount(), 1);
    printCapitalReport(state());
    EXPECT_EQ(printedLines(), lines);
}

TEST_F(CalCaptlTest, WithoutAResultTheReportCalculatesFirstAndAFailurePrintsNothing) {
    CalCaptl& f = open();
    enter("1000", "10", "2");
    messages.answer(MsgResult::Yes);
    f.Prt.click();
    EXPECT_EQ(state().ResultRows, 2);
    EXPECT_EQ(row(4), (Row{"Total:", "$865.80", "$134.20", "$1,000.00"}));
    ASSERT_EQ(pdfCount(), 1);
    std::vector<std::string> lines = printedLines();
    ASSERT_EQ(lines.size(), 15u + 2 + 3);
    EXPECT_EQ(lines[8], " At the end of how many Years.                                  2");
    EXPECT_EQ(lines.back(), " Total:                $865.80              $134.20             $1,000.00");

    // Years that the table cannot hold, and a rate of 0, end in their messages: nothing is printed.
    struct Case {
        QString rate, years;
        std::string message;
    };
    for (const Case& c : {Case{"10", "101", "Amount of Annual Investment Required: Wrong entry, 100 Years limit."},
                          Case{"0", "5", "Help: Wrong entry, try again"}}) {
        SCOPED_TRACE(c.message);
        enter("1000", c.rate, c.years);
        messages.clear();
        messages.answer(MsgResult::Yes);
        f.Prt.click();
        EXPECT_EQ(asked(), (std::vector<std::string>{"Printer: Continue with Printout.", c.message}));
        EXPECT_EQ(pdfCount(), 1);
        EXPECT_EQ(state().ResultRows, 0);
    }
}

// ---------------------------------------------------------------- the chart and the way back

TEST_F(CalCaptlTest, ShowGraphHandsOverAndTheChartsComeBackToTheTable) {
    start();
    mainmenu& menu = app->get<mainmenu>(forms::mainmenu);
    activate(menu.form());
    app->state.CurrencySymbol = "$";
    menu.button("CapReq").click();
    EXPECT_FALSE(menu.form().visible());
    CalCaptl& f = form();
    activate(f.form());
    EXPECT_EQ(f.form().caption(), "Amount of Annual Investment Required");
    type(f.InTerm, "10");
    f.Calc.click();
    ASSERT_EQ(state().ResultRows, 10);
    f.Graphs.click();
    EXPECT_EQ(state().ChartKind, chartkind::Capital);
    EXPECT_FALSE(f.form().visible());
    Graphics& charts = app->get<Graphics>(forms::Graphics);
    ASSERT_TRUE(charts.form().visible());
    EXPECT_EQ(charts.Graph1.shown().title, "Investment value at end of each Year");
    EXPECT_EQ(charts.Graph1.shown().points(), 10);
    EXPECT_EQ(charts.Graph1.shown().labels.back(), "10");

    // The charts' exit shows the calculator again with its table.
    activate(charts.form());
    QTest::keyClick(platform::widgetOf(charts.form()), Qt::Key_X, Qt::AltModifier);
    settle();
    EXPECT_FALSE(app->isLoaded(forms::Graphics));
    ASSERT_TRUE(f.form().visible());
    EXPECT_EQ(state().ResultRows, 10);
    EXPECT_EQ(row(10)[3], "100,000.00");
    EXPECT_EQ(row(12)[0], "Total:");

    // A single year draws two bars: the second is the totals row, its year 2 and no value,
    // even after the longer table above left its second year in the chart column.
    type(f.InTerm, "1");
    f.Calc.click();
    f.Graphs.click();
    {
        Graphics& single = app->get<Graphics>(forms::Graphics);
        EXPECT_EQ(single.Graph1.shown().labels, (std::vector<std::string>{"1", "2"}));
        const std::vector<double>& values = single.Graph1.shown().values;
        ASSERT_EQ(values.size(), 2u);
        EXPECT_NEAR(values[0], 100000, 1e-6);
        EXPECT_EQ(values[1], 0);
        activate(single.form());
        QTest::keyClick(platform::widgetOf(single.form()), Qt::Key_X, Qt::AltModifier);
        settle();
    }

    // Its own exit erases the arrays and goes to the menu; the next opening starts from the defaults.
    activate(f.form());
    QTest::keyClick(platform::widgetOf(f.form()), Qt::Key_X, Qt::AltModifier);
    settle();
    EXPECT_FALSE(app->isLoaded(forms::CalCaptl));
    EXPECT_TRUE(menu.form().visible());
    EXPECT_FALSE(state().InputValues.dimensioned());
    EXPECT_FALSE(state().TrendData.dimensioned());
    EXPECT_EQ(state().ResultRows, 0);
    EXPECT_EQ(state().ChartKind, ChartKind::None);
    menu.button("CapReq").click();
    EXPECT_EQ(form().InTerm.text(), field("25", 21));
    EXPECT_TRUE(gridBodyEmpty());
}

}  // namespace
