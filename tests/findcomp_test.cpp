// The annual compound rate form driven in-process through real widgets: its
// empty boxes and the name box, the entries of the help examples, a loss, the
// checks and their order, the limit of 23 entries, a table that no input
// change takes away, the help, the report through "To &Printer ", the chart
// hand-off and the way back to the main menu.
#include "calculators/compound/FindComp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <filesystem>
#include <string>
#include <vector>

#include "calculators/charts/Graphics.h"
#include "calculators/compound/CompoundRate.h"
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

// Eighty characters wide: one space, 78 underscores, one space. The report lines are compared
// whole, so the trailing space counts too.
const std::string kSeparator = " " + std::string(78, '_') + " ";

// Drives the form as a user would, by keys and clicks, and then compares the grid, the shared
// state and the messages. The three are checked side by side because an entry writes to the grid
// and to the chart arrays in the shared state, and either could be changed without the other.
class FindCompTest : public zeltest::CalculatorFormTest<FindComp> {
protected:
    FindCompTest() : CalculatorFormTest(forms::FindComp) {}
    platform::Grid& grid() override { return form().Grid3; }
    // Types the figures given into their boxes (an empty text leaves a box as
    // it is), the name in place of the one the box holds, and presses Calculate.
    void add(const QString& cost, const QString& value, const QString& years, const QString& name = {}) {
        // The figures go in before the name, so moving to the name box takes the focus from the
        // last number box, and leaving a number box is what converts its text.
        FindComp& f = form();
        if (!cost.isEmpty()) type(f.InCost, cost);
        if (!value.isEmpty()) type(f.InValNow, value);
        if (!years.isEmpty()) type(f.InTerm, years);
        // Unlike the figures, the name is set even when it is empty. An entry without a name
        // therefore clears the one left by the entry before: add("500", "1000", "6") after "House"
        // gives an empty column 0.
        setName(name);
        f.Calc1.click();
    }
    // The name box keeps its text from entry to entry: the user selects it and types over it.
    void setName(const QString& name) {
        platform::TextBox& box = form().NamInv;
        box.setFocus();
        QTest::keyClick(platform::widgetOf(box), Qt::Key_A, Qt::ControlModifier);
        // Backspace is needed for an empty name: keyClicks with no text sends no key, so selecting
        // alone would leave the old name in the box.
        QTest::keyClick(platform::widgetOf(box), Qt::Key_Backspace);
        QTest::keyClicks(platform::widgetOf(box), name);
    }
};

// ---------------------------------------------------------------- the fresh form

