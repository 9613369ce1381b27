/*
 * Builds the 401(k) window and connects its controls to the calculation in PlanKGrowth. Load
 * prepares the shared state, the grid and the default inputs. After that Calculate and To Printer
 * both go through calculate(), which sizes and clears the grid, runs the year loop on state and
 * copies the resulting rows into Grid7. The figures themselves stay in state, where the grid rows
 * and the report read them, so nothing is calculated in this class.
 */
#include "calculators/plank/PlanK.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calculators/plank/PlanKGrowth.h"
#include "platform/Services.h"

namespace zel {

using namespace values;

namespace {

constexpr int kLabelWidth = 2625;
constexpr int kBoxWidth = 1380, kBoxHeight = 285;
// One top and height keep the five buttons in a row on the strip: they reach from 6000 to 6325,
// inside Label9's 5940 to 6360.
constexpr int kButtonTop = 6000, kButtonHeight = 325;

}  // namespace

// The controls are references bound in the initializer list, and frame_ is declared last in the
// class because it takes the addresses of several of them. The handlers capture this, so the form
// has to stay where it is for as long as they can run.
PlanK::PlanK(App& app)
    : FormModule(app, forms::PlanK, kLabelFont),
      Label1(form_.addLabel("Label1")),
      Label2(form_.addLabel("Label2")),
      Label3(form_.addLabel("Label3")),
      Label4(form_.addLabel("Label4")),
      Label5(form_.addLabel("Label5")),
      Label6(form_.addLabel("Label6")),
      Label7(form_.addLabel("Label7")),
      Label8(form_.addLabel("Label8")),
      Label9(form_.addLabel("Label9")),
      InCurrBal(form_.addTextBox("InCurrBal")),
      InCurrSal(form_.addTextBox("InCurrSal")),
      InCntrbRate(form_.addTextBox("InCntrbRate")),
      InCompRate(form_.addTextBox("InCompRate")),
      InAnnSalRaise(form_.addTextBox("InAnnSalRaise")),
      InRetnRate(form_.addTextBox("InRetnRate")),
      InInflRate(form_.addTextBox("InInflRate")),
      InNumYears(form_.addTextBox("InNumYears")),
      Grid7(form_.addGrid("Grid7")),
      TxtBox(form_.addTextBox("TxtBox")),
      Exitbut1(form_.addCommandButton("Exitbut1")),
      Prt(form_.addCommandButton("Prt")),
      Graphs(form_.addCommandButton("Graphs")),
      Help1(form_.addCommandButton("Help1")),
      Calc(form_.addCommandButton("Calc")),
      frame_(app, form_, {&Grid7, &TxtBox, &Help1, &Prt, &Graphs, &Exitbut1}) {
    form_.setCaption(kPlanKCaption);

    frame_.addInputs({0, kLabelWidth, kBoxWidth, kBoxHeight}, inputRows());
    styleStrip(Label9, 0, 5940, 9480, 420);

    // The results begin just right of the 2625 wide labels and end at 5895, above the strip at
    // 5940.
    frame_.placeResults(2655, 60, 6810, 5835);
    TxtBox.setScrollBars(platform::ScrollBars::None);

    placeButtons({{Exitbut1, "E&xit to Menu", 135, kButtonTop, 1445, kButtonHeight},
                  {Prt, "To &Printer", 2250, kButtonTop, 1320, kButtonHeight},
                  {Graphs, "&Show Graph", 4230, kButtonTop, 1410, kButtonHeight},
                  {Help1, kOpenHelpCaption, 6075, kButtonTop, 1365, kButtonHeight},
                  {Calc, "&Calculate", 8100, kButtonTop, 1230, kButtonHeight}});

    // The boxes follow the same order as the Enter chain in inputRows; a box added or moved has to
    // change in both.
    form_.setTabOrder({&InCurrBal, &InCurrSal, &InCntrbRate, &InCompRate, &InAnnSalRaise, &InRetnRate, &InInflRate,
                       &InNumYears, &Calc, &Help1, &Graphs, &Prt, &Exitbut1, &Grid7, &TxtBox});

    frame_.helpText = [] { return planKHelpText(); };

    Calc.onClick = [this] { frame_.calculate([this] { return calculate(); }); };
    Graphs.onClick = [this] { frame_.showGraph(chartkind::PlanK); };
    // Without a standing result the table is calculated first, so that it matches the inputs printed.
    Prt.onClick = [this] {
        frame_.printReport(
            CalculateFirst::WhenNoResult, [this] { return calculate(); }, [this] { printPlanKReport(state); });
    };
}

// Ties each box to its slot in InputValues and to the control after it. The chain of next controls
// ends at Calc, so Enter in the last box leads to the button.
std::vector<InputRow> PlanK::inputRows() {
    // Each box under its label takes digits and the point, Delete empties it,
    // and Enter goes on to the next.
    auto money = [this](Currency v) { return moneyText(state.CurrencySymbol, v, "####,,###.00", 13); };
    auto percent = [](Currency v) { return percentText(v, "###.00", 14); };
    auto box = [](platform::TextBox& box, int index, platform::Control& next,
                  std::function<std::string(Currency)> display, int defaultValue) {
        return InputBox{.box = &box,
                        .index = index,
                        .next = &next,
                        .deleteEmpties = true,
                        .display = std::move(display),
                        .defaultValue = Currency::fromInt(defaultValue)};
    };
    using namespace plankinput;
    // With these defaults year 1 contributes 50000 × (5 % + 4 %) = 4500.
    return {
        {Label1, " Current balance in the 401(k)  account.", 60, 705, 1170, 390,
         box(InCurrBal, kBalance, InCurrSal, money, 10000)},
        {Label2, " Your current annual salary.", 810, 705, 1170, 1140,
         box(InCurrSal, kSalary, InCntrbRate, money, 50000)},
        {Label3, " Your annual 401(k) rate(%) of  contribution.", 1560, 705, 1170, 1830,
         box(InCntrbRate, kContribution, InCompRate, percent, 5)},
        {Label4, " The Company contribution      rate(%).", 2310, 705, 1170, 2640,
         box(InCompRate, kCompanyRate, InAnnSalRaise, percent, 4)},
        {Label5, " Estimated rate(%) of annual    salary raise.", 3060, 705, 1170, 3420,
         box(InAnnSalRaise, kSalaryRaise, InRetnRate, percent, 4)},
        {Label6, " Annual rate(%)  of return on    your 401(k).", 3810, 705, 1170, 4140,
         box(InRetnRate, kReturnRate, InInflRate, percent, 10)},
        {Label7, " Estimated rate(%) of annual    inflation.", 4560, 675, 1170, 4830,
         box(InInflRate, kInflation, InNumYears, percent, 0)},
        {Label8, " The number of years to          retirement.", 5280, 615, 1125, 5550,
         box(
             InNumYears, kYears, Calc, [](Currency v) { return plainText(v, "###", 15); }, 25)},
    };
}

void PlanK::Load() {
    // Dimensioning empties the inputs and the year table, so it comes before the defaults are
    // loaded.
    dimPlanKArrays(state);
    state.HelpShown = 0;
    state.EntryActive = kEntryIdle;
    // SetUpPlanGrid reads LoopIndex for its row count, so it is set first.
    state.LoopIndex = kStartGridRows;
    SetUpPlanGrid();
    frame_.boxes().loadDefaults();
}

void PlanK::SetUpPlanGrid() {
    CalculatorFrame::setUpGrid(Grid7, planKGridLayout(state.LoopIndex));
}

// Returns true when the table was worked out and false when a message was shown. With 25 years the
// grid gets 30 rows, of which 29 are used: the heading, the balance, 25 years, an empty row and
// the total.
bool PlanK::calculate() {
    // The grid takes its rows before the years are checked.
    Grid7.setRows(planKGridRowCount(state.InputValues(8)));
    // Clearing before the calculation means that a refused number of years leaves an empty grid,
    // not the figures of an earlier run.
    Grid7.clearBody();
    const PlanKResult result = calculatePlanK(state);
    if (result.message) {
        frame_.showMessage(result.message);
        return false;
    }
    CalculatorFrame::fillGrid(Grid7, planKGridRows(state, result));
    finishPlanKCalculation(state, result);
    return true;
}

}  // namespace zel
