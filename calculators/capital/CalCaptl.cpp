/*
 * Puts the capital calculation into a window: three input boxes on the left, a result grid sharing
 * its place with the help text, and a row of buttons. The constructor creates and wires the
 * controls, and Load then sizes the shared arrays before the boxes store their defaults in them. A
 * click on Calculate passes through the frame to the form's own calculation, which reads
 * InputValues, writes TrendData and copies the rows into the grid. Printing and charting later
 * take their figures from that shared state, not from the grid.
 */
#include "calculators/capital/CalCaptl.h"

#include <functional>
#include <string>
#include <vector>

#include "calculators/capital/CapitalRequired.h"
#include "platform/Services.h"

namespace zel {

using namespace values;

namespace {

// Label tops step by 1050 (60, 1110, 2160), which leaves a gap of 45 under each 1005-high label.
// The grey panel starts one step further, at 3210, and ends at 5895, level with the foot of the
// result area (60 + 5835), so these sizes change together.
constexpr int kLabelLeft = 0, kLabelWidth = 2265, kLabelHeight = 1005;
constexpr int kBoxLeft = 90, kBoxWidth = 2080, kBoxHeight = 315;
constexpr int kButtonHeight = 325;

}  // namespace

// The members are references to controls that form_ creates. The frame comes last because it takes
// the addresses of controls that must already be bound.
CalCaptl::CalCaptl(App& app)
    : FormModule(app, forms::CalCaptl, kButtonFont),
      Label5(form_.addLabel("Label5")),
      Label2(form_.addLabel("Label2")),
      Label3(form_.addLabel("Label3")),
      Label1(form_.addLabel("Label1")),
      Label7(form_.addLabel("Label7")),
      InLumpInv(form_.addComboBox("InLumpInv")),
      InRate(form_.addComboBox("InRate")),
      InTerm(form_.addComboBox("InTerm")),
      Grid1(form_.addGrid("Grid1")),
      TxtBox(form_.addTextBox("TxtBox")),
      ExitButton(form_.addCommandButton("ExitButton")),
      Prt(form_.addCommandButton("Prt")),
      Graphs(form_.addCommandButton("Graphs")),
      Help1(form_.addCommandButton("Help1")),
      Calc(form_.addCommandButton("Calc")),
      frame_(app, form_, {&Grid1, &TxtBox, &Help1, &Prt, &Graphs, &ExitButton}) {
    // The caption is set on load.
    frame_.addInputs({kLabelLeft, kLabelWidth, kBoxWidth, kBoxHeight}, inputRows());
    // The empty grey panel under the inputs.
    styleStrip(Label1, kLabelLeft, 3210, kLabelWidth, 2685);
    styleStrip(Label7, 0, 5940, 9480, 420);

    frame_.placeResults(2295, 60, 7170, 5835);
    // The whole help text fits the box.
    TxtBox.setScrollBars(platform::ScrollBars::None);

    placeButtons({{ExitButton, "E&xit to Menu", 270, 5985, 1545, kButtonHeight},
                  {Prt, "To &Printer", 2250, 6000, 1320, kButtonHeight},
                  {Graphs, "&Show Graph", 4050, 5985, 1500, kButtonHeight},
                  {Help1, kOpenHelpCaption, 5985, 5985, 1410, kButtonHeight},
                  {Calc, "&Calculate", 7830, 5985, 1320, kButtonHeight}});

    form_.setTabOrder({&InLumpInv, &InRate, &InTerm, &Calc, &Help1, &Graphs, &Prt, &ExitButton, &Grid1, &TxtBox});

    // Built on request, so the text carries the currency symbol in force when the help opens.
    frame_.helpText = [this] { return capitalHelpText(state.CurrencySymbol); };

    // The inner calculate may raise run-time errors, such as a division by zero for 0 years, and
    // relies on the frame's error trap to turn them into a message.
    Calc.onClick = [this] { frame_.calculate([this] { return calculate(); }); };
    Graphs.onClick = [this] { frame_.showGraph(chartkind::Capital); };
    Prt.onClick = [this] { printReport(); };
}

std::vector<InputRow> CalCaptl::inputRows() {
    // Each box under its label: where its value lives, which keys it takes,
    // where Enter goes, how it is shown and what it offers.
    return {
        {Label5,
         " Amount of Capital I want  on Retirement.",
         60,
         kLabelHeight,
         kBoxLeft,
         630,
         {.box = &InLumpInv,
          .index = capitalinput::kCapital,
          .next = &InRate,
          .display = [this](Currency v) { return moneyText(state.CurrencySymbol, v, "####,,###.00", 18); },
          .defaultValue = Currency::fromInt(100000),
          .presets = {"100000", "200000", "300000", "400000", "500000", "600000"}}},
        {Label2,
         " Annual Interest/Growth    Rate (%).",
         1110,
         kLabelHeight,
         kBoxLeft,
         1680,
         {.box = &InRate,
          .index = capitalinput::kRate,
          .next = &InTerm,
          .display = [](Currency v) { return percentText(v, "###.00", 20); },
          .defaultValue = Currency::fromInt(20),
          .presets = {"10", "12.5", "15", "17.5", "20"}}},
        {Label3,
         " At the end of how many    Years.",
         2160,
         kLabelHeight,
         kBoxLeft,
         2760,
         {.box = &InTerm,
          .index = capitalinput::kYears,
          .filter = KeyFilter::Digit,
          .next = &Calc,
          .display = [](Currency v) { return plainText(v, "###", 21); },
          .defaultValue = Currency::fromInt(25),
          .presets = {"5", "10", "15", "20", "25", "30"}}},
    };
}

// The order matters: the arrays need their dimensions before loadDefaults writes InputValues, and
// LoopIndex needs its value before SetUpCapitalGrid reads it as the row count.
void CalCaptl::Load() {
    dimCapitalArrays(state);
    state.HelpShown = 0;
    state.EntryActive = kEntryIdle;
    form_.setCaption(kCapitalCaption);

    state.LoopIndex = kStartGridRows;
    SetUpCapitalGrid();

    frame_.boxes().loadDefaults();
}

void CalCaptl::SetUpCapitalGrid() {
    CalculatorFrame::setUpGrid(Grid1, capitalGridLayout(state.LoopIndex));
    Grid1.setFillStyle(0);
}

bool CalCaptl::calculate() {
    // More rows than the grid can count raise Overflow here.
    Grid1.setRows(capitalGridRowCount(state.InputValues(capitalinput::kYears)));
    // Cleared before the calculation, so a stop at the years limit leaves no rows of an earlier
    // result in view.
    Grid1.clearBody();

    const CapitalResult result = calculateCapital(state);
    if (result.message) {
        frame_.showMessage(result.message);
        return false;
    }
    CalculatorFrame::fillGrid(Grid1, capitalGridRows(state, result));
    // Comes after the grid is filled: an error in any earlier step skips it, and ResultRows is not
    // set for a result that was never completed.
    finishCapitalCalculation(state, result);
    return true;
}

void CalCaptl::printReport() {
    // The printed figures always belong to the printed inputs: without a
    // standing result the table is calculated first, and a calculation that
    // ends in its message prints nothing.
    frame_.printReport(
        CalculateFirst::WhenNoResult, [this] { return calculate(); }, [this] { printCapitalReport(state); });
}

}  // namespace zel
