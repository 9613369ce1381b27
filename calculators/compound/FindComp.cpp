#include "calculators/compound/FindComp.h"

#include <vector>

#include "calculators/compound/CompoundRate.h"
#include "platform/Services.h"

namespace zel {

using namespace values;

namespace {

constexpr int kLabelLeft = 0, kLabelWidth = 1905, kLabelHeight = 900;
constexpr int kBoxLeft = 90, kBoxWidth = 1725, kBoxHeight = 315;
constexpr int kButtonTop = 6000, kButtonHeight = 325;

}  // namespace

FindComp::FindComp(App& app)
    : FormModule(app, forms::FindComp, platform::FontSpec{"Arial", 9.75, true}),
      Label1(form_.addLabel("Label1")),
      Label2(form_.addLabel("Label2")),
      Label3(form_.addLabel("Label3")),
      Label4(form_.addLabel("Label4")),
      Label6(form_.addLabel("Label6")),
      Label5(form_.addLabel("Label5")),
      InCost(form_.addTextBox("InCost")),
      InValNow(form_.addTextBox("InValNow")),
      InTerm(form_.addTextBox("InTerm")),
      NamInv(form_.addTextBox("NamInv")),
      Grid3(form_.addGrid("Grid3")),
      TxtBox(form_.addTextBox("TxtBox")),
      ExitButton(form_.addCommandButton("ExitButton")),
      Printr(form_.addCommandButton("Printr")),
      Graph(form_.addCommandButton("Graph")),
      Help8(form_.addCommandButton("Help8")),
      Calc1(form_.addCommandButton("Calc1")),
      frame_(app, form_, {&Grid3, &TxtBox, &Help8, &Printr, &Graph, &ExitButton}) {
    form_.setCaption(kCompoundCaption);
    frame_.addInputs({kLabelLeft, kLabelWidth, kBoxWidth, kBoxHeight}, inputRows());
    // The empty grey panel under the inputs.
    styleStrip(Label6, kLabelLeft, 3900, kLabelWidth, 1995);
    styleStrip(Label5, 0, 5940, 9475, 420);

    frame_.placeResults(1935, 60, 7530, 5835);
    // The whole help text fits the box.
    TxtBox.setScrollBars(platform::ScrollBars::None);

    placeButtons({{ExitButton, "E&xit to Menu", 270, kButtonTop, 1545, kButtonHeight},
                  {Printr, "To &Printer ", 2160, kButtonTop, 1635, kButtonHeight},
                  {Graph, "&Show Graph", 4095, kButtonTop, 1500, kButtonHeight},
                  {Help8, kOpenHelpCaption, 5940, kButtonTop, 1410, kButtonHeight},
                  {Calc1, "&Calculate", 7650, kButtonTop, 1590, kButtonHeight}});

    form_.setTabOrder(
        {&InCost, &InValNow, &InTerm, &NamInv, &Calc1, &Help8, &Graph, &Printr, &ExitButton, &Grid3, &TxtBox});

    // The name of the last entry stays for the next one, but what is typed replaces it.
    NamInv.setSelectOnEntry(true);

    // The table only grows: the reset clears the grid only while it has no
    // rows and keeps ResultRows, so a changed input never removes an entry.
    frame_.mayClearGrid = [this] { return TableRows == 0; };
    frame_.resetKeepsResultRows = true;
    frame_.helpText = [this] { return compoundHelpText(state.CurrencySymbol); };

    Calc1.onClick = [this] { frame_.calculate([this] { return addEntry(); }); };
    Graph.onClick = [this] { showGraph(); };
    Printr.onClick = [this] { printReport(); };
}

std::vector<InputRow> FindComp::inputRows() {
    // Each box under its label, and how it takes its value. The boxes start
    // empty: no defaults, InputValues at zero.
    const auto money = [this](Currency v) { return moneyText(state.CurrencySymbol, v, "####,,###.00", 18); };
    return {
        {Label1,
         " Purchase Cost of       your Investment.",
         60,
         kLabelHeight,
         kBoxLeft,
         570,
         {.box = &InCost, .index = compoundinput::kCost, .next = &InValNow, .display = money}},
        {Label2,
         " Present or Future       Value.    ",
         1020,
         kLabelHeight,
         kBoxLeft,
         1530,
         {.box = &InValNow, .index = compoundinput::kValue, .next = &InTerm, .display = money}},
        {Label3,
         " Term in Years.",
         1980,
         kLabelHeight,
         kBoxLeft,
         2460,
         {.box = &InTerm,
          .index = compoundinput::kYears,
          .filter = KeyFilter::Digit,
          .next = &NamInv,
          .display = [](Currency v) { return plainText(v, "#,,###", 20); }}},
        // The name is used as it is typed; every key of it runs the reset.
        {Label4,
         " Optional: Name of      your Investment.",
         2940,
         kLabelHeight,
         kBoxLeft,
         3450,
         {.box = &NamInv, .filter = KeyFilter::None, .next = &Calc1}},
    };
}

void FindComp::Load() {
    dimCompoundArrays(state);
    state.HelpShown = 0;
    state.EntryActive = kEntryIdle;

    state.LoopIndex = kCompoundGridRows;
    SetUpCompoundGrid();
    TableRows = 0;

    frame_.boxes().loadDefaults();
}

void FindComp::SetUpCompoundGrid() {
    CalculatorFrame::setUpGrid(Grid3, compoundGridLayout(state.LoopIndex));
}

bool FindComp::addEntry() {
    const CompoundEntry entry = addCompoundEntry(state, NamInv.text());
    if (entry.message) {
        frame_.showMessage(entry.message);
        return false;
    }
    if (TableRows == 0) {
        Grid3.setRows(kCompoundGridRows);
        Grid3.clearBody();
    }
    ++TableRows;
    CalculatorFrame::fillGrid(Grid3, {{TableRows, entry.cells}});
    return true;
}

void FindComp::showGraph() {
    if (state.ResultRows != 0) state.ChartTitle = kCompoundChartTitle;
    frame_.showGraph(chartkind::Compound);
}

void FindComp::printReport() {
    // Every entry since the form opened; the text stays for the next report.
    frame_.printReport(
        CalculateFirst::Never, [] { return true; }, [this] { printCompoundReport(state); });
}

}  // namespace zel