TEST_F(FindCompTest, FreshFormStartsEmpty) {
    FindComp& f = open();
    EXPECT_EQ(f.form().caption(), "Find Annual Compound Rate");
    EXPECT_EQ(f.Label1.caption(), " Purchase Cost of       your Investment.");
    EXPECT_EQ(f.Label2.caption(), " Present or Future       Value.    ");
    EXPECT_EQ(f.Label4.caption(), " Optional: Name of      your Investment.");
    EXPECT_EQ(f.Label6.backColor(), platform::kGrey);
    EXPECT_EQ(f.NamInv.top(), 3450);
    EXPECT_EQ(f.InCost.width(), 1725);
    EXPECT_EQ(f.Printr.caption(), "To &Printer ");
    EXPECT_EQ(f.Calc1.left(), 7650);
    EXPECT_EQ(f.Grid3.left(), 1935);
    EXPECT_EQ(f.TxtBox.width(), 7530);

    for (platform::TextBox* box : {&f.InCost, &f.InValNow, &f.InTerm, &f.NamInv}) EXPECT_EQ(box->text(), "");
    // Index 0 is part of the array, so the upper bound of 3 gives four values, and the loop below
    // runs from 0 to 3 inclusive.
    EXPECT_EQ(state().InputValues.ubound(), 3);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(state().InputValues(i), cur(0));
    EXPECT_EQ(state().CompareValues.ubound(1), 6);
    // The second index of the compare arrays is the row number. It reaches 28, beyond the 23 rows
    // that can be filled, so a test can read row 24 and find it empty instead of leaving the
    // array.
    EXPECT_EQ(state().CompareValues.ubound(2), 28);
    EXPECT_EQ(state().CompareLabels.ubound(2), 28);
    EXPECT_EQ(state().ReportTitles.ubound(), 3);
    EXPECT_EQ(state().GridTitles(1), "");
    EXPECT_EQ(state().LoopIndex, 24);
    EXPECT_EQ(f.TableRows, 0);

    EXPECT_EQ(f.Grid3.cols(), 6);
    // One title row, row 0, and 23 rows for entries. This count and the limit of 23 entries have
    // to change together.
    EXPECT_EQ(f.Grid3.rows(), 24);
    EXPECT_EQ(row(0), (Row{"     Name of      Investment", "Term in Years", "   Cost of     Investment",
                           "  Current or    Future Value", "Annual Compound", "Total Gain/Loss"}));
    EXPECT_TRUE(f.InCost.hasFocus());

    // Enter runs down the four boxes to the Calculate button; what was typed is shown in its form.
    type(f.InCost, "1000");
    const std::vector<platform::Control*> order{&f.InValNow, &f.InTerm, &f.NamInv, &f.Calc1};
    for (platform::Control* next : order) {
        // The key goes to whichever widget has the focus at that moment, so the steps form a
        // chain: a box that sends Enter to the wrong place makes the later steps fail as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(next->hasFocus()) << next->name();
    }
    EXPECT_EQ(f.InCost.text(), field("$1,000.00", 18));
    EXPECT_EQ(f.NamInv.text(), "");
    // The last Enter reached the Calculate button without pressing it, so there is still no
    // result.
    EXPECT_EQ(state().ResultRows, 0);
    type(f.InTerm, "1234");
    // Moving the focus away is what formats the term. The limit of 60 years plays no part here:
    // 1234 is shown as 1,234, and the limit is applied when Calculate is pressed.
    f.Grid3.setFocus();
    EXPECT_EQ(f.InTerm.text(), field("1,234", 20));
    keepPicture(platform::widgetOf(f.form()), "findcomp-fresh");
}

TEST_F(FindCompTest, TheGridShowsItsTitlesWidthsAndAlignments) {
    open();
    zeltest::expectGridLook(grid(),
                            {.titles = {"     Name of      Investment", "Term in Years", "   Cost of     Investment",
                                        "  Current or    Future Value", "Annual Compound", "Total Gain/Loss"},
                             .titleHeight = 500,
                             .widths = {2080, 710, 1260, 1260, 910, 910},
                             .alignments = "CCRRRR"});
}

// ---------------------------------------------------------------- entries

TEST_F(FindCompTest, TheHelpExamplesALossAndNoChangeAddOneRowEach) {
    FindComp& f = open();
    // The rate is (value / cost) to the power 1 / years, less 1: 2000 / 1000 = 2, and the fifth
    // root of 2 is 1.148698, shown as 14.870%. The total gain ignores the term: (2000 - 1000) /
    // 1000 = 100.00%.
    add("1000", "2000", "5", "Mutual Fund");
    add("25000", "200000", "20", "House");
    add("500", "1000", "6");
    // A loss goes through the same formula: the fifth root of 0.5 is 0.870551, which gives
    // -12.945%, while the total is -50.00%.
    add("1000", "500", "5", "Loss");
    add("1000", "1000", "5", "Kept");
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(row(1), (Row{"Mutual Fund", "5", "$1,000.00", "$2,000.00", "14.870%", "100.00%"}));
    EXPECT_EQ(row(2), (Row{"House", "20", "$25,000.00", "$200,000.00", "10.957%", "700.00%"}));
    // The entry without a name leaves column 0 empty.
    EXPECT_EQ(row(3), (Row{"", "6", "$500.00", "$1,000.00", "12.246%", "100.00%"}));
    EXPECT_EQ(row(4), (Row{"Loss", "5", "$1,000.00", "$500.00", "-12.945%", "-50.00%"}));
    // No change is a valid entry, not an empty one. Its zeros are shown without a digit before the
    // point.
    EXPECT_EQ(row(5), (Row{"Kept", "5", "$1,000.00", "$1,000.00", ".000%", ".00%"}));
    EXPECT_EQ(row(6), (Row{"", "", "", "", "", ""}));
    EXPECT_EQ(state().ResultRows, 5);
    EXPECT_EQ(f.TableRows, 5);
    // The chart labels are made from the row number, not from the name typed: "Mutual Fund"
    // becomes "Row  1", with two spaces.
    EXPECT_EQ(state().CompareLabels(0, 1), "Row  1");
    EXPECT_EQ(state().CompareLabels(0, 5), "Row  5");
    // The chart data keeps the rate to four decimals where the grid rounds to three, 14.8698
    // against 14.870%. The rate is at first index 5 here but in column 4 of the grid.
    EXPECT_EQ(state().CompareValues(5, 1), cur(14.8698));
    EXPECT_EQ(state().CompareValues(5, 4), cur(-12.9449));
    keepPicture(platform::widgetOf(f.form()), "findcomp-entries");
}

