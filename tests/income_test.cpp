// The retirement income form driven in-process through real widgets: the
// defaults, both withdrawal choices and the option group that switches them,
// the grid, the refusals and errors, the help that follows the option, the
// hand-off to the charts and back, the printed report and the way back to the
// main menu.
#include "calculators/income/Income.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "calculators/income/RetirementIncome.h"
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

// The two constants must stay in this order: the message below is built from the caption when the
// program starts, and constants of one source are initialised from top to bottom.
const std::string kCaption = "Retirement Income Calculation";
const std::string kCannotWithdraw = kCaption + ": Cannot withdraw Annually more than you have in Savings.";
// Run-time errors appear under the title "Help", while refusals carry the form's caption. The
// tests use that difference to tell which way a calculation ended.
const std::string kWrongEntry = "Help: Wrong entry, try again";

// The fixture ties the shared form tests to this form. The helpers open(), row(), state() and
// asked() used below come from its base classes, and grid() names the grid that belongs to this
// form.
class IncomeTest : public zeltest::CalculatorFormTest<Income> {
protected:
    IncomeTest() : CalculatorFormTest(forms::Income) {}
    platform::Grid& grid() override { return form().Grid2; }
    // Clicks an option with the mouse: the box being left is converted first.
    static void click(platform::OptionButton& option) { QTest::mouseClick(platform::widgetOf(option), Qt::LeftButton); }
    // A real mouse click is used, not a changed property, so the box that had the focus is left
    // and converted before the option takes effect.
    void chooseFixedAmount() { click(form().Option2); }
};

// ---------------------------------------------------------------- the fresh form

TEST_F(IncomeTest, FreshFormShowsThePercentageChoiceWithItsDefaults) {
    // The boxes, the stored numbers and the drop-down lists are checked separately, since the text
    // in a box is only a formatted view of InputValues.
    Income& f = open();
    EXPECT_EQ(f.form().caption(), kCaption);
    EXPECT_TRUE(f.Option1.value());
    EXPECT_FALSE(f.Option2.value());
    // Mode 0 is the percentage choice; the fixed amount is 2.
    EXPECT_EQ(state().FormMode, 0);
    EXPECT_EQ(f.InInvest.text(), field("$500,000.00", 18));
    // The number is padded to its width first and the percent sign is added behind it, so the sign
    // does not count towards the 18.
    EXPECT_EQ(f.InRate.text(), field("10.00", 18) + "%");
    EXPECT_EQ(f.InRateDrawn.text(), field("8.00", 18) + "%");
    EXPECT_EQ(f.InTerm.text(), field("20", 21));
    EXPECT_EQ(f.Label4.caption(), " Annual Income Withdrawn  as a (%) of Current Value.");
    EXPECT_TRUE(f.InTerm.visible());
    EXPECT_TRUE(f.Label3.visible());
    EXPECT_TRUE(f.InInvest.hasFocus());
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(state().InputValues(i), cur(i == 1 ? 500000 : i == 2 ? 10 : i == 3 ? 8 : 20));
    EXPECT_EQ(state().InputValues.ubound(), 5);
    // The table holds far more rows than the 50 years a calculation may fill, and the report
    // relies on the same bound when it stops.
    EXPECT_EQ(state().TrendData.ubound(2), 362);
    // Filling the boxes with defaults must not count as an entry being typed, so the flag has to
    // be down once the form is open.
    EXPECT_EQ(state().EntryActive, 0);

    const auto list = [](platform::ComboBox& box) {
        Row items;
        for (int i = 0; i < box.listCount(); ++i) items.push_back(box.list(i));
        return items;
    };
    EXPECT_EQ(list(f.InInvest), (Row{"500000", "600000", "700000", "800000", "900000", "1000000"}));
    // Two entries end in a space and are compared with it, while the same figures in the list
    // below have none.
    EXPECT_EQ(list(f.InRate), (Row{"10", "12.5 ", "15", "17.5 ", "20"}));
    EXPECT_EQ(list(f.InRateDrawn), (Row{"10", "12.5", "15", "17.5", "20"}));
    EXPECT_EQ(list(f.InTerm), (Row{"10", "15", "20", "25", "30"}));

    EXPECT_EQ(f.Grid2.cols(), 4);
    EXPECT_EQ(f.Grid2.rows(), 25);
    EXPECT_EQ(row(0), (Row{" Year Number", "   Interest/Growth    Compounded", "   Annual Income     Withdrawn",
                           "       Current         Value"}));
    EXPECT_TRUE(gridBodyEmpty());
    zeltest::keepPicture(platform::widgetOf(f.form()), "income-percentage");
}

