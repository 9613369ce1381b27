// The 401(k) plan form driven in-process through real widgets: the defaults,
// the year table with and without the balance's start line, the years limit,
// inflation, the Delete key, errors, the help, the hand-off to the charts and
// back, the printed report and the way back to the main menu.
#include "calculators/plank/PlanK.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <filesystem>
#include <string>
#include <vector>

#include "calculators/plank/PlanKGrowth.h"
#include "platform/Printer.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "shell/MainMenu.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"
#include "support/Pdf.h"

using namespace zel;
using platform::MsgResult;
using zeltest::cur;
using zeltest::field;
using zeltest::key;
using zeltest::type;

namespace {

using Row = std::vector<std::string>;

// The form's caption doubles as the title of its own message boxes. The tests compare messages as
// "title: text", so the years-limit message of the report test is built from this string, and a
// changed caption shows up there as well as in the fresh-form test.
const std::string kCaption = "401(k) Investment Growth Calculations";
const std::string kWrongEntry = "Help: Wrong entry, try again";
// The first year from the default entries: 5 % and 4 % of 50,000.00 give 4,500.00, 10 % of
// 10,000.00 + 4,500.00 gives 1,450.00, and the three amounts add up to 15,950.00. The return is
// therefore taken on the balance with the year's contribution already in it.
const Row kYear1 = {"1", "50,000.00", "4,500.00", "1,450.00", "15,950.00"};
// The second year builds on the first: the salary rises 4 % to 52,000.00, 9 % of it is 4,680.00,
// 10 % of 15,950.00 + 4,680.00 is 2,063.00, and the sum is 22,693.00.
const Row kYear2 = {"2", "52,000.00", "4,680.00", "2,063.00", "22,693.00"};

// Drives one plan form through the shared calculator fixture. The tests change the form with
// type(), key() and click(), then compare two things that must agree: what the grid shows and what
// state() holds for the charts and the report.
class PlanKTest : public zeltest::CalculatorFormTest<PlanK> {
protected:
    PlanKTest() : CalculatorFormTest(forms::PlanK) {}
    platform::Grid& grid() override { return form().Grid7; }
};

// ---------------------------------------------------------------- the fresh form

TEST_F(PlanKTest, FreshFormShowsTheDefaults) {
    PlanK& f = open();
    EXPECT_EQ(f.form().caption(), kCaption);
    // The percentages are padded to 14 with the sign added behind, so they end up as wide as the
    // 15 of the years box. A rate of zero reads ".00", without a leading zero.
    const std::pair<platform::TextBox*, std::string> shown[] = {
        {&f.InCurrBal, field("$10,000.00", 13)},     {&f.InCurrSal, field("$50,000.00", 13)},
        {&f.InCntrbRate, field("5.00", 14) + "%"},   {&f.InCompRate, field("4.00", 14) + "%"},
        {&f.InAnnSalRaise, field("4.00", 14) + "%"}, {&f.InRetnRate, field("10.00", 14) + "%"},
        {&f.InInflRate, field(".00", 14) + "%"},     {&f.InNumYears, field("25", 15)},
    };
    for (const auto& [box, text] : shown) EXPECT_EQ(box->text(), text) << box->name();
    // The shared values are numbered from 1 in the order of the boxes down the form, while this
    // array starts at 0, hence values[i - 1]. Number 4, for example, is the company rate, which
    // the Delete test reads back.
    const double values[] = {10000, 50000, 5, 4, 4, 10, 0, 25};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(state().InputValues(i), cur(values[i - 1])) << i;
    EXPECT_EQ(state().TrendData.ubound(2), 101);
    EXPECT_TRUE(f.InCurrBal.hasFocus());
    EXPECT_EQ(f.Grid7.cols(), 5);
    EXPECT_EQ(f.Grid7.rows(), 25);
    EXPECT_EQ(row(0), (Row{"Year Number", "  Annual    Salary", " Combined Contributions",
                           " Interest/Growth Compounded", "      Current        Value"}));
    zeltest::keepPicture(platform::widgetOf(f.form()), "plank-fresh");
}

TEST_F(PlanKTest, TheGridShowsItsTitlesWidthsAndAlignments) {
    open();
    // The titles carry leading and inner blanks that are part of the expected text. Titles, widths
    // and alignment letters are given column by column, so the three must stay at five entries in
    // the same order.
    zeltest::expectGridLook(grid(), {.titles = {"Year Number", "  Annual    Salary", " Combined Contributions",
                                                " Interest/Growth Compounded", "      Current        Value"},
                                     .titleHeight = 500,
                                     .widths = {660, 1260, 1260, 1510, 1510},
                                     .alignments = "CRRRR"});
}

TEST_F(PlanKTest, EnterGoesDownTheBoxesToCalculate) {
    PlanK& f = open();
    platform::TextBox* order[] = {&f.InCurrBal,     &f.InCurrSal,  &f.InCntrbRate, &f.InCompRate,
                                  &f.InAnnSalRaise, &f.InRetnRate, &f.InInflRate,  &f.InNumYears};
    // Enter in the last box has no next box to go to, so the check inside the loop skips it and
    // the focus is expected on Calculate after the loop. A failure names the box in which Enter
    // was pressed.
    for (std::size_t i = 0; i < std::size(order); ++i) {
        key(*order[i], Qt::Key_Return);
        if (i + 1 < std::size(order)) {
            EXPECT_TRUE(order[i + 1]->hasFocus()) << order[i]->name();
        }
    }
    EXPECT_TRUE(f.Calc.hasFocus());
}

// ---------------------------------------------------------------- the table

TEST_F(PlanKTest, TheDefaultsGiveTheBalanceLineTheYearsAndTheTotal) {
    PlanK& f = open();
    f.Calc.click();
    EXPECT_TRUE(messages.asked().empty());
    // A balance above 1 puts a start line in row 1, so year n stands in row n + 1: year 25 in row
    // 26, then an empty row and the total in row 28. The grid has five rows more than there are
    // years, here 30.
    EXPECT_EQ(row(1), (Row{"", "", "", "", "10,000.00"}));
    EXPECT_EQ(row(2), kYear1);
    EXPECT_EQ(row(3), kYear2);
    EXPECT_EQ(row(26), (Row{"25", "128,165.21", "11,534.87", "71,116.26", "782,278.81"}));
    EXPECT_EQ(row(27), Row(5));
    // The starting balance is counted among the contributions of the total line: 187,406.58 paid
    // in over 25 years plus 10,000.00 gives 197,406.58. With the interest of 584,872.23 that makes
    // the final value, 782,278.81, so the total line adds up across.
    EXPECT_EQ(row(28), (Row{"Total:", "", "$197,406.58", "$584,872.23", "$782,278.81"}));
    EXPECT_EQ(f.Grid7.rows(), 30);
    EXPECT_EQ(state().ResultRows, 25);
    EXPECT_EQ(state().ChartTitle, "Investment value at end of each Year");
    zeltest::keepPicture(platform::widgetOf(f.form()), "plank-result");

    // Every edit takes the result away, grid and all.
    type(f.InRetnRate, "8");
    EXPECT_TRUE(gridBodyEmpty());
    EXPECT_EQ(state().ResultRows, 0);
}

// Without a start line year n stands in row n, so the total moves up from row 28 to row 27. Only
// the year and the contribution are compared, because 4,500.00 depends on the salary alone while
// the later columns change with the balance.
TEST_F(PlanKTest, ABalanceOfOneOrLessHasNoStartLine) {
    for (const char* balance : {"1", ".5", "0"}) {
        SCOPED_TRACE(balance);
        PlanK& f = open();
        type(f.InCurrBal, balance);
        f.Calc.click();
        EXPECT_EQ(row(1)[0], "1");
        EXPECT_EQ(row(1)[2], "4,500.00");
        EXPECT_EQ(row(25)[0], "25");
        EXPECT_EQ(row(27)[0], "Total:");
        // Leaving the form and letting the queued work run makes the next open() start from the
        // defaults again. Without it an entry of one pass would still stand in the next.
        f.Exitbut1.click();
        settle();
    }
}

TEST_F(PlanKTest, YearsUpToTheLimit) {
    // The grid has years + 5 rows but at least 25, so 20 years still fit in 25 and 21 need 26. The
    // refused 51 and 32000 have resized the grid too (56 and 32005), which shows that the size is
    // set before the limit is checked; 40000 fails earlier and leaves 25.
    const struct {
        const char* years;
        int resultRows, gridRows;
        int totalRow;         // 0: nothing calculated
        const char* message;  // nullptr: calculated
    } cases[] = {
        // No years still works out year 1, but leaves nothing to chart.
        {"0", 0, 25, 4, nullptr},
        {"20", 20, 25, 23, nullptr},
        {"21", 21, 26, 24, nullptr},
        {"50", 50, 55, 53, nullptr},
        {"51", 0, 56, 0, "401(k) Investment Growth Calculations: Wrong entry, 50 Years limit."},
        {"40000", 0, 25, 0, "Help: Wrong entry, try again"},
        {"32000", 0, 32005, 0, "401(k) Investment Growth Calculations: Wrong entry, 50 Years limit."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.years);
        PlanK& f = open();
        type(f.InNumYears, c.years);
        // Cleared after the typing, so that what is compared below comes from the click on
        // Calculate alone.
        messages.clear();
        f.Calc.click();
        EXPECT_EQ(state().ResultRows, c.resultRows);
        EXPECT_EQ(f.Grid7.rows(), c.gridRows);
        if (c.message) {
            EXPECT_EQ(asked(), std::vector<std::string>{c.message});
            EXPECT_TRUE(gridBodyEmpty());
        } else {
            EXPECT_TRUE(messages.asked().empty());
            EXPECT_EQ(row(2), kYear1);
            EXPECT_EQ(row(c.totalRow)[0], "Total:");
        }
        // Zero result rows mean there is nothing to chart, whether the entry was refused or was 0
        // years, where the table is filled all the same. The charts button must then answer with
        // its advisory in both cases.
        if (c.resultRows == 0) {
            messages.clear();
            f.Graphs.click();
            EXPECT_EQ(asked(), std::vector<std::string>{"Advisory: No Data to work with. Calculate."});
        }
        f.Exitbut1.click();
        settle();
    }
}

TEST_F(PlanKTest, InflationCutsEachYearsValue) {
    PlanK& f = open();
    // Year 1 comes to 15,950.00 before inflation and 97 % of that is 15,471.50. Year 2 starts from
    // the reduced value: 10 % of 15,471.50 + 4,680.00 is 2,015.15, and 97 % of the sum 22,166.65
    // is 21,501.65.
    type(f.InInflRate, "3");
    f.Calc.click();
    // 3 % off the base plus the return of each year.
    EXPECT_EQ(row(2), (Row{"1", "50,000.00", "4,500.00", "1,450.00", "15,471.50"}));
    EXPECT_EQ(row(3), (Row{"2", "52,000.00", "4,680.00", "2,015.15", "21,501.65"}));
    // Going back to 0 must give the first table again. The calculation starts from the entries
    // each time and not from values that an earlier run has reduced.
    type(f.InInflRate, "0");
    f.Calc.click();
    EXPECT_EQ(row(2), kYear1);
    EXPECT_EQ(row(3), kYear2);
}

TEST_F(PlanKTest, DeleteEmptiesTheBoxAndTakesTheResultAway) {
    PlanK& f = open();
    f.Calc.click();
    ASSERT_EQ(state().ResultRows, 25);
    // Delete counts as the start of an entry: the box is empty, EntryActive is 1 and the result is
    // gone at once. Leaving the box ends the entry, reads the empty text as 0 and formats it. The
    // next calculation then has 5 % of 50,000.00, or 2,500.00, as its contribution.
    key(f.InCompRate, Qt::Key_Delete);
    EXPECT_EQ(f.InCompRate.text(), "");
    EXPECT_EQ(state().EntryActive, 1);
    EXPECT_EQ(state().ResultRows, 0);
    EXPECT_TRUE(gridBodyEmpty());
    leave();
    EXPECT_EQ(f.InCompRate.text(), field(".00", 14) + "%");
    EXPECT_EQ(state().InputValues(4), cur(0));
    EXPECT_EQ(state().EntryActive, 0);
    f.Calc.click();
    EXPECT_EQ(row(2)[2], "2,500.00");
}

TEST_F(PlanKTest, AmountsTooLargeEndInAMessage) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, QString>> entries;  // box, keys
    };
    // The first case goes past the range with its first return, about 900 trillion plus 20 %. In
    // the second a raise of 9000 % multiplies the salary by 91 a year, so the contribution runs
    // 4,500, 409,500 and so on until it no longer fits. The box names are looked up on the form
    // and must match exactly.
    const Case cases[] = {
        {"a balance whose return leaves the currency range", {{"InCurrBal", "900000000000000"}, {"InRetnRate", "20"}}},
        {"a contribution raised past the currency range", {{"InAnnSalRaise", "9000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlanK& f = open();
        for (const auto& [box, keys] : c.entries) type(*f.form().control(box), keys);
        messages.clear();
        f.Calc.click();
        EXPECT_EQ(asked(), std::vector<std::string>{kWrongEntry});
        EXPECT_EQ(state().ResultRows, 0);
        f.Exitbut1.click();
        settle();
    }
    // A number beyond the currency range is refused as the box is left.
    PlanK& f = open();
    type(f.InCurrSal, "99999999999999999999");
    messages.clear();
    leave();
    // The refused number does not stay in the box: the last good salary comes back, formatted. The
    // steps below rely on that, as they go on with 50,000.00.
    EXPECT_EQ(asked(), std::vector<std::string>{kWrongEntry});
    EXPECT_EQ(f.InCurrSal.text(), field("$50,000.00", 13));
    // A salary that outgrows every field without a contribution still shows.
    type(f.InCntrbRate, "0");
    type(f.InCompRate, "0");
    type(f.InAnnSalRaise, "9000");
    messages.clear();
    f.Calc.click();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(state().ResultRows, 25);
}

// ---------------------------------------------------------------- help, charts and back

TEST_F(PlanKTest, HelpShowsItsTextInThePlaceOfTheGrid) {
    PlanK& f = open();
    f.Calc.click();
    f.Help1.click();
    EXPECT_TRUE(f.TxtBox.visible());
    EXPECT_FALSE(f.Grid7.visible());
    EXPECT_FALSE(f.Prt.enabled());
    EXPECT_FALSE(f.Graphs.enabled());
    EXPECT_EQ(f.TxtBox.text(), planKHelpText());
    zeltest::keepPicture(platform::widgetOf(f.form()), "plank-help");
    // Enter in the help text leads back to the first box while the help stays open. The second
    // click on Help then brings the grid back, but emptied and without its result, so a new
    // calculation is needed.
    QTest::keyClick(platform::widgetOf(f.TxtBox), Qt::Key_Return);
    EXPECT_TRUE(f.InCurrBal.hasFocus());
    f.Help1.click();
    EXPECT_TRUE(f.Grid7.visible());
    EXPECT_TRUE(gridBodyEmpty());
    EXPECT_EQ(state().ResultRows, 0);
}

// The help has no scroll bar: each sentence stands on the line beside the box
// it tells of, no line breaks in two, and the closing line is in sight.
TEST_F(PlanKTest, HelpSentencesStandBesideTheirBoxesAndTheEndIsInSight) {
    PlanK& f = open();
    f.Help1.click();
    // The last box sits at the foot of the help: its sentence stands beside
    // the box's label, one line above the box, so that the closing line below
    // it is still in sight.
    const std::pair<const char*, platform::Control*> sentences[] = {
        {" If you have already have a plan, type the current balance. If none type 0.", &f.InCurrBal},
        {" Type in your current annual salary.", &f.InCurrSal},
        {" Type in your annual contribution rate.", &f.InCntrbRate},
        {" Your company contribution rate. If none type 0.", &f.InCompRate},
        {" Type in the estimated percentage of annual salary increase.", &f.InAnnSalRaise},
        {" Type in the estimated annual income/growth rate of your plan.", &f.InRetnRate},
        {" Type in inflation rate. Current Value each year will be reduced at this rate.", &f.InInflRate},
        {" Type in the estimated number of years to retirement.", &f.Label8},
    };
    const int count = zeltest::helpLineCount(f.TxtBox);
    // Looks for a help line that equals the sentence, blanks included, and gives -1 when none
    // does. The check on the line number stops the test there, before a position is worked out
    // from -1.
    const auto lineOf = [&](const std::string& text) {
        for (int i = 0; i < count; ++i)
            if (zeltest::helpLine(f.TxtBox, i) == text) return i;
        return -1;
    };
    EXPECT_EQ(zeltest::helpLine(f.TxtBox, 0),
              " For results click Calculate. Click any yellow box and type in your figures.");
    for (const auto& [text, box] : sentences) {
        SCOPED_TRACE(text);
        const int line = lineOf(text);
        ASSERT_GE(line, 0);
        EXPECT_TRUE(zeltest::standsBeside(f.TxtBox, line, *box));
    }
    // The note on purchasing power has no box of its own. It must stand directly above the
    // inflation sentence, which is entry 6 of the list, so a change in the order of the list has
    // to be followed here.
    EXPECT_EQ(lineOf(" Leave at 0 unless you want to see the purchasing power in today's dollars."),
              lineOf(sentences[6].first) - 1);
    auto* help = qobject_cast<QPlainTextEdit*>(platform::widgetOf(f.TxtBox));
    ASSERT_NE(help, nullptr);
    for (QTextBlock block = help->document()->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
    EXPECT_EQ(zeltest::helpLine(f.TxtBox, count - 1), std::string(50, ' ') + "End");
    EXPECT_TRUE(zeltest::inSight(f.TxtBox, count - 1));
    zeltest::keepPicture(platform::widgetOf(f.form()), "plank-help-beside");
}

TEST_F(PlanKTest, ShowGraphGoesToTheChartsAndBackWithTheTableIntact) {
    PlanK& f = open();
    f.Calc.click();
    f.Graphs.click();
    // The charts form learns what to draw from ChartKind in the shared state. Calculating first
    // matters, as without result rows the button gives its advisory and no charts form is loaded.
    EXPECT_EQ(state().ChartKind, chartkind::PlanK);
    ASSERT_TRUE(app->isLoaded(forms::Graphics));
    platform::Form& charts = app->load(forms::Graphics).form();
    EXPECT_TRUE(charts.visible());
    EXPECT_FALSE(f.form().visible());
    // Alt+X is an access key and works in the active window only, so the charts form is made
    // active first. Its exit takes effect once the queued work has run in settle(), which has to
    // come before the checks.
    zeltest::activate(charts);
    QTest::keyClick(platform::widgetOf(charts), Qt::Key_X, Qt::AltModifier);
    settle();
    EXPECT_FALSE(app->isLoaded(forms::Graphics));
    ASSERT_TRUE(f.form().visible());
    EXPECT_EQ(row(2), kYear1);
    EXPECT_EQ(row(28)[0], "Total:");
    EXPECT_EQ(state().ResultRows, 25);
}

// ---------------------------------------------------------------- the report

const std::vector<std::string> kReportHead = {
    "",
    "                        Investment Growth - 401K Plan",
    "",
    "",
    " Current balance in your 401K account                  $10,000.00",
    "",
    " Your current annual salary                            $50,000.00",
    "",
    " Your annual 401K rate of contribution                        5.00%",
    "",
    " The company contribution rate                                4.00%",
    "",
    " Estimated rate of annual salary raises                       4.00%",
    "",
    " Annual rate of return on your 401K                          10.00%",
    "",
    " Estimated rate of annual inflation                            .00%",
    "",
};

TEST_F(PlanKTest, ReportOfTheStandingResult) {
    PlanK& f = open();
    type(f.InNumYears, "3");
    f.Calc.click();
    messages.clear();
    // The printer's question comes up during the click, so its answer has to be waiting before the
    // click is made.
    messages.answer(MsgResult::Yes);
    f.Prt.click();
    EXPECT_EQ(asked().front(), "Printer: Continue with Printout.");
    // The start line, three years and the total (the layout is tested with the calculation).
    const std::vector<std::string> lines = zeltest::printedLines();
    ASSERT_EQ(lines.size(), kReportHead.size() + 6 + 1 + 3 + 3);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + kReportHead.size()), kReportHead);
    // For three years: 10,000.00 + 4,500.00 + 4,680.00 + 4,867.20 is 24,047.20, the returns
    // 1,450.00 + 2,063.00 + 2,756.02 are 6,269.02, and together they give 30,316.22.
    EXPECT_EQ(lines.back(), " Total:                     $24,047.20         $6,269.02       $30,316.22");
    ASSERT_EQ(pdfs().size(), 1u);
    zeltest::keepPdfPicture(pdfs().front(), "plank-report");
    // The calculation's own report of what the form shows.
    printPlanKReport(state());
    EXPECT_EQ(zeltest::printedLines(), lines);
}

TEST_F(PlanKTest, WithoutAResultTheReportCalculatesFirst) {
    PlanK& f = open();
    type(f.InCurrBal, "0");
    type(f.InNumYears, "2");
    messages.answer(MsgResult::Yes);
    f.Prt.click();
    EXPECT_EQ(state().ResultRows, 2);
    EXPECT_EQ(row(1)[0], "1");
    const std::vector<std::string> lines = zeltest::printedLines();
    ASSERT_EQ(lines.size(), kReportHead.size() + 6 + 2 + 3);
    // No start line for a balance of 0.
    EXPECT_EQ(lines[kReportHead.size() + 6],
              "     1       50,000.00        4,500.00            450.00         4,950.00");
    EXPECT_EQ(lines.back(), " Total:                      $9,180.00         $1,413.00       $10,593.00");

    // A calculation that ends in its message prints nothing more.
    type(f.InNumYears, "51");
    messages.clear();
    messages.answer(MsgResult::Yes);
    f.Prt.click();
    // The order matters: the question is asked first, the calculation comes after the Yes, and its
    // message ends the print. The count of PDFs staying at 1 shows that no empty report was
    // written.
    EXPECT_EQ(asked(), (std::vector<std::string>{"Printer: Continue with Printout.",
                                                 kCaption + ": Wrong entry, 50 Years limit."}));
    EXPECT_EQ(pdfs().size(), 1u);
    // "No" prints nothing either.
    messages.clear();
    messages.answer(MsgResult::No);
    f.Prt.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Printer: Continue with Printout."});
    EXPECT_EQ(pdfs().size(), 1u);
}

// ---------------------------------------------------------------- from the menu and back

TEST_F(PlanKTest, TheMenuOpensItAndExitErasesTheArrays) {
    start();
    mainmenu& menu = app->get<mainmenu>(forms::mainmenu);
    zeltest::activate(menu.form());
    menu.button("Plan401").click();
    EXPECT_FALSE(menu.form().visible());
    PlanK& f = form();
    zeltest::activate(f.form());
    f.Calc.click();
    f.Graphs.click();
    ASSERT_EQ(state().ChartKind, chartkind::PlanK);
    platform::Form& charts = app->load(forms::Graphics).form();
    zeltest::activate(charts);
    QTest::keyClick(platform::widgetOf(charts), Qt::Key_X, Qt::AltModifier);
    settle();
    zeltest::activate(f.form());
    // The same key leaves the charts first and the plan form second, each time after its window
    // was made active. Leaving the plan form unloads it and takes the shared arrays with it,
    // whereas leaving the charts kept the table.
    QTest::keyClick(platform::widgetOf(f.form()), Qt::Key_X, Qt::AltModifier);
    settle();
    EXPECT_FALSE(app->isLoaded(forms::PlanK));
    EXPECT_TRUE(menu.form().visible());
    EXPECT_FALSE(state().InputValues.dimensioned());
    EXPECT_FALSE(state().TrendData.dimensioned());
    EXPECT_EQ(state().FormMode, 0);
    EXPECT_EQ(state().ResultRows, 0);
    EXPECT_EQ(state().ChartKind, ChartKind::None);
}

}  // namespace
