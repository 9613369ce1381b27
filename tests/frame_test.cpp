// The calculator frame on a small stand-in form: the kinds of input box the
// calculators declare (list boxes, a box that Enter passes over while hidden,
// a box that Delete empties, a text box without a key filter), the reset
// rules a form may choose, the help toggle and the report skeleton and help
// builder the forms print and show with.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "calculators/frame/CalculatorFrame.h"
#include "calculators/frame/CalculatorReport.h"
#include "calculators/frame/HelpText.h"
#include "calculators/frame/PrintedReport.h"
#include "platform/Printer.h"
#include "platform/testing/Testing.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"

using namespace zel;
using platform::MsgResult;
using zeltest::field;
using zeltest::key;
using zeltest::keysOf;
using zeltest::printedLine;
using zeltest::ProgramFixture;
using zeltest::type;

namespace {

constexpr const char* kProbe = "FrameProbe";

// A calculator of four boxes and a name: Amount (list box), Rate (list box,
// hidden on request), Years (a text box that Delete empties) and Name (any
// text). Its calculation fills grid row 1 and gives three result rows.
class FrameProbe : public FormModule {
public:
    explicit FrameProbe(App& app)
        : FormModule(app, kProbe),
          Amount(form_.addComboBox("Amount")),
          Rate(form_.addComboBox("Rate")),
          Years(form_.addTextBox("Years")),
          Name(form_.addTextBox("Name")),
          Grid1(form_.addGrid("Grid1")),
          TxtBox(form_.addTextBox("TxtBox")),
          ExitButton(form_.addCommandButton("ExitButton")),
          Prt(form_.addCommandButton("Prt")),
          Graphs(form_.addCommandButton("Graphs")),
          Help1(form_.addCommandButton("Help1")),
          Calc(form_.addCommandButton("Calc")),
          frame(app, form_, {&Grid1, &TxtBox, &Help1, &Prt, &Graphs, &ExitButton}) {
        int top = 60;
        for (platform::Control* box :
             {static_cast<platform::Control*>(&Amount), static_cast<platform::Control*>(&Rate),
              static_cast<platform::Control*>(&Years), static_cast<platform::Control*>(&Name)}) {
            CalculatorFrame::styleInputBox(*box, 90, top, 2085, 315);
            top += 600;
        }
        frame.placeResults(2295, 60, 7170, 5835);
        styleButton(ExitButton, "E&xit to Menu", 225, 6000, 1500, 325);
        styleButton(Prt, "To &Printer", 2340, 6000, 1320, 325);
        styleButton(Graphs, "&Show Graph", 4050, 6000, 1445, 325);
        styleButton(Help1, kOpenHelpCaption, 6030, 6000, 1445, 325);
        styleButton(Calc, "&Calculate", 7830, 6000, 1445, 325);
        form_.setTabOrder({&Amount, &Rate, &Years, &Name, &Calc, &Help1, &Graphs, &Prt, &ExitButton, &Grid1, &TxtBox});

        const auto money = [this](Currency v) { return moneyText(state.CurrencySymbol, v, "####,,###.00", 18); };
        InputBoxes& boxes = frame.boxes();
        boxes.add({.box = &Amount,
                   .index = 1,
                   .next = &Rate,
                   .display = money,
                   .defaultValue = Currency::fromInt(500),
                   .presets = {"100", "200"}});
        boxes.add({.box = &Rate,
                   .index = 2,
                   .takesMinus = true,
                   .next = &Years,
                   .display = [](Currency v) { return percentText(v, "###.00", 18); },
                   .defaultValue = Currency::fromInt(10),
                   .presets = {"5", "12.5"}});
        boxes.add({.box = &Years,
                   .index = 3,
                   .filter = KeyFilter::Digit,
                   .next = &Name,
                   .deleteEmpties = true,
                   .display = [](Currency v) { return plainText(v, "###", 15); },
                   .defaultValue = Currency::fromInt(20)});
        boxes.add({.box = &Name, .filter = KeyFilter::None, .next = &Calc});
        frame.helpText = [] { return HelpText().line("Probe help.", 2).end(); };
        Calc.onClick = [this] {
            frame.calculate([this] {
                Grid1.setCell(1, 0, "result");
                state.ResultRows = 3;
                return true;
            });
        };
    }
    void Load() override {
        state.InputValues.dim(0, 3);
        Grid1.setCols(2);
        Grid1.setRows(5);
        frame.boxes().loadDefaults();
    }
    platform::Control* initialFocus() override { return &Amount; }