TEST_F(IncomeTest, TheGridShowsItsTitlesWidthsAndAlignments) {
    open();
    // Widths and alignment letters run in column order, one for each of the four columns, so a new
    // column needs an entry in each list.
    zeltest::expectGridLook(grid(), {.titles = {" Year Number", "   Interest/Growth    Compounded",
                                                "   Annual Income     Withdrawn", "       Current         Value"},
                                     .titleHeight = 500,
                                     .widths = {810, 1860, 1920, 1960},
                                     .alignments = "CRRR"});
}

// ---------------------------------------------------------------- percentage

TEST_F(IncomeTest, PercentageFillsTheYearsAndTheTotal) {
    Income& f = open();
    f.Calc.click();
    // The defaults must calculate without a question or a refusal, so a click on a freshly opened
    // form gives a result at once.
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(row(1), (Row{"1", "50,000.00", "40,000.00", "510,000.00"}));
    EXPECT_EQ(row(2), (Row{"2", "51,000.00", "40,800.00", "520,200.00"}));
    EXPECT_EQ(row(20), (Row{"20", "72,840.55", "58,272.44", "742,973.62"}));
    // Four empty strings: the row between the last year and the total is there but blank.
    EXPECT_EQ(row(21), Row(4));
    // The total stands two rows below the last year, 20 + 2 = 22, and is the only line with
    // currency signs.
    EXPECT_EQ(row(22), (Row{"Total:", "$1,214,868.43", "$971,894.68", "$742,973.62"}));
    EXPECT_EQ(f.Grid2.rows(), 25);
    EXPECT_EQ(state().ResultRows, 20);
    EXPECT_EQ(state().ChartKind, chartkind::IncomeValueAtEnd);
    EXPECT_EQ(state().ChartTitle, "Retirement value at end of each Year");
    EXPECT_EQ(state().IncomeYearsText, " 20");
    zeltest::keepPicture(platform::widgetOf(f.form()), "income-percentage-result");

    // An edit takes the result away, grid and all.
    type(f.InRate, "5");
    // A result must not stay beside inputs it was not calculated from. The grid and the count of
    // result rows are cleared together, and the graph and print buttons depend on that count or on
    // a new calculation.
    EXPECT_TRUE(gridBodyEmpty());
    EXPECT_EQ(state().ResultRows, 0);
}

TEST_F(IncomeTest, YearsUpToTheLimitAndTheGridRowsTheyNeed) {
    const struct {
        const char* years;
        // Up to 21 years fit the standard 25 grid rows; beyond that the grid has years + 4, so 22
        // gives 26 and 50 gives 54. A refused entry leaves the grid at 25.
        int resultRows, gridRows;
        const char* message;  // nullptr: calculated
    } cases[] = {
        {"0", 0, 25, nullptr},
        {"21", 21, 25, nullptr},
        {"22", 22, 26, nullptr},
        {"50", 50, 54, nullptr},
        {"51", 0, 25, "Retirement Income Calculation: Wrong entry, 50 Years limit."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.years);
        // Each case opens the form anew and leaves it by the exit button at the end, so neither
        // typed values nor a lengthened grid carry over to the next.
        Income& f = open();
        type(f.InTerm, c.years);
        // Typing may itself raise messages, so the record is emptied just before the click and
        // holds only what the calculation says.
        messages.clear();
        f.Calc.click();
        EXPECT_EQ(state().ResultRows, c.resultRows);
        EXPECT_EQ(f.Grid2.rows(), c.gridRows);
        if (c.message) {
            EXPECT_EQ(asked(), std::vector<std::string>{c.message});
            EXPECT_TRUE(gridBodyEmpty());
        } else {
            EXPECT_TRUE(messages.asked().empty());
            // For 0 years this is row 2: the total is shown although there is no year above it.
            EXPECT_EQ(row(c.resultRows + 2)[0], "Total:");
            // Row 0 holds the titles, so a run over no years has no last year row to compare.
            if (c.resultRows > 0) {
                EXPECT_EQ(row(c.resultRows)[0], std::to_string(c.resultRows));
            }
        }
        f.ExitButton.click();
        settle();
    }
}

