// The investment growth form in both modes and its year helper, driven
// in-process through real widgets: the input boxes (arming, filters,
// conversion, Enter order, paste), the help toggle, Calculate and its error
// trap, the comparison table, Calcyear, the reports and the way back to the
// main menu.
#include "calculators/growth/CalcInpt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "calculators/growth/Calcyear.h"
#include "calculators/growth/GrowthReports.h"
#include "platform/Printer.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "shell/MainMenu.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"

using namespace zel;
using platform::MsgButtons;
using platform::MsgResult;
using zeltest::activate;
using zeltest::cur;
using zeltest::field;
using zeltest::key;
using zeltest::printedLine;
using zeltest::printedLines;
using zeltest::type;

namespace {

// Drives the growth form through the shared calculator fixture. The tests type into a box, move
// the focus away so that the entry is converted into `InputValues`, press a button, and then
// compare the grid, the shared state and the messages asked. The form's mode lives in the
// application state, not in the form, so each test picks it through `open`.
class CalcInptTest : public zeltest::CalculatorFormTest<CalcInpt> {
protected:
    CalcInptTest() : CalculatorFormTest(forms::CalcInpt) {}
    platform::Grid& grid() override { return form().Grid1; }
    // The form in the mode given: 1 growth, 2 comparison.
    CalcInpt& open(int mode = 1) {
        app->state.FormMode = static_cast<std::int16_t>(mode);
        return CalculatorFormTest::open();
    }
    // Looks a box up by its control name so that case tables can hold plain strings. The name must
    // be that of a combo box on the form: the reference cast throws `std::bad_cast` for another
    // kind of control.
    platform::ComboBox& combo(const char* name) {
        return dynamic_cast<platform::ComboBox&>(*form().form().control(name));
    }
    // Picks item `index` of the box's list with the keyboard: the list opens, moves there and closes with Enter.
    static void pick(platform::ComboBox& box, int index) {
        box.setFocus();
        auto* combo = qobject_cast<QComboBox*>(platform::widgetOf(box));
        ASSERT_NE(combo, nullptr);
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        // This only moves the highlight in the open list. The Enter sent to the list view, not to
        // the box, is what makes the choice, so the box receives it as a user's pick.
        view->setCurrentIndex(combo->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
        // The offscreen platform does not give the window back its focus when the list closes, as a desktop does.
        QApplication::processEvents();
        // The event pass before this line lets the list finish closing, and the one after it
        // delivers the activation. Without both, the focus checks that follow a pick, and the
        // conversion on leaving, would start from a window without focus.
        QApplication::setActiveWindow(combo->window());
        QApplication::processEvents();
    }
};

// ---------------------------------------------------------------- the fresh form

TEST_F(CalcInptTest, FreshFormShowsTheDefaultsInBothModes) {
    struct Mode {
        int formMode;
        const char* caption;
        int cols, rows;
    };
    for (const Mode& m :
         {Mode{1, "Investment Growth Calculations", 4, 25}, Mode{2, "Investment Growth Comparisons", 8, 24}}) {
        SCOPED_TRACE(m.caption);
        CalcInpt& f = open(m.formMode);
        EXPECT_EQ(f.form().caption(), m.caption);
        EXPECT_EQ(f.InLumpInv.text(), field("$.00", 18));
        EXPECT_EQ(f.InInvest.text(), field("$1,000.00", 18));
        EXPECT_EQ(f.InIncrRate.text(), field(".00", 18) + "%");
        EXPECT_EQ(f.InRate.text(), field("20.00", 18) + "%");
        EXPECT_EQ(f.InTerm.text(), field("25", 21));
        EXPECT_EQ(f.inInflatRate.text(), field(".00", 18) + "%");
        EXPECT_EQ(state().InputValues(2), cur(1000));
        EXPECT_EQ(state().InputValues(3), cur(20));
        EXPECT_EQ(state().InputValues(4), cur(25));
        // Slots 1 to 6 belong to this form's boxes: lump sum, annual amount, rate, years,
        // inflation, increase. Slots 7 and 8 hold the rate and the deposit of the year helper,
        // which shares the array.
        EXPECT_EQ(state().InputValues.ubound(), 8);
        EXPECT_EQ(state().TrendData.ubound(2), 101);
        EXPECT_EQ(state().CompareValues.ubound(2), 24);
        EXPECT_EQ(f.InRate.listCount(), 5);
        EXPECT_EQ(f.InRate.list(1), "12.5");
        EXPECT_EQ(f.InLumpInv.list(5), "35000");
        EXPECT_EQ(f.InTerm.list(0), "5");
        EXPECT_EQ(f.Grid1.cols(), m.cols);
        EXPECT_EQ(f.Grid1.rows(), m.rows);
        EXPECT_EQ(f.Help1.caption(), "&Help");
        EXPECT_FALSE(f.TxtBox.visible());
        EXPECT_TRUE(f.Grid1.visible());
        EXPECT_TRUE(f.InLumpInv.hasFocus());
        EXPECT_EQ(state().EntryActive, 0);
        EXPECT_EQ(state().LoopIndex, 25);
        EXPECT_TRUE(gridBodyEmpty());
        // The form has to go before the next round, since the mode is taken up when it opens.
        // `settle` lets the unloading finish; after it `f` must not be used again.
        f.ExitButton.click();
        settle();
    }
}

// The alignment strings carry one letter per column, four in growth mode and eight in comparison
// mode, and the widths follow the same order. A changed column therefore needs its title, width
// and letter changed together.
TEST_F(CalcInptTest, TheGridShowsItsTitlesWidthsAndAlignmentsInBothModes) {
    open(1);
    zeltest::expectGridLook(grid(), {.titles = {" Year Number", "     Annual       Investment",
                                                " Interest/Growth  Compounded", "        Current          Value"},
                                     .titleHeight = 500,
                                     .widths = {810, 1910, 1910, 2020},
                                     .alignments = "CRRR"});
    form().ExitButton.click();
    settle();
    open(2);
    zeltest::expectGridLook(
        grid(), {.titles = {"End Year", "Lump Sum Investment", "Annual Investment", "Interest/ Growth", "Increase Rate",
                            "Inflation Rate", "Total Invested", "Current  Value"},
                 .titleHeight = 510,
                 .widths = {430, 920, 910, 735, 735, 735, 1010, 1170},
                 .alignments = "CRRRRRRR"});
}

TEST_F(CalcInptTest, LabelsButtonsAndGridTitles) {
    CalcInpt& f = open();
    EXPECT_EQ(f.Label1.caption(), " Amount of  Lump Sum      Invested at Start.");
    EXPECT_EQ(f.Label3.caption(), " Increase the annual         Investment rate(%) by");
    EXPECT_EQ(f.Label8.caption(), " Adjust for Annual             Inflation Rate (%).                        ");
    EXPECT_EQ(f.Label6.caption(), " Calculate for Amounts      Invested throughout         each:");
    EXPECT_EQ(f.Label5.height(), 780);
    EXPECT_EQ(f.Label8.height(), 855);
    EXPECT_EQ(f.InTerm.top(), 3810);
    EXPECT_EQ(f.InLumpInv.backColor(), platform::kYellow);
    EXPECT_EQ(f.Label2.backColor(), platform::kCyan);
    EXPECT_EQ(f.SmalSav.caption(), "&Year");
    EXPECT_EQ(f.ExitButton.caption(), "E&xit to Menu");
    EXPECT_EQ(f.Prt.caption(), "To &Printer");
    EXPECT_EQ(f.Graphs.caption(), "&Show Graph");
    EXPECT_EQ(f.Calc.left(), 7830);
    EXPECT_EQ(f.Grid1.left(), 2295);
    EXPECT_EQ(f.TxtBox.width(), 7170);
    EXPECT_EQ(cell(0, 0), " Year Number");
    EXPECT_EQ(cell(0, 3), "        Current          Value");
    EXPECT_EQ(f.Grid1.rowHeight(0), 500);

    // Tab runs down the boxes and then along the buttons from the right.
    const std::vector<platform::Control*> order{&f.InInvest, &f.InIncrRate, &f.InRate, &f.InTerm, &f.inInflatRate,
                                                &f.Calc,     &f.Help1,      &f.Graphs, &f.Prt,    &f.ExitButton};
    for (platform::Control* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(next->hasFocus()) << next->name();
    }
}

// ---------------------------------------------------------------- the input boxes

TEST_F(CalcInptTest, AFirstKeyEmptiesAndArmsTheBoxEvenWhenRefused) {
    CalcInpt& f = open();
    f.Calc.click();
    ASSERT_EQ(state().ResultRows, 25);

    const int beeps = platform::beepCount();
    type(f.InLumpInv, "x");
    EXPECT_EQ(platform::beepCount(), beeps + 1);
    EXPECT_EQ(f.InLumpInv.text(), "");
    EXPECT_EQ(state().EntryActive, 1);
    // The standing result went with the first key.
    EXPECT_EQ(state().ResultRows, 0);
    EXPECT_TRUE(gridBodyEmpty());

    // Leaving an armed box converts what it holds. Here that is an empty text, which counts as 0
    // and is shown as "$.00"; no message is asked for it.
    leave();
    EXPECT_EQ(state().EntryActive, 0);
    EXPECT_EQ(state().InputValues(1), cur(0));
    EXPECT_EQ(f.InLumpInv.text(), field("$.00", 18));
}

// All cases run on one form, so each box starts with what earlier cases left in it, and the first
// key must clear that. `index` is the slot in `InputValues`, which does not follow the order on
// the form: inflation is 5 and increase is 6.
TEST_F(CalcInptTest, TypedValuesAreStoredAndShownOnLeaving) {
    struct Case {
        const char* what;
        const char* box;
        QString keys;
        int index;
        double value;
        std::string shown;
        int beeps;
    };
    // Refused keys are dropped and the rest kept: "12.7" in the years box loses its point, beeps
    // once and becomes 127. A minus in the increase box restarts the entry instead, so "75-2.5"
    // drops the 75 and gives -2.5. The stored lump sum keeps 1234567.891 while the box shows two
    // decimals.
    const Case cases[] = {
        {"rate", "InRate", "12.5", 3, 12.5, field("12.50", 18) + "%", 0},
        {"lump sum with separators", "InLumpInv", "1234567.891", 1, 1234567.891, field("$1,234,567.89", 18), 0},
        {"annual amount", "InInvest", "2500", 2, 2500, field("$2,500.00", 18), 0},
        {"years refuse the point", "InTerm", "12.7", 4, 127, field("127", 21), 1},
        {"letters in the middle beep", "InRate", "1a5", 3, 15, field("15.00", 18) + "%", 1},
        {"increase takes a minus", "InIncrRate", "-5", 6, -5, field("-5.00", 18) + "%", 0},
        {"a later minus starts again", "InIncrRate", "75-2.5", 6, -2.5, field("-2.50", 18) + "%", 0},
        {"inflation takes a minus", "inInflatRate", "-3", 5, -3, field("-3.00", 18) + "%", 0},
        {"lump sum refuses a minus", "InLumpInv", "-5", 1, 5, field("$5.00", 18), 1},
        {"years refuse a minus", "InTerm", "-7", 4, 7, field("7", 21), 1},
        {"backspace edits", "InRate", "123\b", 3, 12, field("12.00", 18) + "%", 0},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ComboBox& box = combo(c.box);
        // The beep count runs on through the whole test, so each case compares with the count
        // taken just before its own keys.
        const int beeps = platform::beepCount();
        type(box, c.keys);
        leave();
        EXPECT_EQ(state().InputValues(c.index), cur(c.value));
        EXPECT_EQ(box.text(), c.shown);
        EXPECT_EQ(platform::beepCount() - beeps, c.beeps);
        EXPECT_EQ(state().EntryActive, 0);
    }
}

TEST_F(CalcInptTest, EnterMovesDownTheBoxesToCalculate) {
    CalcInpt& f = open();
    type(f.InRate, "12.5");
    // Enter moves the focus on, and it is the loss of focus that converts the entry. Value and
    // formatted text are therefore checked only after this key.
    key(f.InRate, Qt::Key_Return);
    EXPECT_TRUE(f.InTerm.hasFocus());
    EXPECT_EQ(state().InputValues(3), cur(12.5));
    EXPECT_EQ(f.InRate.text(), field("12.50", 18) + "%");
    // Enter adds nothing to the list.
    EXPECT_EQ(f.InRate.listCount(), 5);

    // Starts again from the top without typing, so this walk checks the Enter order alone. No box
    // is armed on the way, and the last Enter must stop on the button without calculating.
    f.InLumpInv.setFocus();
    const std::vector<platform::Control*> order{&f.InInvest, &f.InIncrRate,   &f.InRate,
                                                &f.InTerm,   &f.inInflatRate, &f.Calc};
    for (platform::Control* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(next->hasFocus()) << next->name();
    }
    // Reaching the button does not press it.
    EXPECT_EQ(state().ResultRows, 0);
    EXPECT_TRUE(gridBodyEmpty());
}

// A pick must act like typing: it arms the box and drops the result at once, but the text stays as
// the list has it, "12.5", until the box is left.
TEST_F(CalcInptTest, AListPickArmsTheBoxAndIsConvertedOnLeaving) {
    CalcInpt& f = open();
    f.Calc.click();
    ASSERT_EQ(state().ResultRows, 25);
    pick(f.InRate, 1);
    EXPECT_EQ(state().EntryActive, 1);
    EXPECT_EQ(state().ResultRows, 0);
    EXPECT_EQ(f.InRate.text(), "12.5");
    EXPECT_TRUE(f.InRate.hasFocus());
    leave();
    EXPECT_EQ(state().InputValues(3), cur(12.5));
    EXPECT_EQ(f.InRate.text(), field("12.50", 18) + "%");

    // The arrow keys walk the list as picks do.
    f.Calc.click();
    // The "25" shown is padded text set by the form, not a choice made in the list, so Down lands
    // on the first item, "5". The conversion on leaving then stores 5.
    key(f.InTerm, Qt::Key_Down);
    EXPECT_EQ(state().EntryActive, 1);
    EXPECT_EQ(state().ResultRows, 0);
    leave();
    EXPECT_EQ(state().InputValues(4), cur(5));
    EXPECT_EQ(f.InTerm.text(), field("5", 21));
}

TEST_F(CalcInptTest, DeleteArmsWithoutEmptying) {
    CalcInpt& f = open();
    f.Calc.click();
    // The cursor stands at the end: Delete removes nothing but arms the box.
    key(f.InInvest, Qt::Key_End);
    // Delete does not go through the first-key rule that empties a box, so the formatted text
    // stays while the box is armed. That leaves the old "$1,000.00" to be read as an entry.
    key(f.InInvest, Qt::Key_Delete);
    EXPECT_EQ(state().EntryActive, 1);
    EXPECT_EQ(state().ResultRows, 0);
    EXPECT_EQ(f.InInvest.text(), field("$1,000.00", 18));
    // A text that starts with the currency symbol holds no leading number.
    leave();
    // Being armed is enough for a conversion, even if the text never changed. Reading stops at the
    // currency symbol and gives 0, so the former 1000 is replaced.
    EXPECT_EQ(state().InputValues(2), cur(0));
    EXPECT_EQ(f.InInvest.text(), field("$.00", 18));
}

// The counterpart of the Delete test: a box that was never armed is not converted on leaving.
// Converting it would read "$1,000.00" as 0 and lose the amount, so the form must keep telling the
// two cases apart.
TEST_F(CalcInptTest, LeavingWithoutTypingChangesNothing) {
    CalcInpt& f = open();
    f.Calc.click();
    f.InLumpInv.setFocus();
    f.InInvest.setFocus();
    f.InRate.setFocus();
    leave();
    EXPECT_EQ(state().ResultRows, 25);
    EXPECT_EQ(cell(1, 3), "1,200.00");
    EXPECT_EQ(f.InInvest.text(), field("$1,000.00", 18));
    EXPECT_EQ(state().InputValues(2), cur(1000));
}

TEST_F(CalcInptTest, PastedTextArmsTheBoxLikeTyping) {
    CalcInpt& f = open();
    f.Calc.click();
    ASSERT_EQ(state().ResultRows, 25);

    QApplication::clipboard()->setText("12.5");
    f.InRate.setFocus();
    // The keys go to the line edit inside the combo box, where the paste is handled. The old text
    // "20.00%" has to be replaced as a whole; an insertion at the cursor would leave a mixed text.
    QTest::keyClick(platform::lineEditOf(f.InRate), Qt::Key_V, Qt::ControlModifier);
    // The old text went, as with a first typed key, and the result with it.
    EXPECT_EQ(f.InRate.text(), "12.5");
    EXPECT_EQ(state().EntryActive, 1);
    EXPECT_EQ(state().ResultRows, 0);
    leave();
    EXPECT_EQ(state().InputValues(3), cur(12.5));
    EXPECT_EQ(f.InRate.text(), field("12.50", 18) + "%");

    // A pasted text without a figure is refused with the beep and leaves the box as it was.
    const std::string term = f.InTerm.text();
    QApplication::clipboard()->setText("ab");
    const int beeps = platform::beepCount();
    f.InTerm.setFocus();
    QTest::keyClick(platform::lineEditOf(f.InTerm), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(platform::beepCount(), beeps + 1);
    // The refusal has to be decided on the whole pasted text before the box is emptied. Typing
    // differs here: a refused first key does empty the box.
    EXPECT_EQ(f.InTerm.text(), term);
    leave();
    EXPECT_EQ(state().InputValues(4), cur(25));
}

TEST_F(CalcInptTest, ANumberBeyondTheCurrencyRangeKeepsTheBoxValue) {
    CalcInpt& f = open();
    // The largest whole amount the currency type holds is 922,337,203,685,477, so fifteen nines
    // pass the filter as digits and fail only in the conversion.
    type(f.InLumpInv, "999999999999999");
    // Messages are cleared after typing and before leaving, which ties the one message expected to
    // the conversion and not to the keys.
    messages.clear();
    leave();
    EXPECT_EQ(asked(), std::vector<std::string>{"Help: Wrong entry, try again"});
    EXPECT_EQ(state().InputValues(1), cur(0));
    // After a failed conversion the box is written back from the stored value, so text and
    // `InputValues` agree again and the box is no longer armed.
    EXPECT_EQ(f.InLumpInv.text(), field("$.00", 18));
    EXPECT_EQ(state().EntryActive, 0);
    // The form goes on as before.
    f.Calc.click();
    // The total stands two rows below the last year, with an empty row between them: 25 years put
    // it in row 27.
    EXPECT_EQ(cell(27, 3), "$566,377.32");
}

// ---------------------------------------------------------------- the help toggle

TEST_F(CalcInptTest, HelpTogglesBetweenTheGridAndTheText) {
    struct Mode {
        int formMode;
        const char* firstLine;
    };
    for (const Mode& m : {Mode{1, " Always PgDn to End to read all text.          For results click Calculate."},
                          Mode{2, " Change entries in any Input Box and click Calculate for comparisions."}}) {
        SCOPED_TRACE(m.formMode);
        CalcInpt& f = open(m.formMode);
        f.Help1.click();
        EXPECT_EQ(f.Help1.caption(), "Close &Help");
        EXPECT_EQ(state().HelpShown, 1);
        EXPECT_FALSE(f.Prt.enabled());
        EXPECT_FALSE(f.Graphs.enabled());
        EXPECT_FALSE(f.Grid1.visible());
        EXPECT_TRUE(f.TxtBox.visible());
        EXPECT_TRUE(f.TxtBox.hasFocus());
        const std::string text = f.TxtBox.text();
        EXPECT_EQ(text.substr(0, text.find("\r\n")), m.firstLine);
        EXPECT_NE(text.find("\r\n To change any number, click yellow box, delete and type in your own.\r\n"),
                  std::string::npos);
        // The last 53 characters are 50 spaces and the three letters of "End".
        EXPECT_EQ(text.substr(text.size() - 53), std::string(50, ' ') + "End");

        // Keys in the text are refused with a beep; Enter goes back to the first box.
        const int beeps = platform::beepCount();
        QTest::keyClicks(platform::widgetOf(f.TxtBox), "ab");
        EXPECT_EQ(platform::beepCount(), beeps + 2);
        EXPECT_EQ(f.TxtBox.text(), text);
        QTest::keyClick(platform::widgetOf(f.TxtBox), Qt::Key_Return);
        EXPECT_TRUE(f.InLumpInv.hasFocus());
        // Enter must only move the focus; the text is compared again to show that no line break
        // was put into it.
        EXPECT_EQ(f.TxtBox.text(), text);

        f.Help1.click();
        EXPECT_EQ(f.Help1.caption(), "&Help");
        EXPECT_EQ(state().HelpShown, 0);
        EXPECT_TRUE(f.Prt.enabled());
        EXPECT_TRUE(f.Graphs.enabled());
        EXPECT_TRUE(f.Grid1.visible());
        EXPECT_FALSE(f.TxtBox.visible());
        EXPECT_EQ(f.TxtBox.text(), "");
        EXPECT_EQ(state().EntryActive, 0);
        f.ExitButton.click();
        settle();
    }
}

// Calculate has to leave the help by itself: it brings the grid back, enables the buttons and uses
// the edit made meanwhile. With 10 years the last year is in row 10 and the total in row 12.
TEST_F(CalcInptTest, EditsWithTheHelpOpenAreUsedByCalculate) {
    CalcInpt& f = open();
    f.Help1.click();
    type(f.InTerm, "10");
    // The help stays open while a box is edited.
    EXPECT_EQ(f.Help1.caption(), "Close &Help");
    EXPECT_TRUE(f.TxtBox.visible());
    f.Calc.click();
    EXPECT_EQ(f.Help1.caption(), "&Help");
    EXPECT_TRUE(f.Grid1.visible());
    EXPECT_FALSE(f.TxtBox.visible());
    EXPECT_TRUE(f.Prt.enabled());
    EXPECT_EQ(state().InputValues(4), cur(10));
    EXPECT_EQ(state().ResultRows, 10);
    EXPECT_EQ(cell(10, 0), "10");
    EXPECT_EQ(cell(12, 0), "Total:");
}

// In growth mode closing the help empties the grid as well as the result, so the chart button
// finds nothing to show. Comparison mode differs: its collected rows survive the same two clicks.
TEST_F(CalcInptTest, ClosingTheHelpTakesTheGrowthResultAway) {
    CalcInpt& f = open();
    f.Calc.click();
    ASSERT_EQ(state().ResultRows, 25);
    f.Help1.click();
    f.Help1.click();
    EXPECT_TRUE(gridBodyEmpty());
    EXPECT_EQ(state().ResultRows, 0);
    messages.clear();
    f.Graphs.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Advisory: No Data to work with. Calculate."});
    EXPECT_EQ(state().ChartKind, ChartKind::None);
}

// ---------------------------------------------------------------- growth mode

TEST_F(CalcInptTest, CalculateWithTheDefaultsFillsTheGrid) {
    CalcInpt& f = open();
    f.Calc.click();
    // A year's growth includes the amount paid in that year: 1,000.00 at 20% earns 200.00 and ends
    // at 1,200.00. In the total row the invested and earned sums add up the same way, 25,000.00 +
    // 541,377.32 = 566,377.32.
    EXPECT_EQ(row(1), (std::vector<std::string>{"1", "1,000.00", "200.00", "1,200.00"}));
    EXPECT_EQ(row(25)[0], "25");
    EXPECT_EQ(row(26), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(row(27), (std::vector<std::string>{"Total:", "$25,000.00", "$541,377.32", "$566,377.32"}));
    // The grid is sized to the years plus four: the title row, the year rows, the empty row, the
    // total and one row after it.
    EXPECT_EQ(f.Grid1.rows(), 29);
    EXPECT_EQ(state().ResultRows, 25);
    EXPECT_EQ(state().ChartTitle, "Investment value at end of each Year");
    EXPECT_EQ(state().EntryActive, 0);
    EXPECT_TRUE(messages.asked().empty());

    // The hand-off names the chart and gives way to the charts form.
    f.Graphs.click();
    EXPECT_EQ(state().ChartKind, chartkind::Growth);
    EXPECT_FALSE(f.form().visible());
    EXPECT_TRUE(app->load("Graphics").form().visible());
    EXPECT_TRUE(messages.asked().empty());
}

TEST_F(CalcInptTest, ShowGraphHandsTheResultToTheChartsForm) {
    // A stand-in for the charts form.
    struct Graphics : FormModule {
        explicit Graphics(App& a) : FormModule(a, "Graphics") { form_.move(platform::kMainFormPlace); }
    };
    // The registration has to come before "Show Graph" is pressed, because the hand-off finds the
    // charts form by its name and creates it through this factory.
    app->registerForm("Graphics", [](App& a) { return std::make_unique<Graphics>(a); });
    CalcInpt& f = open(2);
    f.Graphs.click();
    // A press without a result must stop at the advice and not create the charts form, which is
    // why `isLoaded` is checked before the calculation.
    EXPECT_EQ(asked(), std::vector<std::string>{"Advisory: No Data to work with. Calculate."});
    EXPECT_FALSE(app->isLoaded("Graphics"));

    f.Calc.click();
    f.Graphs.click();
    EXPECT_EQ(state().ChartKind, chartkind::Growth);
    ASSERT_TRUE(app->isLoaded("Graphics"));
    EXPECT_TRUE(app->load("Graphics").form().visible());
    EXPECT_FALSE(f.form().visible());

    // Coming back finds the table as it was.
    app->unload("Graphics");
    app->show("CalcInpt");
    settle();
    EXPECT_TRUE(f.form().visible());
    EXPECT_EQ(f.ComparisonCount, 1);
    EXPECT_EQ(cell(1, 7), "566,377.32");
}

// An access key can press the button while the box still has the focus, so the entry has to be
// converted before the calculation reads it. Otherwise the default 25 years would be used and the
// total would stand in row 27 instead of row 7.
TEST_F(CalcInptTest, AnAccessKeyConvertsTheBoxBeingEditedFirst) {
    CalcInpt& f = open();
    type(f.InTerm, "5");
    QTest::keyClick(platform::widgetOf(f.form()), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(f.InTerm.text(), field("5", 21));
    EXPECT_EQ(state().ResultRows, 5);
    EXPECT_EQ(cell(7, 0), "Total:");
}

TEST_F(CalcInptTest, YearsLimitAndRunTimeErrorsEndTheCalculationWithAMessage) {
    struct Case {
        const char* what;
        const char* box;
        QString keys;
        std::string message;
        int gridRows;
    };
    // `gridRows` shows how far each calculation got. For 51 years the grid is already sized to 51
    // + 4 = 55 when the limit is reported, and the amount fails with the 25 years' 29 rows in
    // place. For 40000 years the sizing itself fails, so the 25 rows of the new form remain.
    const Case cases[] = {
        {"51 years", "InTerm", "51", "Investment Growth Calculations: Wrong entry, 50 Years limit.", 55},
        {"an amount that outgrows the currency", "InLumpInv", "99999999999999", "Help: Wrong entry, try again", 29},
        {"more years than the grid can count", "InTerm", "40000", "Help: Wrong entry, try again", 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CalcInpt& f = open();
        type(combo(c.box), c.keys);
        messages.clear();
        f.Calc.click();
        EXPECT_EQ(asked(), std::vector<std::string>{c.message});
        EXPECT_EQ(state().ResultRows, 0);
        EXPECT_EQ(f.Grid1.rows(), c.gridRows);
        f.ExitButton.click();
        settle();
    }

    // The form stays usable after either message.
    CalcInpt& f = open();
    type(f.InTerm, "50");
    messages.clear();
    f.Calc.click();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(f.Grid1.rows(), 54);
    EXPECT_EQ(cell(52, 0), "Total:");
    EXPECT_EQ(state().ResultRows, 50);

    // Fails and recovers on the same form: the years stay at 50, so once the lump sum is back at 0
    // the next Calculate must give all 50 rows again.
    type(f.InLumpInv, "99999999999999");
    f.Calc.click();
    EXPECT_EQ(state().ResultRows, 0);
    type(f.InLumpInv, "0");
    messages.clear();
    f.Calc.click();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(state().ResultRows, 50);
}

// ---------------------------------------------------------------- comparison mode

TEST_F(CalcInptTest, ComparisonModeAppendsRowsUpToTheLimit) {
    CalcInpt& f = open(2);
    const std::vector<std::string> defaults{"25",   ".00",  "1,000.00",  "20.00%",
                                            ".00%", ".00%", "25,000.00", "566,377.32"};
    f.Calc.click();
    f.Calc.click();
    EXPECT_EQ(row(1), defaults);
    EXPECT_EQ(row(2), defaults);
    EXPECT_EQ(f.ComparisonCount, 2);
    EXPECT_EQ(state().ResultRows, 2);
    EXPECT_EQ(state().ChartTitle, "Savings Comparisons");
    // The chart reads its own array, here index 5 for the current value and 2 for the table row.
    // The tolerance of half a cent allows for decimals that the grid text does not show.
    EXPECT_NEAR(state().CompareValues(5, 2).toDouble(), 566377.32, 0.005);
    EXPECT_EQ(state().CompareLabels(0, 2), "Row  2");

    // An edit leaves the table but takes the chart's data away until the next Calculate.
    type(f.InRate, "10");
    EXPECT_EQ(row(2), defaults);
    EXPECT_EQ(state().ResultRows, 0);
    f.Help1.click();
    f.Help1.click();
    EXPECT_EQ(row(1), defaults);
    // `ResultRows` jumps from 0 to 3, not to 1: a new entry makes the earlier rows available to
    // the chart again.
    f.Calc.click();
    EXPECT_EQ(row(3)[3], "10.00%");
    EXPECT_EQ(state().ResultRows, 3);

    messages.clear();
    // Three rows stand already, so these 20 presses fill the table up to row 23. The next press is
    // the first to be refused, and it changes neither the counts nor the grid.
    for (int i = 4; i <= 23; ++i) f.Calc.click();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(row(23)[3], "10.00%");
    f.Calc.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Help: Limit is 23 entries"});
    EXPECT_EQ(f.ComparisonCount, 23);
    EXPECT_EQ(state().ResultRows, 23);
    EXPECT_EQ(f.Grid1.rows(), 24);
}

TEST_F(CalcInptTest, ComparisonModeYearsLimitAppendsNothing) {
    CalcInpt& f = open(2);
    f.Calc.click();
    type(f.InTerm, "51");
    messages.clear();
    f.Calc.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Investment Growth Comparisons: Wrong entry, 50 Years limit."});
    EXPECT_EQ(f.ComparisonCount, 1);
    // The result count is 0 because typing the years took it away and the refused Calculate does
    // not bring it back, although row 1 still stands in the table.
    EXPECT_EQ(state().ResultRows, 0);
    EXPECT_EQ(cell(2, 0), "");
    EXPECT_EQ(cell(1, 0), "25");
}

TEST_F(CalcInptTest, AComparisonEntryPastTheCurrencyRangeTakesNoRow) {
    // A final value the chart cannot hold as currency: the entry is refused
    // whole, and the next one takes the row it would have taken.
    CalcInpt& f = open(2);
    // The lump sum is within the currency range, and with a rate of 0 and no annual amount nothing
    // is added to it. It is the inflation rate of -50 that raises the value past the limit, so the
    // failure comes late, in the calculation and not on leaving a box.
    type(f.InLumpInv, "700000000000000");
    type(f.InInvest, "0");
    type(f.InRate, "0");
    type(f.inInflatRate, "-50");
    type(f.InTerm, "1");
    messages.clear();
    f.Calc.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Help: Wrong entry, try again"});
    EXPECT_EQ(f.ComparisonCount, 0);
    EXPECT_EQ(cell(1, 0), "");
    type(f.InLumpInv, "1000");
    type(f.inInflatRate, "0");
    f.Calc.click();
    // The count goes from 0 to 1 and row 2 stays empty, which shows that the refused entry left no
    // gap and no half-written row behind.
    EXPECT_EQ(f.ComparisonCount, 1);
    EXPECT_EQ(state().ResultRows, 1);
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(2, 0), "");
}

// ---------------------------------------------------------------- Calcyear

class CalcyearTest : public CalcInptTest {
protected:
    // Opens the growth form's helper and makes its window active, so that keys and focus reach it.
    // The reference is good until the helper's exit; after that the helper must be opened again
    // for a new one.
    Calcyear& openYear() {
        form().SmalSav.click();
        Calcyear& y = app->get<Calcyear>("Calcyear");
        activate(y.form());
        return y;
    }
    // Moving the focus first also makes the box left behind convert its entry, so typing the
    // deposit and then the rate stores the deposit on the way.
    static void typeIn(platform::TextBox& box, const QString& keys) {
        box.setFocus();
        QTest::keyClicks(platform::widgetOf(box), keys);
    }
};

TEST_F(CalcyearTest, TheThreeFrequencies) {
    struct Case {
        QString amount;
        const char* option;
        std::string result;
        double value;
    };
    // Interest is simple within the year, and each deposit counts its own period. 100 a month at
    // 12% earns 1% for 12 + 11 + ... + 1 = 78 months: 1,200 + 78 = 1,278. 300 a quarter gives
    // 1,200 + 300 x 3% x 10 = 1,290, and 600 each half year 1,200 + 600 x 6% x 3 = 1,308.
    const Case cases[] = {
        {"100", "Option1", "$1,278.00", 1278},
        {"300", "Option2", "$1,290.00", 1290},
        {"600", "Option3", "$1,308.00", 1308},
    };
    open();
    Calcyear& y = openYear();
    EXPECT_EQ(y.form().caption(), "Investments made during each Year");
    EXPECT_TRUE(y.form().isModal());
    EXPECT_TRUE(y.inDeposit.hasFocus());
    EXPECT_TRUE(y.Option1.value());
    EXPECT_EQ(y.inDeposit.text(), "");
    EXPECT_EQ(y.ResultAnt.caption(), "");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        typeIn(y.inDeposit, c.amount);
        QTest::keyClick(platform::widgetOf(y.inDeposit), Qt::Key_Return);
        EXPECT_TRUE(y.inRate.hasFocus());
        typeIn(y.inRate, "12");
        QTest::keyClick(platform::widgetOf(y.inRate), Qt::Key_Return);
        EXPECT_TRUE(y.Calc.hasFocus());
        EXPECT_EQ(y.inDeposit.text(), field("$" + c.amount.toStdString() + ".00", 13));
        EXPECT_EQ(y.inRate.text(), field("12.00", 15) + "%");
        // The frequency is set through the control's value, so this test does not depend on how
        // the option buttons react to keys.
        dynamic_cast<platform::OptionButton&>(*y.form().control(c.option)).setValue(true);
        y.Calc.click();
        EXPECT_EQ(y.ResultAnt.caption(), field(c.result, 13));
        EXPECT_EQ(y.YearEndAmount, cur(c.value));
    }
    // A first key takes the result away.
    typeIn(y.inRate, "5");
    EXPECT_EQ(y.ResultAnt.caption(), "");
}

TEST_F(CalcyearTest, TheFrequenciesAreOneTabStopAndTheArrowsPickAndCalculate) {
    open();
    Calcyear& y = openYear();
    // Hides the imported `key` helper within this test. It sends to whatever has the focus at that
    // moment, so each step also depends on the move before it having worked.
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    };
    typeIn(y.inDeposit, "250");
    key(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "9");
    key(Qt::Key_Return);
    ASSERT_TRUE(y.Calc.hasFocus());
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(y.Option1.hasFocus()) << "the selected frequency is the group's stop";
    key(Qt::Key_Down);
    EXPECT_TRUE(y.Option2.hasFocus());
    EXPECT_TRUE(y.Option2.value());
    // The arrow both selects and calculates; Calculate is not pressed. Quarterly deposits of 250
    // at 9% give 1,000 + 250 x 2.25% x 10 = 1,056.25, and the monthly figure further down is 3,000
    // + 250 x 0.75% x 78 = 3,146.25.
    EXPECT_EQ(y.ResultAnt.caption(), field("$1,056.25", 13));
    // Round the group and back out of it from the other side.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_TRUE(y.Option1.hasFocus());
    EXPECT_TRUE(y.Option1.value());
    EXPECT_EQ(y.ResultAnt.caption(), field("$3,146.25", 13));
    key(Qt::Key_Up);
    // Up from the first option wraps to the third. The selection then decides where Tab enters the
    // group, so coming from the rate box the focus lands on the third option, not the first.
    EXPECT_TRUE(y.Option3.value());
    key(Qt::Key_Tab);
    EXPECT_TRUE(y.Calc.hasFocus());
    y.inRate.setFocus();
    key(Qt::Key_Tab);
    EXPECT_TRUE(y.Option3.hasFocus());
}

TEST_F(CalcyearTest, InsertPutsTheAmountIntoCalcInptAndExitResetsItsResult) {
    CalcInpt& f = open();
    f.Calc.click();
    ASSERT_EQ(state().ResultRows, 25);
    Calcyear& y = openYear();
    // CalcInpt takes no input while the helper is open.
    f.Calc.click();
    EXPECT_EQ(state().ResultRows, 25);

    typeIn(y.inDeposit, "100");
    typeIn(y.inRate, "12");
    y.Calc.click();
    y.Insert.click();
    EXPECT_EQ(state().InputValues(2), cur(1278));
    // Insert writes the amount without the currency sign that the box shows after an entry of its
    // own. The helper stays open afterwards, so the amount can be worked out and inserted again.
    EXPECT_EQ(f.InInvest.text(), field("1,278.00", 18));
    EXPECT_TRUE(y.form().visible());

    y.ExitBut.click();
    settle();
    EXPECT_FALSE(app->isLoaded("Calcyear"));
    // Exit clears the helper's two slots but not slot 2, so the inserted 1,278.00 stays for the
    // next calculation: 20% of it is 255.60 and the first year ends at 1,533.60.
    EXPECT_EQ(state().InputValues(7), cur(0));
    EXPECT_EQ(state().InputValues(8), cur(0));
    EXPECT_TRUE(gridBodyEmpty());
    EXPECT_EQ(state().ResultRows, 0);
    EXPECT_EQ(state().EntryActive, 0);

    activate(f.form());
    f.Calc.click();
    EXPECT_EQ(row(1), (std::vector<std::string>{"1", "1,278.00", "255.60", "1,533.60"}));

    // The next opening starts empty; a rate of 0 gives no result and inserts 0.
    Calcyear& again = openYear();
    EXPECT_EQ(again.inDeposit.text(), "");
    EXPECT_EQ(again.YearEndAmount, cur(0));
    typeIn(again.inDeposit, "100");
    again.Calc.click();
    EXPECT_EQ(again.ResultAnt.caption(), "");
    again.Insert.click();
    EXPECT_EQ(state().InputValues(2), cur(0));
    EXPECT_EQ(f.InInvest.text(), field(".00", 18));
    again.ExitBut.click();
    settle();
}

TEST_F(CalcyearTest, InsertWithoutTheGrowthFormLoadsNone) {
    // The helper tells the forms that are loaded; a growth form not loaded is not made for it.
    app->state.InputValues.dim(0, 8);
    app->showModal("Calcyear");
    Calcyear& y = app->get<Calcyear>("Calcyear");
    activate(y.form());
    typeIn(y.inDeposit, "100");
    typeIn(y.inRate, "12");
    y.Calc.click();
    y.Insert.click();
    EXPECT_EQ(state().InputValues(2), cur(1278));
    EXPECT_FALSE(app->isLoaded("CalcInpt"));
    y.ExitBut.click();
    settle();
}

TEST_F(CalcyearTest, DeleteInABoxTakesTheResultAwayAndTheRestIsConverted) {
    open();
    Calcyear& y = openYear();
    typeIn(y.inDeposit, "100");
    typeIn(y.inRate, "12");
    y.Calc.click();
    ASSERT_EQ(y.ResultAnt.caption(), field("$1,278.00", 13));
    // Delete with the cursor before the point takes the point away.
    y.inDeposit.setFocus();
    // The box holds "$100.00" set to the right in 13 places, so six spaces, the symbol and three
    // digits put the point at position 10, counted from 0. Delete there leaves "$10000".
    y.inDeposit.setSelection(10, 0);
    QTest::keyClick(platform::widgetOf(y.inDeposit), Qt::Key_Delete);
    EXPECT_EQ(y.ResultAnt.caption(), "");
    EXPECT_EQ(state().EntryActive, 1);
    y.Calc.setFocus();
    EXPECT_EQ(state().InputValues(8), cur(0));  // the text starts with the currency symbol
    EXPECT_EQ(y.inDeposit.text(), field("$.00", 13));
    y.ExitBut.click();
    settle();
}

TEST_F(CalcyearTest, ANumberBeyondTheCurrencyRangeKeepsEachBoxsValue) {
    open();
    Calcyear& y = openYear();
    // Holds the box by reference, so the cases can only be listed once the helper is open. The
    // deposit belongs to slot 8 and the rate to slot 7, the reverse of their order on the form.
    struct Case {
        platform::TextBox& box;
        int index;
        std::string shown;
    };
    // Real values are stored first. With the boxes still empty or 0, a failed conversion that
    // wrote 0 could not be told from one that kept the value.
    typeIn(y.inDeposit, "100");
    typeIn(y.inRate, "12");
    y.Calc.setFocus();
    const Case cases[] = {{y.inDeposit, 8, field("$100.00", 13)}, {y.inRate, 7, field("12.00", 15) + "%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.name());
        messages.clear();
        typeIn(c.box, "9999999999999999");
        // Moving the focus to the button converts the box without pressing it, so the message
        // comes from the entry and not from a calculation.
        y.Calc.setFocus();
        EXPECT_EQ(asked(), std::vector<std::string>{"Help: Wrong entry, try again"});
        EXPECT_EQ(c.box.text(), c.shown);
        EXPECT_EQ(state().EntryActive, 0);
    }
    EXPECT_EQ(state().InputValues(8), cur(100));
    EXPECT_EQ(state().InputValues(7), cur(12));
    y.ExitBut.click();
    settle();
}

// ---------------------------------------------------------------- reports

class CalcInptReportTest : public CalcInptTest {};

TEST_F(CalcInptReportTest, GrowthReportAfterYes) {
    CalcInpt& f = open();
    f.Calc.click();
    messages.clear();
    // The answer is laid ready before the press, because the question comes up while `click()` is
    // still running.
    messages.answer(MsgResult::Yes);
    f.Prt.click();
    ASSERT_FALSE(messages.asked().empty());
    EXPECT_EQ(messages.asked().front().text, "Continue with Printout.");
    EXPECT_EQ(messages.asked().front().title, "Printer");
    EXPECT_EQ(messages.asked().front().buttons, MsgButtons::YesNo);
    EXPECT_EQ(pdfCount(), 1);

    const std::vector<std::string> lines = printedLines();
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], std::string(24, ' ') + "Investment Growth Calculation");
    // Each pair is a column and the text that starts there, columns counted from 1: "Total:" in
    // column 2 has one space before it.
    const std::string total = printedLine(
        {{2, "Total:"}, {17, field("$25,000.00", 14)}, {39, field("$541,377.32", 13)}, {61, field("$566,377.32", 13)}});
    EXPECT_EQ(lines.back(), total);
    // The 25 year lines stand between the two underlines, after an empty line.
    const std::string underline = " " + std::string(72, '_');
    const auto first = std::find(lines.begin(), lines.end(), underline);
    ASSERT_NE(first, lines.end());
    const auto second = std::find(first + 1, lines.end(), underline);
    ASSERT_NE(second, lines.end());
    // The distance between the underlines counts the second underline and the empty line along
    // with the year lines, so 27 - 2 = 25.
    EXPECT_EQ(second - first - 2, 25);
    EXPECT_EQ(*(first + 1), "");
    EXPECT_EQ(
        *(first + 2),
        printedLine({{2, "  1"}, {17, field("1,000.00", 14)}, {39, field("200.00", 13)}, {61, field("1,200.00", 13)}}));
    // The calculation's own report of what the form shows.
    printGrowthReport(state());
    EXPECT_EQ(printedLines(), lines);
}

TEST_F(CalcInptReportTest, NoPrintsNothing) {
    CalcInpt& f = open();
    f.Calc.click();
    messages.clear();
    messages.answer(MsgResult::No);
    f.Prt.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Printer: Continue with Printout."});
    EXPECT_EQ(pdfCount(), 0);
}

// Typing the years leaves no standing result, so a Yes must calculate before anything is printed.
// Three years put the total in grid row 5 and make the invested sum 3 x 1,000 = 3,000.00.
TEST_F(CalcInptReportTest, WithoutAStandingResultTheReportCalculatesFirst) {
    CalcInpt& f = open();
    type(f.InTerm, "3");
    messages.answer(MsgResult::Yes);
    f.Prt.click();
    EXPECT_EQ(state().ResultRows, 3);
    EXPECT_EQ(cell(5, 0), "Total:");
    EXPECT_EQ(pdfCount(), 1);
    const std::vector<std::string> lines = printedLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().substr(0, 7), " Total:");
    EXPECT_NE(lines.back().find("$3,000.00"), std::string::npos);