    platform::ComboBox &Amount, &Rate;
    platform::TextBox &Years, &Name;
    platform::Grid& Grid1;
    platform::TextBox& TxtBox;
    platform::CommandButton &ExitButton, &Prt, &Graphs, &Help1, &Calc;
    CalculatorFrame frame;
};

class FrameTest : public ::testing::Test, public ProgramFixture {
protected:
    FrameProbe& open() {
        app->state.CurrencySymbol = "$";
        app->registerForm(kProbe, [](App& a) { return std::make_unique<FrameProbe>(a); });
        app->show(kProbe);
        FrameProbe& f = app->get<FrameProbe>(kProbe);
        QApplication::setActiveWindow(platform::widgetOf(f.form()));
        QApplication::processEvents();
        return f;
    }
    SharedState& state() { return app->state; }
    // A standing result: Calculate has run and filled the grid.
    void calculate(FrameProbe& f) {
        f.Calc.click();
        ASSERT_EQ(state().ResultRows, 3);
        ASSERT_EQ(f.Grid1.textAt(1, 0), "result");
    }
};

TEST_F(FrameTest, EnterMovesOnAndLeavesTheBoxAsItWas) {
    FrameProbe& f = open();
    const int beeps = platform::beepCount();
    key(f.Amount, Qt::Key_Return);
    EXPECT_TRUE(f.Rate.hasFocus());
    // Enter is no key of the entry: nothing was emptied, armed, refused or converted.
    EXPECT_EQ(f.Amount.text(), field("$500.00", 18));
    EXPECT_EQ(state().EntryActive, 0);
    EXPECT_EQ(platform::beepCount(), beeps);

    // An armed box is converted as Enter takes the focus away.
    type(f.Rate, "7");
    QTest::keyClick(keysOf(f.Rate), Qt::Key_Return);
    EXPECT_TRUE(f.Years.hasFocus());
    EXPECT_EQ(f.Rate.text(), field("7.00", 18) + "%");
    EXPECT_EQ(state().InputValues(2), Currency::fromInt(7));
    key(f.Years, Qt::Key_Return);
    key(f.Name, Qt::Key_Return);
    EXPECT_TRUE(f.Calc.hasFocus());
    EXPECT_EQ(f.Years.text(), field("20", 15));
    EXPECT_EQ(f.Name.text(), "");
}

TEST_F(FrameTest, EnterPassesOverAHiddenBox) {
    FrameProbe& f = open();
    f.Rate.setVisible(false);
    key(f.Amount, Qt::Key_Return);
    EXPECT_TRUE(f.Years.hasFocus());
    // Two hidden boxes in a row are passed over too.
    f.Years.setVisible(false);
    key(f.Amount, Qt::Key_Return);
    EXPECT_TRUE(f.Name.hasFocus());
    // Shown again, the box is reached again.
    f.Rate.setVisible(true);
    key(f.Amount, Qt::Key_Return);
    EXPECT_TRUE(f.Rate.hasFocus());
}

TEST_F(FrameTest, EveryWayOfChangingAnInputTakesTheResultAway) {
    struct Case {
        const char* what;
        std::function<void(FrameProbe&)> change;
    };
    const Case cases[] = {
        {"a first key", [](FrameProbe& f) { type(f.Amount, "1"); }},
        {"a minus sign", [](FrameProbe& f) { type(f.Rate, "-"); }},
        {"the Delete key", [](FrameProbe& f) { key(f.Years, Qt::Key_Delete); }},
        {"a key in the text box", [](FrameProbe& f) { type(f.Name, "a"); }},
    };
    FrameProbe& f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calculate(f);
        f.Grid1.setFocus();
        c.change(f);
        EXPECT_EQ(state().ResultRows, 0);
        EXPECT_EQ(f.Grid1.textAt(1, 0), "");
        EXPECT_EQ(state().EntryActive, 1);
        f.Grid1.setFocus();
        EXPECT_EQ(state().EntryActive, 0);
    }
}

TEST_F(FrameTest, AFormMayKeepItsTableAndResultRowsThroughAReset) {
    struct Case {
        bool keepsResultRows;
        bool mayClear;
        int resultRows;
        std::string cell;
    };
    const Case cases[] = {
        {false, true, 0, ""},
        {true, true, 3, ""},
        {false, false, 0, "result"},
        {true, false, 3, "result"},
    };
    FrameProbe& f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keeps " << c.keepsResultRows << ", clears " << c.mayClear);
        f.frame.resetKeepsResultRows = c.keepsResultRows;
        f.frame.mayClearGrid = [&c] { return c.mayClear; };
        calculate(f);
        type(f.Amount, "1");
        EXPECT_EQ(state().ResultRows, c.resultRows);
        EXPECT_EQ(f.Grid1.textAt(1, 0), c.cell);
        f.Grid1.setFocus();
        // Calculate keeps ResultRows as well when the form says so.
        state().ResultRows = 3;
        f.frame.calculate([] { return true; });
        EXPECT_EQ(state().ResultRows, c.resultRows);
    }
}