// Three outcomes share one table: a refused withdrawal, a currency overflow and an integer
// overflow. After each the form must have no result and must still react to its buttons.
TEST_F(IncomeTest, RefusalsAndErrorsLeaveNoResultAndAUsableForm) {
    struct Case {
        const char* what;
        bool fixed;
        const char* box;
        QString keys;
        std::string message;
    };
    // Twelve times 8,333.34 is 100,000.08, just above the capital of 100,000. The 15-digit capital
    // still fits a currency, but a hundred times it does not. 99999 years is beyond the 32,767 of
    // a 16-bit integer, so it ends as an error before the limit of 50 can be reported.
    const Case cases[] = {
        {"a withdrawal of 100 %", false, "InRateDrawn", "100", kCannotWithdraw},
        {"a withdrawal above 100 %", false, "InRateDrawn", "150", kCannotWithdraw},
        {"a capital of 0", false, "InInvest", "0", kCannotWithdraw},
        {"a monthly amount above a twelfth of the capital", true, "InRateDrawn", "8333.34", kCannotWithdraw},
        {"a capital too large for a hundredfold", false, "InInvest", "900000000000000", kWrongEntry},
        {"more years than a whole number holds", false, "InTerm", "99999", kWrongEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Income& f = open();
        // The option has to come before the typing, because choosing it puts its own capital and
        // monthly amount into the boxes and would overwrite the entry.
        if (c.fixed) chooseFixedAmount();
        // The box is looked up by its control name, which lets the table hold plain strings before
        // a form exists.
        type(*f.form().control(c.box), c.keys);
        messages.clear();
        f.Calc.click();
        EXPECT_EQ(asked(), std::vector<std::string>{c.message});
        EXPECT_EQ(state().ResultRows, 0);
        EXPECT_TRUE(gridBodyEmpty());
        f.Graphs.click();
        // With no result rows the graph button only advises. This shows from outside that a failed
        // calculation left nothing behind to draw.
        EXPECT_EQ(messages.last().text, "No Data to work with. Calculate.");
        f.ExitButton.click();
        settle();
    }

    // Nothing to take from nothing under "Fixed Amount": 0 divided by 0 in the last year.
    Income& f = open();
    chooseFixedAmount();
    type(f.InInvest, "0");
    // The withdrawal check lets this through, as 12 × 0 is not above 0, so the error arises only
    // in the calculation itself.
    type(f.InRateDrawn, "0");
    messages.clear();
    f.Calc.click();
    EXPECT_EQ(asked(), std::vector<std::string>{kWrongEntry});
    EXPECT_EQ(state().ResultRows, 0);

    // An amount beyond the currency range is refused as the box is left, and the box keeps its value.
    type(f.InInvest, "99999999999999999999");
    messages.clear();
    // Leaving the box is what converts its text, so the overflow is reported here without a click
    // on Calculate.
    leave();
    EXPECT_EQ(asked(), std::vector<std::string>{kWrongEntry});
    // The refused text gives way to the last value that was accepted, the 0 typed above.
    EXPECT_EQ(f.InInvest.text(), field("$.00", 18));

    // Twelve monthly amounts equal to the capital are still accepted, and the form calculates again.
    type(f.InInvest, "12000");
    type(f.InRateDrawn, "1000");
    messages.clear();
    f.Calc.click();
    EXPECT_TRUE(messages.asked().empty());
    // 12 × 1,000 equals the capital exactly and is allowed; only a larger sum is refused. The
    // interest earned meanwhile is paid out in a second year.
    EXPECT_EQ(state().ResultRows, 2);
}

// ---------------------------------------------------------------- fixed amount

TEST_F(IncomeTest, FixedAmountSwitchesTheBoxesAndRunsUntilTheMoneyIsGone) {
    Income& f = open();
    // A rate other than the default is typed first, so that the checks below can tell a kept rate
    // from one that was reset to 10.
    type(f.InRate, "7");
    chooseFixedAmount();
    EXPECT_EQ(state().FormMode, 2);
    EXPECT_FALSE(f.InTerm.visible());
    EXPECT_FALSE(f.Label3.visible());
    EXPECT_EQ(f.Label4.caption(), " Monthly Amount of Cash     Withdrawn.");
    EXPECT_EQ(f.InInvest.text(), field("$100,000.00", 18));
    EXPECT_EQ(f.InRateDrawn.text(), field("$1,000.00", 18));
    // The hidden years box is emptied along with its list, but the stored 20 stays, so going back
    // to percentage can show it again.
    EXPECT_EQ(f.InTerm.text(), "");
    EXPECT_EQ(f.InRateDrawn.listCount(), 4);
    EXPECT_EQ(f.InTerm.listCount(), 0);
    // The rate stays as typed, the years keep their value behind the hidden box.
    EXPECT_EQ(f.InRate.text(), field("7.00", 18) + "%");
    EXPECT_EQ(state().InputValues(2), cur(7));
    EXPECT_EQ(state().InputValues(4), cur(20));
    // The switch rewrites several boxes by program, and none of that may be taken for typing.
    EXPECT_EQ(state().EntryActive, 0);
    zeltest::keepPicture(platform::widgetOf(f.form()), "income-fixed");

    // Enter goes from the monthly amount straight to Calculate.
    key(f.InRateDrawn, Qt::Key_Return);
    EXPECT_TRUE(f.Calc.hasFocus());

    // Back to 10 %, the rate the expected figures below are worked out with.
    type(f.InRate, "10");
    f.Calc.click();
    ASSERT_EQ(state().ResultRows, 17);
    EXPECT_EQ(row(1), (Row{"1", "9,491.53", "12,000.00", "97,491.53"}));
    EXPECT_EQ(row(16), (Row{"16", "1,473.01", "12,000.00", "9,558.44"}));
    // The last year: nine whole months, then the rest and their interest; nothing is left.
    EXPECT_EQ(row(17), (Row{"17", "417.21", "9,975.65", ".00"}));
    EXPECT_EQ(row(18), Row(4));
    // The paid-out total equals the capital plus all interest, 100,000 + 101,975.65, so nothing is
    // left at the end.
    EXPECT_EQ(row(19), (Row{"Total:", "$101,975.65", "$201,975.65", "$0.00"}));
    // The two choices lead to different charts: values at the start of each year here, values at
    // the end of each year under percentage.
    EXPECT_EQ(state().ChartKind, chartkind::IncomeValueAtStart);
    EXPECT_EQ(state().ChartTitle, "Retirement value at start of each Year");
    EXPECT_EQ(state().IncomeYearsText, " 17");
    zeltest::keepPicture(platform::widgetOf(f.form()), "income-fixed-result");
}

TEST_F(IncomeTest, FixedAmountLastYearsAndTheFiftyYearEnd) {
    // The two ways a fixed amount can end: the money is gone, or the limit of 50 years stops it.
    // In the first, 12,500 - 12,000 leaves 500, less than one monthly amount, which is paid
    // without interest.
    const struct {
        const char* what;
        const char* capital;
        const char* rate;
        int years;
        Row last;   // the last year row
        Row total;  // the Total line
    } cases[] = {
        {"less than a month left after the last full year: no interest, nothing left",
         "12500",
         "0",
         2,
         {"2", ".00", "500.00", ".00"},
         {"Total:", "$0.00", "$12,500.00", "$0.00"}},
        {"growth that keeps pace runs exactly 50 years",
         "100000",
         "15",
         50,
         {"50", "2,045,264.43", "12,000.00", "15,692,241.19"},
         {"Total:", "$16,192,241.19", "$600,000.00", "$15,692,241.19"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Income& f = open();
        // Chosen before the two entries, since the switch sets the capital to 100,000.
        chooseFixedAmount();
        type(f.InInvest, c.capital);
        type(f.InRate, c.rate);
        messages.clear();
        f.Calc.click();
        EXPECT_TRUE(messages.asked().empty());
        ASSERT_EQ(state().ResultRows, c.years);
        EXPECT_EQ(row(c.years), c.last);
        EXPECT_EQ(row(c.years + 2), c.total);
        // The same rule as for percentage, 25 rows up to 21 years and years + 4 above that: 50
        // years need 54.
        EXPECT_EQ(f.Grid2.rows(), c.years <= 21 ? 25 : c.years + 4);
        f.ExitButton.click();
        settle();
    }
}

// ---------------------------------------------------------------- the withdrawal choice

TEST_F(IncomeTest, BackToPercentageKeepsTheCapitalAndRestoresRateAndYears) {
    Income& f = open();
    f.Calc.click();
    chooseFixedAmount();
    // A monthly amount left in slot 3 would be read as 2,000 % if the way back did not replace it;
    // the checks below expect the 8 again.
    type(f.InRateDrawn, "2000");
    click(f.Option1);
    EXPECT_EQ(state().FormMode, 0);
    EXPECT_TRUE(f.InTerm.visible());
    EXPECT_TRUE(f.Label3.visible());
    // Only the capital survives the switch back. It stays at the 100,000 set by the fixed amount
    // and does not return to the 500,000 of a fresh form.
    EXPECT_EQ(f.InInvest.text(), field("$100,000.00", 18));
    EXPECT_EQ(state().InputValues(1), cur(100000));
    EXPECT_EQ(f.InRateDrawn.text(), field("8.00", 18) + "%");
    EXPECT_EQ(state().InputValues(3), cur(8));
    EXPECT_EQ(f.InTerm.text(), field("20", 21));
    EXPECT_EQ(f.InRateDrawn.list(1), "12.5");
    EXPECT_EQ(f.InTerm.listCount(), 5);
    f.Calc.click();
    // The figures follow from the mixed inputs: 10 % of 100,000 is 10,000, 8 % is 8,000, and
    // 102,000 remains.
    EXPECT_EQ(row(1), (Row{"1", "10,000.00", "8,000.00", "102,000.00"}));
}

TEST_F(IncomeTest, TheOptionsAreOneTabStopAndTheArrowKeysChoose) {
    Income& f = open();
    f.Calc.click();
    // A result must be present first, or its disappearance after the arrow key would prove
    // nothing.
    ASSERT_EQ(state().ResultRows, 20);
    // Tab from the years box reaches the selected option, and the next Tab leaves the group.
    f.InTerm.setFocus();
    QTest::keyClick(platform::widgetOf(f.InTerm), Qt::Key_Tab);
    EXPECT_TRUE(f.Option1.hasFocus());
    // An arrow key moves the focus and chooses in one step, so it has to do all that a mouse click
    // on the option does.
    QTest::keyClick(platform::widgetOf(f.Option1), Qt::Key_Down);
    EXPECT_TRUE(f.Option2.value());
    EXPECT_TRUE(f.Option2.hasFocus());
    // Choosing is an edit: the result goes and the choice's boxes come.
    EXPECT_EQ(state().ResultRows, 0);
    EXPECT_TRUE(gridBodyEmpty());
    EXPECT_EQ(state().FormMode, 2);
    EXPECT_FALSE(f.InTerm.visible());
    // The arrows wrap round the group.
    QTest::keyClick(platform::widgetOf(f.Option2), Qt::Key_Down);
    EXPECT_TRUE(f.Option1.value());
    EXPECT_EQ(state().FormMode, 0);
    EXPECT_TRUE(f.InTerm.visible());
    // Up from the first option goes to the last, the wrap in the other direction.
    QTest::keyClick(platform::widgetOf(f.Option1), Qt::Key_Up);
    EXPECT_TRUE(f.Option2.value());
    // The group is left from whichever option is selected, and the next stop is Calculate.
    QTest::keyClick(platform::widgetOf(f.Option2), Qt::Key_Tab);
    EXPECT_TRUE(f.Calc.hasFocus());
}

TEST_F(IncomeTest, TheHelpFollowsTheOptionWhileItIsOpen) {
    Income& f = open();
    // A result is calculated first so that the last part of the test can show it was dropped by
    // the change of option and not merely missing.
    f.Calc.click();
    f.Help2.click();
    EXPECT_EQ(f.Help2.caption(), "Close &Help");
    EXPECT_TRUE(f.TxtBox.visible());
    // The help text takes the place of the grid, and printing and graphs are disabled while it is
    // open. Closing it has to undo this.
    EXPECT_FALSE(f.Grid2.visible());
    EXPECT_FALSE(f.Ptr.enabled());
    EXPECT_FALSE(f.Graphs.enabled());
    EXPECT_TRUE(f.TxtBox.hasFocus());
    EXPECT_EQ(f.TxtBox.text(), incomeHelpText(false, "$"));
    zeltest::keepPicture(platform::widgetOf(f.form()), "income-help-percentage");

    chooseFixedAmount();
    EXPECT_EQ(f.Help2.caption(), "Close &Help");
    EXPECT_TRUE(f.TxtBox.visible());
    // The click moved the focus to the option, so the form has to hand it back to the open help
    // text.
    EXPECT_TRUE(f.TxtBox.hasFocus());
    EXPECT_EQ(f.TxtBox.text(), incomeHelpText(true, "$"));
    EXPECT_FALSE(f.InTerm.visible());
    zeltest::keepPicture(platform::widgetOf(f.form()), "income-help-fixed");

    // Enter in the help goes to the first box; closing shows the grid without a result.
    QTest::keyClick(platform::widgetOf(f.TxtBox), Qt::Key_Return);
    EXPECT_TRUE(f.InInvest.hasFocus());
    f.Help2.click();
    EXPECT_EQ(f.Help2.caption(), "&Help");
    EXPECT_TRUE(f.Grid2.visible());
    // Choosing the other option while the help covered the grid counted as an edit, so the grid
    // comes back empty.
    EXPECT_TRUE(gridBodyEmpty());
    EXPECT_EQ(state().ResultRows, 0);
    // Opened again under "Fixed Amount", it is that choice's text.
    f.Help2.click();
    EXPECT_EQ(f.TxtBox.text(), incomeHelpText(true, "$"));
}

// The example figures at the top of the help stand on the lines beside the
// boxes they are typed into, under either choice.
TEST_F(IncomeTest, TheHelpExamplesStandBesideTheirBoxes) {
    Income& f = open();
    f.Help2.click();
    struct Example {
        const char* text;
        // Points to a box on the open form, so the examples are good only as long as that form
        // stays loaded.
        platform::ComboBox* box;
    };
    const struct {
        // The percentage choice has four examples and the fixed amount three, because the years
        // box is hidden there.
        bool fixed;
        std::vector<Example> examples;
    } choices[] = {
        {false,
         {{"100,000.00", &f.InInvest},
          {"         20%", &f.InRate},
          {"        15%", &f.InRateDrawn},
          {"          25", &f.InTerm}}},
        {true, {{"100,000.00", &f.InInvest}, {"        10%", &f.InRate}, {"   1,000.00", &f.InRateDrawn}}},
    };
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.fixed ? "fixed amount" : "percentage");
        if (choice.fixed) chooseFixedAmount();
        // If the text were the wrong one, the search for its lines below would only give
        // misleading failures, so the test stops here.
        ASSERT_EQ(f.TxtBox.text(), incomeHelpText(choice.fixed, "$"));
        // Set to 0 once per choice and not per example: each search goes on from the line where
        // the last one ended. The examples must therefore be listed in the order in which they
        // stand in the text.
        int line = 0;
        for (const Example& example : choice.examples) {
            SCOPED_TRACE(example.text);
            while (line < zeltest::helpLineCount(f.TxtBox) && zeltest::helpLine(f.TxtBox, line) != example.text) ++line;
            // The search ends past the last line when an example is missing, and that index must
            // not be passed on to the position check.
            ASSERT_LT(line, zeltest::helpLineCount(f.TxtBox));
            EXPECT_TRUE(zeltest::standsBeside(f.TxtBox, line, *example.box));
        }
        zeltest::keepPicture(platform::widgetOf(f.form()),
                             choice.fixed ? "income-help-fixed-beside" : "income-help-percentage-beside");
    }
}

// ---------------------------------------------------------------- the charts and back

TEST_F(IncomeTest, ShowGraphGoesToTheChartsAndBackWithTheTableIntact) {
    Income& f = open();
    f.Graphs.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Advisory: No Data to work with. Calculate."});
    // The advice must be all that happens; the charts form is not even loaded.
    EXPECT_FALSE(app->isLoaded(forms::Graphics));

    // Both choices run on the same open form, so the second round also shows that the first return
    // from the charts left it usable.
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed amount" : "percentage");
        if (fixed) chooseFixedAmount();
        f.Calc.click();
        // A copy taken before the form is hidden, to compare with what the grid shows on the
        // return.
        const Row first = row(1);
        const int years = state().ResultRows;
        f.Graphs.click();
        EXPECT_EQ(state().ChartKind, fixed ? chartkind::IncomeValueAtStart : chartkind::IncomeValueAtEnd);
        ASSERT_TRUE(app->isLoaded(forms::Graphics));
        platform::Form& charts = app->load(forms::Graphics).form();
        EXPECT_TRUE(charts.visible());
        EXPECT_FALSE(f.form().visible());
        // Key events are sent to the active window, so the charts have to be made active before
        // Alt+X can reach them.
        zeltest::activate(charts);
        QTest::keyClick(platform::widgetOf(charts), Qt::Key_X, Qt::AltModifier);
        // Closing finishes only once pending events have been handled. After this the charts
        // reference above must not be used, as its form is no longer loaded.
        settle();
        EXPECT_FALSE(app->isLoaded(forms::Graphics));
        ASSERT_TRUE(f.form().visible());
        EXPECT_EQ(row(1), first);
        EXPECT_EQ(row(years + 2)[0], "Total:");
        EXPECT_EQ(state().ResultRows, years);
        // The income form needs to be active again before the next round clicks its option.
        zeltest::activate(f.form());
    }
}