TEST_F(FindCompTest, ChecksRunInTheirOrderAndAddNothing) {
    struct Case {
        const char* what;
        QString cost, value, years;
        std::string message;
    };
    // The second case breaks two rules at once, which is how the order of the checks shows. In the
    // last case each figure fits the currency type by itself, as 900 trillion is below its top of
    // about 922 trillion; it is the quotient, 9 followed by 18 zeros, that goes too far.
    const Case cases[] = {
        {"a term of 61", "1000", "2000", "61", "Find Annual Compound Rate: Wrong entry, 60 Years limit."},
        {"a term of 70 comes before an empty cost", "0", "2000", "70",
         "Find Annual Compound Rate: Wrong entry, 60 Years limit."},
        {"an empty cost", "0", "2000", "5", "Help: All three boxes must contain figures"},
        {"no value", "1000", "0", "5", "Help: All three boxes must contain figures"},
        {"a term of 0", "1000", "2000", "0", "Help: All three boxes must contain figures"},
        // 100 × the rate is beyond the currency range.
        {"a rate too large to chart", ".0001", "900000000000000", "1", "Help: Wrong entry, try again"},
    };
    FindComp& f = open();
    // One accepted entry stands first, so a refusal that cleared the table would be noticed as
    // well as one that added a row.
    add("1000", "2000", "5", "First");
    const std::string text = state().GridTitles(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole list of messages is compared, so one left over from the case before would make
        // the comparison fail.
        messages.clear();
        add(c.cost, c.value, c.years);
        EXPECT_EQ(asked(), std::vector<std::string>{c.message});
        EXPECT_EQ(state().ResultRows, 1);
        EXPECT_EQ(f.TableRows, 1);
        EXPECT_EQ(row(1)[0], "First");
        EXPECT_EQ(row(2), (Row{"", "", "", "", "", ""}));
        EXPECT_EQ(state().GridTitles(1), text);
        EXPECT_EQ(state().CompareLabels(0, 2), "");
    }
    // A term of 60 is accepted.
    messages.clear();
    // The limit includes 60 itself. The entry lands in row 2 because the six refusals before it
    // used up no row. The 60th root of 2 is 1.01162, hence 1.162%.
    add("1000", "2000", "60");
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(row(2), (Row{"", "60", "$1,000.00", "$2,000.00", "1.162%", "100.00%"}));
}

TEST_F(FindCompTest, EmptyBoxesOnAFreshFormAskForFigures) {
    FindComp& f = open();
    // Boxes never typed in count as 0 and get the same message as a typed 0.
    f.Calc1.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Help: All three boxes must contain figures"});
    EXPECT_EQ(state().ResultRows, 0);
    messages.clear();
    f.Graph.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Advisory: No Data to work with. Calculate."});
    EXPECT_EQ(state().ChartKind, ChartKind::None);
}