TEST_F(FrameTest, DeleteEmptiesOnlyTheBoxesThatSaySo) {
    FrameProbe& f = open();
    key(f.Years, Qt::Key_Delete);
    EXPECT_EQ(f.Years.text(), "");
    f.Grid1.setFocus();
    EXPECT_EQ(f.Years.text(), field("", 15));  // "###" shows 0 as nothing
    EXPECT_EQ(state().InputValues(3), Currency::fromInt(0));

    // A list box keeps its text: the cursor stands at its end, so Delete removes nothing.
    key(f.Amount, Qt::Key_End);
    key(f.Amount, Qt::Key_Delete);
    EXPECT_EQ(state().EntryActive, 1);
    EXPECT_EQ(f.Amount.text(), field("$500.00", 18));
    // Its text starts with the currency symbol, so leaving stores 0.
    f.Grid1.setFocus();
    EXPECT_EQ(state().InputValues(1), Currency::fromInt(0));
}

TEST_F(FrameTest, TheTextBoxTakesEveryKeyAndConvertsNothing) {
    FrameProbe& f = open();
    const int beeps = platform::beepCount();
    type(f.Name, "Fund A-1.5");
    EXPECT_EQ(f.Name.text(), "Fund A-1.5");
    EXPECT_EQ(platform::beepCount(), beeps);
    key(f.Name, Qt::Key_Backspace);
    EXPECT_EQ(f.Name.text(), "Fund A-1.");
    // Leaving ends the entry, so the next box left unchanged is not converted.
    f.Amount.setFocus();
    EXPECT_EQ(state().EntryActive, 0);
    f.Grid1.setFocus();
    EXPECT_EQ(state().InputValues(1), Currency::fromInt(500));
    EXPECT_EQ(f.Amount.text(), field("$500.00", 18));
    EXPECT_EQ(f.Name.text(), "Fund A-1.");
    // The Delete key in it is an edit like any other, with no reset of its own.
    calculate(f);
    f.Name.setFocus();
    f.Name.setSelection(0, 0);
    QTest::keyClick(keysOf(f.Name), Qt::Key_Delete);
    EXPECT_EQ(f.Name.text(), "und A-1.");
    EXPECT_EQ(state().ResultRows, 3);
}

TEST_F(FrameTest, TheHelpTextTakesTheGridsPlaceAndEnterLeadsToTheFirstBox) {
    FrameProbe& f = open();
    calculate(f);
    f.Help1.click();
    EXPECT_EQ(f.Help1.caption(), kCloseHelpCaption);
    EXPECT_TRUE(f.TxtBox.visible());
    EXPECT_FALSE(f.Grid1.visible());
    EXPECT_FALSE(f.Prt.enabled());
    EXPECT_EQ(f.TxtBox.text(), "Probe help.\r\n\r\n" + std::string(50, ' ') + "End");
    QTest::keyClick(platform::widgetOf(f.TxtBox), Qt::Key_Return);
    EXPECT_TRUE(f.Amount.hasFocus());
    // An edit with the help open leaves it open and the result standing.
    type(f.Amount, "2");
    EXPECT_TRUE(f.TxtBox.visible());
    EXPECT_EQ(state().ResultRows, 3);
    // A form whose help depends on a choice builds it again while it is open.
    f.frame.helpText = [] { return std::string("Other help."); };
    f.Amount.setFocus();
    f.frame.refreshHelp();
    EXPECT_EQ(f.TxtBox.text(), "Other help.");
    EXPECT_TRUE(f.TxtBox.hasFocus());
    f.Help1.click();
    EXPECT_FALSE(f.TxtBox.visible());
    EXPECT_EQ(state().ResultRows, 0);
    f.frame.helpText = [] { return std::string("Not shown."); };
    f.frame.refreshHelp();
    EXPECT_EQ(f.TxtBox.text(), "");
    EXPECT_EQ(state().InputValues(1), Currency::fromInt(2));
}