// ---------------------------------------------------------------- the report

class IncomeReportTest : public IncomeTest {};

TEST_F(IncomeReportTest, PercentageReportRecalculatesFromTheInputsPrinted) {
    Income& f = open();
    f.Calc.click();
    // The edit drops the result of the 20 years, so the three year lines below can only come from
    // a calculation made by the print button.
    type(f.InTerm, "3");  // not calculated
    messages.clear();
    // The answer has to be in place before the click, because the question is asked and answered
    // while the click is being handled.
    messages.answer(MsgResult::Yes);
    f.Ptr.click();
    // The question, then where the printout went.
    ASSERT_EQ(messages.asked().size(), 2u);
    EXPECT_EQ(asked().front(), "Printer: Continue with Printout.");
    EXPECT_EQ(messages.asked().front().buttons, platform::MsgButtons::YesNo);
    // Only the first 34 characters are compared, as the rest names where the printout went and
    // varies.
    EXPECT_EQ(asked().back().substr(0, 34), "Printer: The printout was saved as");
    // Three year lines: the years typed, calculated before printing.
    const std::vector<std::string> lines = zeltest::printedLines();
    // 16 lines of head, 3 years and a foot of 3 make 22, so year 3 has index 16 + 2 = 18.
    ASSERT_EQ(lines.size(), 16u + 3 + 3);
    EXPECT_EQ(lines[18], "   3                52,020.00              41,616.00           530,604.00");
    // The recalculation also filled the grid.
    EXPECT_EQ(state().ResultRows, 3);
    EXPECT_EQ(row(5)[0], "Total:");
    // Counted before printIncomeReport() is called again below, which prints a second time.
    ASSERT_EQ(pdfs().size(), 1u);
    zeltest::keepPdfPicture(pdfs().front(), "income-report-percentage");
    // The calculation's own report of what the form shows (its layout is tested with the calculation).
    printIncomeReport(state());
    // Printing straight from the state gives the same lines, so the form adds nothing to the
    // report that the state does not hold.
    EXPECT_EQ(zeltest::printedLines(), lines);
}

