/*
 * Takes an investment plan and shows its growth year by year, or sets several plans under each
 * other for comparison. The constructor builds the controls and hands them to frame_; Load then
 * picks the mode and sizes the shared arrays before the defaults are loaded. Entries live in
 * state.InputValues, from which calculateGrowth fills state.TrendData, and the grid, the chart and
 * the printout work from the shared state. Both calculate methods return true only after new
 * figures have reached the grid, and a comparison counts as an entry only once it is recorded.
 */
#include "calculators/growth/CalcInpt.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "calculators/growth/GrowthReports.h"
#include "calculators/growth/YearEnd.h"
#include "platform/Services.h"

namespace zel {

using namespace values;

namespace {

// The grid counts its rows in 16 bits: a table of more years than that is an
// entry the form cannot show.
constexpr int kGridRowLimit = 32767;

constexpr int kLabelLeft = 0, kLabelWidth = 2265;
constexpr int kBoxLeft = 90, kBoxWidth = 2085, kBoxHeight = 315;
constexpr int kButtonTop = 6000, kButtonHeight = 325;

}  // namespace

// The control references bind in the order the header declares them. frame_ is declared after
// them, so the pointers it receives lead to controls that already exist; moving it ahead of them
// in the class would break this.
CalcInpt::CalcInpt(App& app)
    : FormModule(app, forms::CalcInpt, kButtonFont),
      Label1(form_.addLabel("Label1")),
      Label2(form_.addLabel("Label2")),
      Label3(form_.addLabel("Label3")),
      Label4(form_.addLabel("Label4")),
      Label5(form_.addLabel("Label5")),
      Label8(form_.addLabel("Label8")),
      Label6(form_.addLabel("Label6")),
      Label7(form_.addLabel("Label7")),
      InLumpInv(form_.addComboBox("InLumpInv")),
      InInvest(form_.addComboBox("InInvest")),
      InIncrRate(form_.addComboBox("InIncrRate")),
      InRate(form_.addComboBox("InRate")),
      InTerm(form_.addComboBox("InTerm")),
      inInflatRate(form_.addComboBox("inInflatRate")),
      SmalSav(form_.addCommandButton("SmalSav")),
      Grid1(form_.addGrid("Grid1")),
      TxtBox(form_.addTextBox("TxtBox")),
      ExitButton(form_.addCommandButton("ExitButton")),
      Prt(form_.addCommandButton("Prt")),
      Graphs(form_.addCommandButton("Graphs")),
      Help1(form_.addCommandButton("Help1")),
      Calc(form_.addCommandButton("Calc")),
      frame_(app, form_, {&Grid1, &TxtBox, &Help1, &Prt, &Graphs, &ExitButton}) {
    // The caption is set on load, by the mode.
    frame_.addInputs({kLabelLeft, kLabelWidth, kBoxWidth, kBoxHeight}, inputRows());
    styleLabel(Label6, " Calculate for Amounts      Invested throughout         each:", kLabelLeft, 5070, kLabelWidth,
               825);
    styleStrip(Label7, 0, 5940, 9480, 420);
    SmalSav.setCaption("&Year");
    SmalSav.move(630, 5520, 1005, 330);

    frame_.placeResults(2295, 60, 7170, 5835);
    placeButtons({{ExitButton, "E&xit to Menu", 225, kButtonTop, 1500, kButtonHeight},
                  {Prt, "To &Printer", 2340, kButtonTop, 1320, kButtonHeight},
                  {Graphs, "&Show Graph", 4050, kButtonTop, 1445, kButtonHeight},
                  {Help1, kOpenHelpCaption, 6030, kButtonTop, 1445, kButtonHeight},
                  {Calc, "&Calculate", 7830, kButtonTop, 1445, kButtonHeight}});

    // The first seven stops repeat the path that Enter takes through the .next fields of
    // inputRows, ending at Calc. A box that is added or moved needs both places changed, or Tab
    // and Enter go different ways.
    form_.setTabOrder({&InLumpInv, &InInvest, &InIncrRate, &InRate, &InTerm, &inInflatRate, &Calc, &Help1, &Graphs,
                       &Prt, &ExitButton, &Grid1, &TxtBox, &SmalSav});
    connectEvents();
}

// Only the increase and inflation rates set takesMinus: the yearly amount may shrink, and a
// negative inflation rate raises the value, so that at -5 an amount of 1,000 becomes 1,050. The
// years take digits only, because the calculation reads them as a 16-bit integer.
std::vector<InputRow> CalcInpt::inputRows() {
    // Each box under its label: where its value lives, which keys it takes,
    // where Enter goes and how it is shown.
    auto money = [this](const char* picture) {
        // Captures the form and not the symbol, so each display uses CurrencySymbol as it stands
        // at that moment.
        return [this, picture](Currency v) { return moneyText(state.CurrencySymbol, v, picture, 18); };
    };
    auto percent = [](Currency v) { return percentText(v, "###.00", 18); };
    return {
        {Label1,
         " Amount of  Lump Sum      Invested at Start.",
         60,
         825,
         kBoxLeft,
         510,
         {.box = &InLumpInv,
          .index = growthinput::kLumpSum,
          .next = &InInvest,
          .display = money("###,,###.00"),
          .defaultValue = Currency::fromInt(0),
          .presets = {"10000", "15000", "20000", "25000", "30000", "35000"}}},
        {Label2,
         " Annual Amount Invested   each Year.",
         900,
         825,
         kBoxLeft,
         1350,
         {.box = &InInvest,
          .index = growthinput::kAnnualAmount,
          .next = &InIncrRate,
          .display = money("####,,###.00"),
          .defaultValue = Currency::fromInt(1000),
          .presets = {"1000", "1500", "2000", "2500", "3000", "3500"}}},
        {Label3,
         " Increase the annual         Investment rate(%) by",
         1740,
         825,
         kBoxLeft,
         2190,
         {.box = &InIncrRate,
          .index = growthinput::kIncrease,
          .takesMinus = true,
          .next = &InRate,
          .display = percent,
          .defaultValue = Currency::fromInt(0),
          .presets = {"3", "4", "5", "6", "7"}}},
        {Label4,
         " Annual Interest/Growth     Rate (%).",
         2580,
         825,
         kBoxLeft,
         3030,
         {.box = &InRate,
          .index = growthinput::kRate,
          .next = &InTerm,
          .display = percent,
          .defaultValue = Currency::fromInt(20),
          .presets = {"10", "12.5", "15", "17.5", "20"}}},
        {Label5,
         " Time in Years.",
         3420,
         780,
         kBoxLeft,
         3810,
         {.box = &InTerm,
          .index = growthinput::kYears,
          .filter = KeyFilter::Digit,
          .next = &inInflatRate,
          .display = [](Currency v) { return plainText(v, "###", 21); },
          .defaultValue = Currency::fromInt(25),
          .presets = {"5", "10", "15", "20", "25", "30"}}},
        {Label8,
         " Adjust for Annual             Inflation Rate (%).                        ",
         4200,
         855,
         kBoxLeft,
         4680,
         {.box = &inInflatRate,
          .index = growthinput::kInflation,
          .takesMinus = true,
          .next = &Calc,
          .display = percent,
          .defaultValue = Currency::fromInt(0),
          .presets = {"3", "4", "5", "6", "7"}}},
    };
}

// The handlers are connected in the constructor, before Load has set the mode, so they test
// comparisonMode_ when they run and not here. Growth mode leaves ComparisonCount at 0, which lets
// a reset clear its grid.
void CalcInpt::connectEvents() {
    // In comparison mode the table is kept through a reset once it has an entry.
    frame_.mayClearGrid = [this] { return ComparisonCount == 0; };
    frame_.helpText = [this] { return growthHelpText(comparisonMode_, state.CurrencySymbol); };

    Calc.onClick = [this] {
        frame_.calculate([this] { return comparisonMode_ ? calculateComparisonMode() : calculateGrowthMode(); });
    };
    Graphs.onClick = [this] { frame_.showGraph(chartkind::Growth); };
    Prt.onClick = [this] { printReport(); };
    SmalSav.onClick = [this] { openYearForm(); };
}

void CalcInpt::Load() {
    // Comes first because the defaults loaded at the end belong in InputValues, which must have
    // its size by then.
    dimGrowthArrays(state);

    ComparisonCount = 0;
    state.HelpShown = 0;
    state.EntryActive = kEntryIdle;

    // Settled before the caption and the grid, which both depend on it. Calculating and printing
    // test this copy, so they keep to the mode the form was loaded in.
    comparisonMode_ = state.FormMode == formmode::kComparison;
    form_.setCaption(comparisonMode_ ? kComparisonCaption : kGrowthCaption);

    // SetUpGrowthGrid takes its row count from LoopIndex, so the value must be in place before the
    // call.
    state.LoopIndex = kStartGridRows;
    SetUpGrowthGrid();

    frame_.boxes().loadDefaults({&InLumpInv, &InInvest, &InRate, &InTerm, &inInflatRate, &InIncrRate});
}

// Calcyear's Insert leads here through the app. The amount is read back from InputValues, so it
// has to be stored there before the app is told.
void CalcInpt::InputValuesChanged() {
    InInvest.setText(plainText(state.InputValues(growthinput::kAnnualAmount), "####,,###.00", 18));
}

void CalcInpt::SetUpGrowthGrid() {
    CalculatorFrame::setUpGrid(Grid1, growthGridLayout(comparisonMode_, state.LoopIndex));
}

bool CalcInpt::calculateGrowthMode() {
    const int rows = growthGridRowCount(state.InputValues(growthinput::kYears));
    // Tested before setRows, since calculateGrowth checks the years against its own limit only
    // after the grid has been resized.
    if (rows > kGridRowLimit) raise(ErrorKind::Overflow);
    Grid1.setRows(rows);
    Grid1.clearBody();

    const GrowthResult result = calculateGrowth(state);
    // With yearsLimit set, TrendData was not written and result has no total row, so nothing may
    // be read from either. The grid is already cleared at this point and stays empty.
    if (result.yearsLimit) {
        frame_.showMessage({kYearsLimitMessage});
        return false;
    }
    CalculatorFrame::fillGrid(Grid1, growthGridRows(state, result));
    finishGrowthCalculation(state);
    return true;
}

bool CalcInpt::calculateComparisonMode() {
    if (ComparisonCount >= kMaxComparisons) {
        platform::msgBox(kComparisonLimitMessage, platform::MsgButtons::OK, kComparisonLimitTitle);
        // The table can still be charted.
        state.ResultRows = ComparisonCount;
        return false;
    }
    // Only the first entry clears the grid; later ones must leave the rows above them standing.
    if (ComparisonCount == 0) Grid1.clearBody();

    const GrowthResult result = calculateGrowth(state);
    if (result.yearsLimit) {
        frame_.showMessage({kYearsLimitMessage});
        return false;
    }
    // An entry that cannot be recorded (a final value past the currency
    // range) takes no row: the grid and the chart keep the same entries.
    const int c = ComparisonCount + 1;
    // With two entries standing, c is 3: the entry goes into slot 3 of the chart arrays and row 3
    // of the grid. If this call throws, ComparisonCount is still 2 and the next try uses 3 again.
    const std::array<std::string, 8> texts = appendComparisonEntry(state, result, c);
    ComparisonCount = static_cast<std::int16_t>(c);
    CalculatorFrame::fillGrid(Grid1, {{c, {texts.begin(), texts.end()}}});
    return true;
}

// Growth mode passes the same method that Calc runs, so a calculation made for the printout fills
// the grid as well. Comparison mode passes an empty function, as each entry's text was stored when
// it was recorded.
void CalcInpt::printReport() {
    // The collected comparison text prints as it stands; the growth table
    // is calculated first when no result stands.
    if (comparisonMode_)
        frame_.printReport(CalculateFirst::Never, {}, [this] { printComparisonReport(state); });
    else
        frame_.printReport(
            CalculateFirst::WhenNoResult, [this] { return calculateGrowthMode(); },
            [this] { printGrowthReport(state); });
}

void CalcInpt::openYearForm() {
    // The helper's Insert can replace the annual amount, and results worked out from the earlier
    // amount would no longer match the entries, hence the reset in the callback.
    app.showModal(forms::Calcyear, [this] {
        ResetResults();
        state.EntryActive = kEntryIdle;
    });
}

}  // namespace zel
