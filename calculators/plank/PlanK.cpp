/*
 * Builds the window of a retirement plan calculator and connects it to the year-by-year
 * projection. The constructor creates and places the controls, registers the input boxes with the
 * frame and wires the buttons. Load then empties the shared arrays, lays out the grid and fills in
 * the default inputs, in that order. A click on Calculate passes through the frame to calculate(),
 * which projects the years from the shared state and copies the finished rows into the grid. Graph
 * and printout are started through the same frame, and the printout is built from that same state.
 */
#include "calculators/plank/PlanK.h"

#include <string>
#include <vector>

#include "calculators/plank/PlanKGrowth.h"
#include "platform/Services.h"
#include "shell/FormNames.h"

namespace zel {

using namespace values;

namespace {

constexpr int kLabelWidth = 2625;
constexpr int kBoxWidth = 1380, kBoxHeight = 285;
// The buttons lie on the strip Label9, which runs from 5940 to 6360: a button covers 6000 to 6325,
// so moving one means moving the other.
constexpr int kButtonTop = 6000, kButtonHeight = 325;

}  // namespace

// Members are initialised in the order PlanK.h declares them. frame_ stands last there, so the
// controls whose addresses it takes are already bound.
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

    // The labels keep their runs of blanks: the label is narrow and the blanks place the line breaks.
    styleLabel(Label1, " Current balance in the 401(k)  account.", 0, 60, kLabelWidth, 705);
    styleLabel(Label2, " Your current annual salary.", 0, 810, kLabelWidth, 705);
    styleLabel(Label3, " Your annual 401(k) rate(%) of  contribution.", 0, 1560, kLabelWidth, 705);
    styleLabel(Label4, " The Company contribution      rate(%).", 0, 2310, kLabelWidth, 705);
    styleLabel(Label5, " Estimated rate(%) of annual    salary raise.", 0, 3060, kLabelWidth, 705);
    styleLabel(Label6, " Annual rate(%)  of return on    your 401(k).", 0, 3810, kLabelWidth, 705);
    styleLabel(Label7, " Estimated rate(%) of annual    inflation.", 0, 4560, kLabelWidth, 675);
    styleLabel(Label8, " The number of years to          retirement.", 0, 5280, kLabelWidth, 615);
    styleStrip(Label9, 0, 5940, 9480, 420);

    struct BoxPlace {
        platform::TextBox& box;
        int left, top;
    };
    // Each box lies in the lower part of its own label: InCurrBal covers 390 to 675 inside Label1,
    // which covers 60 to 765. A label that moves has to take its box along.
    for (const BoxPlace& p :
         {BoxPlace{InCurrBal, 1170, 390}, BoxPlace{InCurrSal, 1170, 1140}, BoxPlace{InCntrbRate, 1170, 1830},
          BoxPlace{InCompRate, 1170, 2640}, BoxPlace{InAnnSalRaise, 1170, 3420}, BoxPlace{InRetnRate, 1170, 4140},
          BoxPlace{InInflRate, 1170, 4830}, BoxPlace{InNumYears, 1125, 5550}})
        CalculatorFrame::styleInputBox(p.box, p.left, p.top, kBoxWidth, kBoxHeight);

    frame_.placeResults(2655, 60, 6810, 5835);
    TxtBox.setScrollBars(platform::ScrollBars::None);

    styleButton(Exitbut1, "E&xit to Menu", 135, kButtonTop, 1445, kButtonHeight);
    styleButton(Prt, "To &Printer", 2250, kButtonTop, 1320, kButtonHeight);
    styleButton(Graphs, "&Show Graph", 4230, kButtonTop, 1410, kButtonHeight);
    styleButton(Help1, kOpenHelpCaption, 6075, kButtonTop, 1365, kButtonHeight);
    styleButton(Calc, "&Calculate", 8100, kButtonTop, 1230, kButtonHeight);