TEST_F(IncomeReportTest, FixedAmountReportPrintsTheYearsItRanFor) {
    Income& f = open();
    chooseFixedAmount();
    messages.answer(MsgResult::Yes);
    // No calculation has been made at this point; the print button makes it, so a user can print
    // straight after choosing.
    f.Ptr.click();
    const std::vector<std::string> lines = zeltest::printedLines();
    // The head of 14 lines, the 17 years the capital lasted and the total.
    const std::size_t headLines = 14;
    ASSERT_EQ(lines.size(), headLines + 17 + 3);
    EXPECT_EQ(lines[8], " Monthly Amount of Cash Withdrawn                      $1,000.00");
    EXPECT_EQ(lines[headLines], "   1                 9,491.53              12,000.00            97,491.53");
    EXPECT_EQ(lines[headLines + 16], "  17                   417.21               9,975.65                  .00");
    EXPECT_EQ(lines.back(), " Total:           $101,975.65            $201,975.65                 $.00");
    ASSERT_EQ(pdfs().size(), 1u);
    zeltest::keepPdfPicture(pdfs().front(), "income-report-fixed");
    printIncomeReport(state());
    EXPECT_EQ(zeltest::printedLines(), lines);
}

TEST_F(IncomeReportTest, NoOrAFailedRecalculationPrintsNothing) {
    Income& f = open();
    messages.answer(MsgResult::No);
    f.Ptr.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Printer: Continue with Printout."});
    // A "No" ends the matter before the calculation, so no result appears on the form either.
    EXPECT_EQ(state().ResultRows, 0);

    type(f.InRateDrawn, "100");
    messages.clear();
    messages.answer(MsgResult::Yes);
    f.Ptr.click();
    // The question comes first and the inputs are checked only after a "Yes". The refusal is then
    // the last message, with none about a saved printout.
    EXPECT_EQ(asked(), (std::vector<std::string>{"Printer: Continue with Printout.", kCannotWithdraw}));
    EXPECT_TRUE(pdfs().empty());
}

