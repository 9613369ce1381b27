/*
 * Lays out the window for the withdrawal calculation and keeps its boxes, grid and shared state in
 * step. The constructor places the controls and routes the buttons through frame_; Load then sizes
 * the arrays, fills the first defaults and selects "Percentage", whose Click finishes the set-up.
 * A click on an option ends in ApplyWithdrawalChoice, which sets state.FormMode, and the
 * calculation and the report go by that mode, not by the option buttons. Calculate and printing
 * share calculate(), which has calculateIncome fill TrendData and then copies the rows into Grid2.
 */
#include "calculators/income/Income.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "calculators/income/RetirementIncome.h"
#include "platform/Services.h"

namespace zel {

using namespace values;

namespace {

constexpr int kLabelWidth = 2355;
constexpr int kBoxWidth = 2085, kBoxHeight = 315;
// The buttons reach from 6000 to 6325 and so lie inside Label6's strip, which covers 5940 to 6360;
// move the two together.
constexpr int kButtonTop = 6000, kButtonHeight = 325;

const char* const kPercentageDrawnList[] = {"10", "12.5", "15", "17.5", "20"};
const char* const kMonthlyDrawnList[] = {"1000", "2000", "3000", "4000"};
const char* const kYearsList[] = {"10", "15", "20", "25", "30"};

// The length N comes from the array itself, so a list can grow without a count to adjust. Items
// are added to those already there, so the box has to be cleared first.
template <std::size_t N>
void fillList(platform::ComboBox& box, const char* const (&items)[N]) {
    for (const char* item : items) box.addItem(item);
}

}  // namespace

// frame_ is initialised last because it takes the addresses of Grid2, TxtBox and four buttons,
// which must be bound by then.
Income::Income(App& app)
    : FormModule(app, forms::Income, kButtonFont),
      Label1(form_.addLabel("Label1")),
      Label2(form_.addLabel("Label2")),
      Label4(form_.addLabel("Label4")),
      Label3(form_.addLabel("Label3")),
      Label5(form_.addLabel("Label5")),
      Label6(form_.addLabel("Label6")),
      InInvest(form_.addComboBox("InInvest")),
      InRate(form_.addComboBox("InRate")),
      InRateDrawn(form_.addComboBox("InRateDrawn")),
      InTerm(form_.addComboBox("InTerm")),
      Option1(form_.addOptionButton("Option1")),
      Option2(form_.addOptionButton("Option2")),
      Grid2(form_.addGrid("Grid2")),
      TxtBox(form_.addTextBox("TxtBox")),
      ExitButton(form_.addCommandButton("ExitButton")),
      Ptr(form_.addCommandButton("Ptr")),
      Graphs(form_.addCommandButton("Graphs")),
      Help2(form_.addCommandButton("Help2")),
      Calc(form_.addCommandButton("Calc")),
      frame_(app, form_, {&Grid2, &TxtBox, &Help2, &Ptr, &Graphs, &ExitButton}) {
    form_.setCaption(kIncomeCaption);
    frame_.addInputs({0, kLabelWidth, kBoxWidth, kBoxHeight}, inputRows());
    styleLabel(Label5, " Withdrawal choices:", 0, 4260, kLabelWidth, 1635, platform::kGrey);
    styleStrip(Label6, 0, 5940, 9475, 420);

    Option1.setCaption("Percentage");
    Option1.move(135, 4680, 1680, 420);
    Option2.setCaption("Fixed Amount");
    Option2.move(135, 5085, 1860, 465);
    for (platform::OptionButton* option : {&Option1, &Option2}) option->setBackColor(platform::kGrey);

    // The results start at 2385, just right of the 2355 wide labels, and end at 60 + 5835 = 5895,
    // above the strip at 5940.
    frame_.placeResults(2385, 60, 7080, 5835);
    placeButtons({{ExitButton, "E&xit to Menu", 225, kButtonTop, 1545, kButtonHeight},
                  {Ptr, "To &Printer", 2205, kButtonTop, 1455, kButtonHeight},
                  {Graphs, "&Show Graph", 4095, kButtonTop, 1500, kButtonHeight},
                  {Help2, kOpenHelpCaption, 5985, kButtonTop, 1455, kButtonHeight},
                  {Calc, "&Calculate", 7740, kButtonTop, 1455, kButtonHeight}});
    Help2.setBackColor(platform::kCyan);
    Calc.setBackColor(platform::kCyan);

    form_.setTabOrder({&InInvest, &InRate, &InRateDrawn, &InTerm, &Option1, &Option2, &Calc, &Help2, &Graphs, &Ptr,
                       &ExitButton, &Grid2, &TxtBox});

    // Option and currency symbol are read when the text is asked for, so it follows the choice
    // without being set again.
    frame_.helpText = [this] { return incomeHelpText(fixedAmount(), state.CurrencySymbol); };

    Option1.onClick = [this] { withdrawalChoiceClicked(); };
    Option2.onClick = [this] { withdrawalChoiceClicked(); };
    Calc.onClick = [this] { frame_.calculate([this] { return calculate(); }); };
    // Calculate named the chart (the value at the end or at the start of each year).
    Graphs.onClick = [this] { frame_.showGraph(std::nullopt); };
    // The table is always worked out again, so that it matches the inputs printed.
    Ptr.onClick = [this] {
        frame_.printReport(
            CalculateFirst::Always, [this] { return calculate(); }, [this] { printIncomeReport(state); });
    };
}

std::vector<InputRow> Income::inputRows() {
    // Each box under its label, and how it takes its value. Label4's caption
    // comes with the withdrawal choice. The third box holds a percentage or a
    // monthly amount by the choice; the choice also gives it and the years box
    // their defaults and lists.
    auto money = [this](Currency v) { return moneyText(state.CurrencySymbol, v, "####,,###.00", 18); };
    // The display functions outlive this call, so the third box captures money and percent as
    // copies; references to these locals would dangle.
    auto percent = [](Currency v) { return percentText(v, "###.00", 18); };
    return {
        {Label1,
         " Current Value of your         Investment on Retirement",
         60,
         1000,
         135,
         690,
         {.box = &InInvest,
          .index = incomeinput::kCapital,
          .next = &InRate,
          .display = money,
          .defaultValue = Currency::fromInt(500000),
          .presets = {"500000", "600000", "700000", "800000", "900000", "1000000"}}},
        // Two of the rates end in a blank, as the list has always had them.
        {Label2,
         " Annual Interest/Growth      Rate (%).",
         1110,
         1000,
         135,
         1620,
         {.box = &InRate,
          .index = incomeinput::kRate,
          .next = &InRateDrawn,
          .display = percent,
          .defaultValue = Currency::fromInt(10),
          .presets = {"10", "12.5 ", "15", "17.5 ", "20"}}},
        {Label4,
         "",
         2160,
         1000,
         135,
         2640,
         {.box = &InRateDrawn,
          .index = incomeinput::kDrawn,
          .next = &InTerm,
          .display = [this, money, percent](Currency v) { return fixedAmount() ? money(v) : percent(v); }}},
        // Enter passes over the years box while "Fixed Amount" hides it.
        {Label3,
         " Time in Years.",
         3210,
         1005,
         90,
         3690,
         {.box = &InTerm,
          .index = incomeinput::kYears,
          .filter = KeyFilter::Digit,
          .next = &Calc,
          .display = [](Currency v) { return plainText(v, "###", 21); }}},
    };
}

// dimIncomeArrays empties InputValues, so it has to come before loadDefaults, and LoopIndex must
// be set before SetUpIncomeGrid reads it. Only two boxes get their defaults here, since the other
// two depend on the option.
void Income::Load() {
    dimIncomeArrays(state);
    state.HelpShown = 0;
    state.EntryActive = kEntryIdle;
    state.LoopIndex = kStartGridRows;
    SetUpIncomeGrid();
    frame_.boxes().loadDefaults({&InInvest, &InRate});
    // Selecting "Percentage" runs its Click: the reset and the choice's boxes.
    if (Option1.value())
        withdrawalChoiceClicked();
    else
        Option1.setValue(true);
}

void Income::SetUpIncomeGrid() {
    CalculatorFrame::setUpGrid(Grid2, incomeGridLayout(state.LoopIndex));
}

// Both options share this handler, which runs once the selection has changed. Old results go
// before the new defaults come in, as figures of the other choice would not match the new labels.
void Income::withdrawalChoiceClicked() {
    ShowIncomeHelp();
    frame_.ResetResults();
    ApplyWithdrawalChoice();
}

void Income::ApplyWithdrawalChoice() {
    InputBoxes& boxes = frame_.boxes();
    state.FormMode = formmode::kIncomePercentage;
    // Without this, each change of option would add another list below the one already there.
    InRateDrawn.clear();
    InTerm.clear();
    if (!fixedAmount()) {
        InTerm.setVisible(true);
        Label3.setVisible(true);
        Label4.setCaption(kPercentageDrawnCaption);
        // The box's display function asks fixedAmount(), so this 8 appears as a percentage and the
        // 1000 of the other branch as money. The 8 is a default only; the list starts at 10.
        boxes.setValue(InRateDrawn, Currency::fromInt(8));
        fillList(InRateDrawn, kPercentageDrawnList);
        boxes.setValue(InTerm, Currency::fromInt(20));
        fillList(InTerm, kYearsList);
    } else {
        // The years keep their value while the box is hidden.
        InTerm.setVisible(false);
        Label3.setVisible(false);
        Label4.setCaption(kMonthlyDrawnCaption);
        // The capital is replaced too, even one typed in, and the "Percentage" branch does not put
        // the earlier figure back.
        boxes.setValue(InInvest, Currency::fromInt(100000));
        boxes.setValue(InRateDrawn, Currency::fromInt(1000));
        fillList(InRateDrawn, kMonthlyDrawnList);
        InTerm.setText("");
        state.FormMode = formmode::kIncomeFixed;
    }
    state.EntryActive = kEntryIdle;
}

// A refused calculation returns false before Grid2, the chart choice or the report's year count is
// touched. Otherwise the grid gets its row count first, because that depends on the years just
// worked out, and is emptied so that no row of a longer earlier table remains.
bool Income::calculate() {
    const IncomeResult result = calculateIncome(state);
    if (result.message) {
        if (result.emptyHelpBox) TxtBox.setText("");
        frame_.showMessage(result.message);
        return false;
    }
    Grid2.setRows(incomeGridRowCount(result.years));
    Grid2.clearBody();
    CalculatorFrame::fillGrid(Grid2, incomeGridRows(state, result));
    finishIncomeCalculation(state, result);
    return true;
}

}  // namespace zel