TEST_F(FindCompTest, TwentyThreeEntriesAndNoMore) {
    FindComp& f = open();
    add("1000", "2000", "5");
    // The boxes keep their figures after Calculate, so each further click adds the same entry
    // again; equal rows are accepted. One entry and 22 clicks fill all 23 rows.
    for (int k = 2; k <= 23; ++k) f.Calc1.click();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(row(23), (Row{"", "5", "$1,000.00", "$2,000.00", "14.870%", "100.00%"}));
    // The two spaces stay in front of a number of two digits: the label is not padded to a fixed
    // width.
    EXPECT_EQ(state().CompareLabels(0, 23), "Row  23");
    f.Calc1.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Help: Limit of 23 entries"});
    EXPECT_EQ(state().ResultRows, 23);
    EXPECT_EQ(f.TableRows, 23);
    EXPECT_EQ(f.Grid3.rows(), 24);
    EXPECT_EQ(state().CompareLabels(0, 24), "");
}

TEST_F(FindCompTest, ChangingAnInputNeverRemovesARow) {
    FindComp& f = open();
    add("1000", "2000", "5", "Fund");
    const Row first = row(1);
    // A first key in a number box, a name key, Delete, the help opened and closed: the table and its chart data stay.
    type(f.InCost, "7");
    EXPECT_EQ(state().EntryActive, 1);
    f.NamInv.setFocus();
    // Entering the box selects the name, so End is pressed first to drop the selection. Without it
    // the "x" would replace "Fund" instead of making "Fundx".
    QTest::keyClick(platform::widgetOf(f.NamInv), Qt::Key_End);
    QTest::keyClicks(platform::widgetOf(f.NamInv), "x");
    f.InValNow.setFocus();
    QTest::keyClick(platform::widgetOf(f.InValNow), Qt::Key_Delete);
    f.Help8.click();
    f.Help8.click();
    EXPECT_EQ(f.Help8.caption(), "&Help");
    EXPECT_EQ(row(1), first);
    EXPECT_EQ(state().ResultRows, 1);
    // The cost was converted when the focus moved on to the name box, although Calculate was not
    // pressed. The stored inputs may thus differ from those of the last row.
    EXPECT_EQ(state().InputValues(1), cur(7));

    // The boxes as they stand now add the next row.
    type(f.InValNow, "3000");
    f.Calc1.click();
    EXPECT_EQ(row(1), first);
    // The term of 5 is still the one from the first entry. 3000 / 7 = 428.571, whose fifth root is
    // 3.36051, so the rate is 236.051%; the gain is 2993 / 7 = 42,757.14%.
    EXPECT_EQ(row(2), (Row{"Fundx", "5", "$7.00", "$3,000.00", "236.051%", "42,757.14%"}));
    EXPECT_EQ(state().ResultRows, 2);
}

// The name of the last entry stays in its box; entering the box selects it,
// so a name typed replaces it, however the box is entered.
struct NameEntryCase {
    const char* how;
    // A plain function pointer, so the lambdas in the table must not capture anything; they get
    // the form as an argument because each round opens it anew.
    void (*enter)(FindComp& f);
};