// ---------------------------------------------------------------- from the menu and back

TEST_F(IncomeTest, TheMenuOpensItAndExitErasesTheArrays) {
    // The form is reached through the menu here, not by open(), because the test is about the menu
    // being hidden and shown again.
    start();
    mainmenu& menu = app->get<mainmenu>(forms::mainmenu);
    zeltest::activate(menu.form());
    menu.button("Retirement").click();
    EXPECT_FALSE(menu.form().visible());
    Income& f = form();
    EXPECT_TRUE(f.form().visible());
    zeltest::activate(f.form());
    // The fixed amount is chosen so that the mode is 2 before leaving; the return to 0 would
    // otherwise not be visible.
    chooseFixedAmount();
    f.Calc.click();
    ASSERT_EQ(state().FormMode, 2);
    QTest::keyClick(platform::widgetOf(f.form()), Qt::Key_X, Qt::AltModifier);
    // The form is unloaded by now, so the reference f must not be used after this; the checks
    // below go through the shared state.
    settle();
    EXPECT_FALSE(app->isLoaded(forms::Income));
    EXPECT_TRUE(menu.form().visible());
    // The arrays belong to the shared state and outlive the form, so leaving has to erase them, or
    // the next calculator would start with the values of this one.
    EXPECT_FALSE(state().InputValues.dimensioned());
    EXPECT_FALSE(state().TrendData.dimensioned());
    EXPECT_FALSE(state().GridTitles.dimensioned());
    EXPECT_FALSE(state().ReportTitles.dimensioned());
    EXPECT_EQ(state().FormMode, 0);
    EXPECT_EQ(state().ResultRows, 0);
    EXPECT_EQ(state().ChartKind, ChartKind::None);

    // A new opening starts from the defaults.
    menu.button("Retirement").click();
    // form() is asked again, since the second opening makes a new form. It starts with percentage
    // and 500,000 in spite of the fixed amount chosen before.
    EXPECT_TRUE(form().Option1.value());
    EXPECT_EQ(form().InInvest.text(), field("$500,000.00", 18));
}

}  // namespace