    // The inputs come first in the same order as the next links below, so Tab and Enter walk the
    // same way down to Calc. The buttons then follow from right to left.
    form_.setTabOrder({&InCurrBal, &InCurrSal, &InCntrbRate, &InCompRate, &InAnnSalRaise, &InRetnRate, &InInflRate,
                       &InNumYears, &Calc, &Help1, &Graphs, &Prt, &Exitbut1, &Grid7, &TxtBox});

    // The boxes, from the top: each takes digits and the point, Delete empties
    // it, and Enter goes on to the next.
    auto money = [this](Currency v) { return moneyText(state.CurrencySymbol, v, "####,,###.00", 13); };
    auto percent = [](Currency v) { return percentText(v, "###.00", 14); };
    // next is a plain Control because the last box hands over to a button, not to another box.
    struct BoxSpec {
        platform::TextBox& box;
        platform::Control& next;
        std::function<std::string(Currency)> display;
        int defaultValue;
    };
    // Rates are entered as percentages, so 5 means 5%; calculatePlanK divides them by 100. money
    // reads the currency symbol at each call, so it is not fixed when the form is built.
    const BoxSpec specs[] = {
        {InCurrBal, InCurrSal, money, 10000},
        {InCurrSal, InCntrbRate, money, 50000},
        {InCntrbRate, InCompRate, percent, 5},
        {InCompRate, InAnnSalRaise, percent, 4},
        {InAnnSalRaise, InRetnRate, percent, 4},
        {InRetnRate, InInflRate, percent, 10},
        {InInflRate, InNumYears, percent, 0},
        {InNumYears, Calc, [](Currency v) { return plainText(v, "###", 15); }, 25},
    };
    // Indexes run from 1 to 8 in the order of specs, which is the order calculatePlanK and
    // planKReport expect in InputValues: 1 is the balance, 8 the years. Reordering the specs would
    // mix up the inputs.
    int index = 1;
    for (const BoxSpec& spec : specs) {
        // box and next point at the form's own controls, so they stay valid after the local specs
        // array is gone.
        frame_.boxes().add({.box = &spec.box,
                            .index = index++,
                            .next = &spec.next,
                            .deleteEmpties = true,
                            .display = spec.display,
                            .defaultValue = Currency::fromInt(spec.defaultValue)});
    }

    frame_.helpText = [] { return planKHelpText(); };

    Calc.onClick = [this] { frame_.calculate([this] { return calculate(); }); };
    Graphs.onClick = [this] { frame_.showGraph(ChartKind::PlanK); };
    // Without a standing result the table is calculated first, so that it matches the inputs printed.
    Prt.onClick = [this] {
        frame_.printReport(
            CalculateFirst::WhenNoResult, [this] { return calculate(); }, [this] { printPlanKReport(state); });
    };
}

void PlanK::Load() {
    dimPlanKArrays(state);
    state.HelpShown = 0;
    state.EntryActive = 0;
    // This has to be set before SetUpPlanGrid, which takes its row count from it.
    state.LoopIndex = 25;
    SetUpPlanGrid();
    frame_.boxes().loadDefaults();
}

void PlanK::SetUpPlanGrid() {
    CalculatorFrame::setUpGrid(Grid7, planKGridLayout(state.LoopIndex));
}

bool PlanK::calculate() {
    // The grid takes its rows before the years are checked.
    Grid7.setRows(planKGridRowCount(state.InputValues(8)));
    // Clearing before the calculation means that a run ending in a message leaves an empty grid,
    // not the figures of an earlier run.
    Grid7.clearBody();
    const PlanKResult result = calculatePlanK(state);
    if (result.message) {
        frame_.showMessage(result.message);
        return false;
    }
    CalculatorFrame::fillGrid(Grid7, planKGridRows(state, result));
    // Reached only after a successful run; when a message is shown, this method leaves ResultRows
    // and ChartTitle as they were.
    finishPlanKCalculation(state, result);
    return true;
}

}  // namespace zel