    // A calculation that ends in its message prints nothing.
    type(f.InTerm, "51");
    messages.clear();
    messages.answer(MsgResult::Yes);
    f.Prt.click();
    // The order matters here: the question is asked first, and the limit is reported only after
    // the Yes. The PDF count stays at the 1 from the earlier printout.
    EXPECT_EQ(asked(), (std::vector<std::string>{"Printer: Continue with Printout.",
                                                 "Investment Growth Calculations: Wrong entry, 50 Years limit."}));
    EXPECT_EQ(pdfCount(), 1);
}

// The comparison report is built from text gathered at each Calculate, and printing uses that text
// up. The grid is kept apart from it, so a second printout still makes a PDF but lists no entries,
// while the table shows both rows.
TEST_F(CalcInptReportTest, ComparisonReportPrintsTheCollectedTextOnce) {
    CalcInpt& f = open(2);
    f.Calc.click();
    f.Calc.click();
    messages.answer(MsgResult::Yes);
    f.Prt.click();
    std::vector<std::string> lines = printedLines();
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines[1], std::string(29, ' ') + "Investment Growth Comparisons");
    int entries = 0;
    for (const std::string& line : lines)
        if (line.find("566,377.32") != std::string::npos) ++entries;
    EXPECT_EQ(entries, 2);
    // The table stays; the text is printed once.
    EXPECT_EQ(f.ComparisonCount, 2);
    EXPECT_EQ(cell(2, 7), "566,377.32");