TEST_F(FrameTest, TheGraphButtonOfAFormWithoutItsChartsFailsLoudly) {
    FrameProbe& f = open();
    calculate(f);
    std::vector<std::string> unknown;
    app->onUnknownForm = [&unknown](const std::string& name) { unknown.push_back(name); };
    if (!app->hasForm("Graphics")) {
        EXPECT_THROW(f.frame.showGraph(static_cast<ChartKind>(4)), std::logic_error);
        EXPECT_EQ(unknown, std::vector<std::string>{"Graphics"});
        EXPECT_TRUE(f.form().visible());
    }
    state().ResultRows = 0;
    f.Graphs.onClick = [&f] { f.frame.showGraph(static_cast<ChartKind>(4)); };
    f.Graphs.click();
    EXPECT_EQ(messages.last().text, "No Data to work with. Calculate.");
}

// ---------------------------------------------------------------- report skeleton and help builder

TEST(CalculatorReportTest, TheTableLayoutLineByLine) {
    ProgramFixture program;
    SharedState& state = program.app->state;
    state.TrendData.dim(0, 4, 0, 3);
    for (int r = 1; r <= 2; ++r) {
        state.TrendData(1, r) = Cell(static_cast<std::int16_t>(r));
        state.TrendData(2, r) = Cell(Currency::fromInt(1234));
    }
    state.TrendData(1, 3) = Cell(std::int16_t{2});
    state.TrendData(2, 3) = Cell(Currency::fromInt(2468));

    CalculatorReport report{.title = "Probe Report", .titleColumn = 10};
    report.input("Money", "$1.00", 51).input("Rate", "5.00%", 53);
    report.emptyLinesAfterInputs = 3;
    report.heading = {"Year  Amount", "End"};
    report.underline = std::string(10, '_');
    report.columns = {{.at = 2, .width = 3, .tableColumn = 1, .picture = "###"},
                      {.at = 8, .width = 10, .tableColumn = 2, .picture = "####,,###.00"}};
    // A row of the form's own, with its first field left out.
    report.rows.push_back({std::nullopt, std::string("start")});
    // Rows past the table's end are left out, and the total comes from its last row.
    report.tableRows(state.TrendData, 1, 9).totalFromTable(state.TrendData, 9, "$");
    printCalculatorReport(state, report);

    const std::vector<std::string> expected = {
        "",
        printedLine({{10, "Probe Report"}}),
        "",
        "",
        printedLine({{2, "Money"}, {51, "$1.00"}}),
        "",
        printedLine({{2, "Rate"}, {53, "5.00%"}}),
        "",
        "",
        "",
        printedLine({{2, "Year  Amount"}}),
        printedLine({{2, "End"}}),
        printedLine({{2, "__________"}}),
        "",
        printedLine({{8, "     start"}}),
        printedLine({{2, "  1"}, {8, "  1,234.00"}}),
        printedLine({{2, "  2"}, {8, "  1,234.00"}}),
        printedLine({{2, "  2"}, {8, "  2,468.00"}}),
        printedLine({{2, "__________"}}),
        "",
        printedLine({{2, "Total:"}, {8, " $2,468.00"}}),
    };
    const auto pages = platform::printer().lastTranscript();
    ASSERT_FALSE(pages.empty());
    std::vector<std::string> lines(pages[0].begin(), pages[0].begin() + std::min(pages[0].size(), expected.size()));
    EXPECT_EQ(lines, expected);
}

TEST(CalculatorReportTest, TheComparisonLayoutPrintsTheTextInPlaceOfTheTable) {
    ProgramFixture program;
    CalculatorReport report{.title = "Probe",
                            .titleColumn = 5,
                            .heading = {"Head"},
                            .underline = "___",
                            .emptyLineAfterHead = false,
                            .text = "\r\n first\r\n second"};
    printCalculatorReport(program.app->state, report);
    const std::vector<std::string> expected = {
        "", printedLine({{5, "Probe"}}), "", "", " Head", " ___", "", " first", " second"};
    const auto pages = platform::printer().lastTranscript();
    ASSERT_FALSE(pages.empty());
    std::vector<std::string> lines(pages[0].begin(), pages[0].begin() + std::min(pages[0].size(), expected.size()));
    EXPECT_EQ(lines, expected);
}

TEST(HelpTextTest, PiecesBreaksAndTheCurrencySymbol) {
    HelpText help("\xC2\xA3");
    help.line("A {cur}1.00 and {cur}2.00", 3).text("B").text(" C").breaks(1);
    EXPECT_EQ(help.str(),
              "A \xC2\xA3"
              "1.00 and \xC2\xA3"
              "2.00\r\n\r\n\r\nB C\r\n");
    EXPECT_EQ(help.end(), help.str() + std::string(50, ' ') + "End");
    EXPECT_EQ(HelpText().line("{cur}5").end(), "5\r\n" + std::string(50, ' ') + "End");
}

}  // namespace