TEST_F(FindCompTest, EnteringTheNameBoxSelectsTheKeptNameSoTypingReplacesIt) {
    const NameEntryCase cases[] = {
        {"Enter from the term box",
         [](FindComp& f) {
             f.InTerm.setFocus();
             QTest::keyClick(platform::widgetOf(f.InTerm), Qt::Key_Return);
         }},
        {"Tab from the term box",
         [](FindComp& f) {
             f.InTerm.setFocus();
             QTest::keyClick(platform::widgetOf(f.InTerm), Qt::Key_Tab);
         }},
        {"Shift+Tab from the Calculate button",
         [](FindComp& f) {
             f.Calc1.setFocus();
             QTest::keyClick(platform::widgetOf(f.Calc1), Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {"a click into the box",
         [](FindComp& f) {
             f.InCost.setFocus();
             // The focus is put elsewhere first so that the click itself enters the box. A click
             // normally places the cursor, so here the selection has to outlast it.
             QTest::mouseClick(platform::widgetOf(f.NamInv), Qt::LeftButton, {}, QPoint(5, 5));
         }},
    };
    for (const NameEntryCase& c : cases) {
        SCOPED_TRACE(c.how);
        FindComp& f = open();
        add("1000", "2000", "5", "Fund");
        c.enter(f);
        // The keys below are sent straight to the name box's widget, so a wrong focus has to be
        // caught here.
        ASSERT_TRUE(f.NamInv.hasFocus());
        QTest::keyClicks(platform::widgetOf(f.NamInv), "Bond");
        f.Calc1.click();
        EXPECT_EQ(row(2)[0], "Bond");
        // Entered and left without a key, the box keeps the name for the next entry.
        c.enter(f);
        f.Calc1.click();
        EXPECT_EQ(row(3)[0], "Bond");
        // Leaving by the form's exit empties the table, so the next round again finds its entries
        // in rows 2 and 3.
        f.ExitButton.click();
        settle();
    }
}

// ---------------------------------------------------------------- help

TEST_F(FindCompTest, HelpShowsTheExamplesAndAllOfItFits) {
    FindComp& f = open();
    add("1000", "2000", "5");
    f.Help8.click();
    EXPECT_EQ(f.Help8.caption(), "Close &Help");
    EXPECT_FALSE(f.Printr.enabled());
    EXPECT_FALSE(f.Graph.enabled());
    EXPECT_FALSE(f.Grid3.visible());
    EXPECT_TRUE(f.TxtBox.hasFocus());
    keepPicture(platform::widgetOf(f.form()), "findcomp-help");
    auto* help = qobject_cast<QPlainTextEdit*>(platform::widgetOf(f.TxtBox));
    ASSERT_NE(help, nullptr);
    const QTextDocument* doc = help->document();
    // Blocks are numbered from 0, so block 1 is the second line of the text.
    EXPECT_EQ(doc->findBlockByNumber(1).text().toStdString(),
              " To compare different investments on an annual compound yield basis.");
    EXPECT_EQ(doc->findBlockByNumber(8).text().toStdString(), " compound growth rate of 14.8698%.");
    EXPECT_EQ(doc->findBlockByNumber(13).text().toStdString(),
              " Example 3. Stripped Bond with a redemption value of $1,000.00 in 6 years");
    // Every line stays one line, and the last, "End", is in sight of a box without a scroll bar.
    const int last = doc->blockCount() - 1;
    EXPECT_EQ(doc->findBlockByNumber(last).text().toStdString(), std::string(50, ' ') + "End");
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
    EXPECT_TRUE(zeltest::inSight(f.TxtBox, last));

    // Enter goes to the first box; closing keeps the table.
    QTest::keyClick(help, Qt::Key_Return);
    EXPECT_TRUE(f.InCost.hasFocus());
    f.Help8.click();
    EXPECT_TRUE(f.Grid3.visible());
    EXPECT_EQ(row(1)[4], "14.870%");
    EXPECT_EQ(state().ResultRows, 1);
}

// ---------------------------------------------------------------- the report

TEST_F(FindCompTest, ReportPrintsEveryEntrySinceTheFormOpened) {
    FindComp& f = open();
    messages.answer(MsgResult::Yes);
    f.Printr.click();
    // Without entries the headings alone: the calculation's own report (whose
    // layout is tested with the calculation), seven lines and the empty text.
    std::vector<std::string> head = printedLines();
    // Printing straight from the state must give the same lines as the button did. It also makes a
    // PDF of its own, which the count further down includes.
    printCompoundReport(state());
    EXPECT_EQ(printedLines(), head);
    ASSERT_EQ(head.size(), 8u);
    // The last of the eight lines is the empty report text. It is dropped because the entries take
    // its place after the seven heading lines.
    head.pop_back();
    std::vector<std::string> expected;

    add("1000", "2000", "5", "Mutual Fund");
    add("500", "1000", "6");
    expected = head;
    // An entry without a name has no name line at all, so the second block is one line shorter.
    // The rates have four decimals here, unlike the grid.
    expected.insert(expected.end(),
                    {
                        "",
                        " Mutual Fund",
                        "    5           $1,000.00          $2,000.00           14.8698%       100.0000%",
                        "",
                        kSeparator,
                        "",
                        "    6             $500.00          $1,000.00           12.2462%       100.0000%",
                        "",
                        kSeparator,
                        "",
                    });
    // The second pass shows that printing neither uses up the entries nor adds to them.
    for (int report = 1; report <= 2; ++report) {
        SCOPED_TRACE(report);
        messages.clear();
        messages.answer(MsgResult::Yes);
        f.Printr.click();
        ASSERT_FALSE(messages.asked().empty());
        EXPECT_EQ(asked().front(), "Printer: Continue with Printout.");
        EXPECT_EQ(printedLines(), expected);
    }
    // Two from the loop, one from the button before there were entries and one from the direct
    // call.
    EXPECT_EQ(pdfCount(), 4);
    EXPECT_EQ(state().ResultRows, 2);
    // The PDF carries the text as text.
    if (zeltest::havePdfToText()) {
        EXPECT_NE(zeltest::pdfText(lastPdf()).find("12.2462%"), std::string::npos);
    }
    keepPdfPicture("findcomp-report");

    messages.answer(MsgResult::No);
    f.Printr.click();
    EXPECT_EQ(pdfCount(), 4);
}

// ---------------------------------------------------------------- the chart and the way back

TEST_F(FindCompTest, ShowGraphHandsOverAndTheChartsComeBackToTheTable) {
    start();
    mainmenu& menu = app->get<mainmenu>(forms::mainmenu);
    activate(menu.form());
    app->state.CurrencySymbol = "$";
    menu.button("CompCompare").click();
    EXPECT_FALSE(menu.form().visible());
    FindComp& f = form();
    activate(f.form());
    EXPECT_TRUE(f.InCost.hasFocus());
    add("1000", "2000", "5");
    add("2000", "1000", "5");
    f.Graph.click();
    EXPECT_EQ(state().ChartKind, chartkind::Compound);
    EXPECT_EQ(state().ChartTitle, "Annual compound growth comparisons");
    // The form is hidden, not unloaded, so its table and the reference f stay valid while the
    // charts are open.
    EXPECT_FALSE(f.form().visible());
    Graphics& charts = app->get<Graphics>(forms::Graphics);
    ASSERT_TRUE(charts.form().visible());
    EXPECT_EQ(charts.Graph1.shown().title, "Annual compound growth comparisons");
    EXPECT_EQ(charts.Graph1.shown().legends, (std::vector<std::string>{"Row  1", "Row  2"}));
    // Column 5 of the compare values in row order, with the loss as a negative figure.
    EXPECT_EQ(charts.Graph1.shown().values, (std::vector<double>{14.8698, -12.9449}));

    activate(charts.form());
    QTest::keyClick(platform::widgetOf(charts.form()), Qt::Key_X, Qt::AltModifier);
    settle();
    ASSERT_TRUE(f.form().visible());
    EXPECT_EQ(row(2)[4], "-12.945%");
    add("1000", "4000", "10");
    // Three and not one: the trip to the charts left the count and the arrays as they were, so the
    // new entry continues the table.
    EXPECT_EQ(state().ResultRows, 3);

    // Its own exit erases the arrays and goes to the menu; the next opening starts with an empty table.
    activate(f.form());
    QTest::keyClick(platform::widgetOf(f.form()), Qt::Key_X, Qt::AltModifier);
    settle();
    // The exit unloads the form, so f must not be used from here on; the lines below call form()
    // again to reach the new one.
    EXPECT_FALSE(app->isLoaded(forms::FindComp));
    EXPECT_TRUE(menu.form().visible());
    // The arrays lose their dimensions, not just their contents, so they cannot be indexed until
    // the form is opened again and sets them up.
    EXPECT_FALSE(state().InputValues.dimensioned());
    EXPECT_FALSE(state().GridTitles.dimensioned());
    EXPECT_EQ(state().ResultRows, 0);
    EXPECT_EQ(state().ChartKind, ChartKind::None);
    menu.button("CompCompare").click();
    EXPECT_EQ(form().TableRows, 0);
    EXPECT_EQ(row(1)[1], "");
    EXPECT_EQ(state().GridTitles(1), "");
}

}  // namespace