    messages.answer(MsgResult::Yes);
    f.Prt.click();
    lines = printedLines();
    entries = 0;
    for (const std::string& line : lines)
        if (line.find("566,377.32") != std::string::npos) ++entries;
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(pdfCount(), 2);
}

// ---------------------------------------------------------------- back to the menu

TEST_F(CalcInptTest, ExitToMenuErasesTheArraysAndReopensWithTheDefaults) {
    start();
    mainmenu& menu = app->get<mainmenu>("mainmenu");
    activate(menu.form());
    menu.button("Savings").click();
    EXPECT_FALSE(menu.form().visible());
    CalcInpt& f = form();
    activate(f.form());
    EXPECT_EQ(state().FormMode, 1);
    type(f.InRate, "7");
    f.Calc.click();
    f.Graphs.click();
    ASSERT_EQ(state().ChartKind, chartkind::Growth);
    // "E&xit to Menu" of the charts goes back to the calculator, and the calculator's to the menu.
    platform::Form& charts = app->load("Graphics").form();
    activate(charts);
    QTest::keyClick(platform::widgetOf(charts), Qt::Key_X, Qt::AltModifier);
    settle();
    EXPECT_FALSE(app->isLoaded("Graphics"));
    ASSERT_TRUE(f.form().visible());
    EXPECT_FALSE(menu.form().visible());
    // Coming back from the charts leaves the chart kind as it was; it is reset only when the
    // calculator itself is left.
    EXPECT_EQ(state().ChartKind, chartkind::Growth);

    activate(f.form());
    QTest::keyClick(platform::widgetOf(f.form()), Qt::Key_X, Qt::AltModifier);
    settle();
    EXPECT_FALSE(app->isLoaded("CalcInpt"));
    EXPECT_TRUE(menu.form().visible());
    // The calculator's exit undoes what its opening set up: the arrays lose their dimensions, and
    // mode, result and chart kind go back to nothing. A test that reads `InputValues` after this
    // point must open a calculator first.
    EXPECT_FALSE(state().InputValues.dimensioned());
    EXPECT_FALSE(state().TrendData.dimensioned());
    EXPECT_FALSE(state().GridTitles.dimensioned());
    EXPECT_FALSE(state().ReportTitles.dimensioned());
    EXPECT_EQ(state().FormMode, 0);
    EXPECT_EQ(state().ResultRows, 0);
    EXPECT_EQ(state().ChartKind, ChartKind::None);

    menu.button("SavComp").click();
    // A new reference is needed because `f` belonged to the form just unloaded. The rate is 20.00
    // again and not the 7 typed before, so nothing is carried over from one opening to the next,
    // even into the other mode.
    CalcInpt& again = form();
    EXPECT_EQ(again.form().caption(), "Investment Growth Comparisons");
    EXPECT_EQ(again.InRate.text(), field("20.00", 18) + "%");
    EXPECT_EQ(state().InputValues(3), cur(20));
    EXPECT_EQ(again.ComparisonCount, 0);
}

}  // namespace
