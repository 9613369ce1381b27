#include "calculators/capital/CalCaptl.h"

#include <functional>
#include <string>
#include <vector>

#include "calculators/capital/CapitalRequired.h"
#include "platform/Services.h"
#include "shell/FormNames.h"

namespace zel {

using namespace values;

namespace {

constexpr int kLabelLeft = 0, kLabelWidth = 2265, kLabelHeight = 1005;
constexpr int kBoxLeft = 90, kBoxWidth = 2080, kBoxHeight = 315;
constexpr int kButtonHeight = 325;

}  // namespace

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

    // The labels keep their runs of blanks: the label is narrow and the blanks place the line breaks.
    struct LabelPlace {
        platform::Label& label;
        const char* caption;
        int top;
    };
    for (const LabelPlace& p : {LabelPlace{Label5, " Amount of Capital I want  on Retirement.", 60},
                                LabelPlace{Label2, " Annual Interest/Growth    Rate (%).", 1110},
                                LabelPlace{Label3, " At the end of how many    Years.", 2160}})
        styleLabel(p.label, p.caption, kLabelLeft, p.top, kLabelWidth, kLabelHeight);
    // The empty grey panel under the inputs.
    styleStrip(Label1, kLabelLeft, 3210, kLabelWidth, 2685);
    styleStrip(Label7, 0, 5940, 9480, 420);

    frame_.placeResults(2295, 60, 7170, 5835);
    // The whole help text fits the box.
    TxtBox.setScrollBars(platform::ScrollBars::None);

    struct ButtonPlace {
        platform::CommandButton& button;
        const char* caption;
        int left, top, width;
    };
    for (const ButtonPlace& p :
         {ButtonPlace{ExitButton, "E&xit to Menu", 270, 5985, 1545}, ButtonPlace{Prt, "To &Printer", 2250, 6000, 1320},
          ButtonPlace{Graphs, "&Show Graph", 4050, 5985, 1500}, ButtonPlace{Help1, kOpenHelpCaption, 5985, 5985, 1410},
          ButtonPlace{Calc, "&Calculate", 7830, 5985, 1320}})
        styleButton(p.button, p.caption, p.left, p.top, p.width, kButtonHeight);

    form_.setTabOrder({&InLumpInv, &InRate, &InTerm, &Calc, &Help1, &Graphs, &Prt, &ExitButton, &Grid1, &TxtBox});

    // The boxes, from the top: where each stands, where its value lives, which
    // keys it takes, where Enter goes, how it is shown and what it offers.
    struct BoxSpec {
        platform::ComboBox& box;
        int top;
        KeyFilter filter;
        platform::Control& next;
        std::function<std::string(Currency)> display;
        int defaultValue;
        std::vector<std::string> presets;
    };
    const BoxSpec specs[] = {
        {InLumpInv,
         630,
         KeyFilter::Decimal,
         InRate,
         [this](Currency v) { return moneyText(state.CurrencySymbol, v, "####,,###.00", 18); },
         100000,
         {"100000", "200000", "300000", "400000", "500000", "600000"}},
        {InRate,
         1680,
         KeyFilter::Decimal,
         InTerm,
         [](Currency v) { return percentText(v, "###.00", 20); },
         20,
         {"10", "12.5", "15", "17.5", "20"}},
        {InTerm,
         2760,
         KeyFilter::Digit,
         Calc,
         [](Currency v) { return plainText(v, "###", 21); },
         25,
         {"5", "10", "15", "20", "25", "30"}},
    };
    int index = 1;
    for (const BoxSpec& spec : specs) {
        CalculatorFrame::styleInputBox(spec.box, kBoxLeft, spec.top, kBoxWidth, kBoxHeight);
        frame_.boxes().add({.box = &spec.box,
                            .index = index++,
                            .filter = spec.filter,
                            .next = &spec.next,
                            .display = spec.display,
                            .defaultValue = Currency::fromInt(spec.defaultValue),
                            .presets = spec.presets});
    }

    frame_.helpText = [this] { return capitalHelpText(state.CurrencySymbol); };

    Calc.onClick = [this] { frame_.calculate([this] { return calculate(); }); };
    Graphs.onClick = [this] { frame_.showGraph(ChartKind::Capital); };
    Prt.onClick = [this] { printReport(); };
}

void CalCaptl::Load() {
    dimCapitalArrays(state);
    state.HelpShown = 0;
    state.EntryActive = 0;
    form_.setCaption(kCapitalCaption);

    state.LoopIndex = 25;
    SetUpCapitalGrid();

    frame_.boxes().loadDefaults();
}

void CalCaptl::SetUpCapitalGrid() {
    CalculatorFrame::setUpGrid(Grid1, capitalGridLayout(state.LoopIndex));
    Grid1.setFillStyle(0);
}

bool CalCaptl::calculate() {
    // More rows than the grid can count raise Overflow here.
    Grid1.setRows(capitalGridRowCount(state.InputValues(3)));
    Grid1.clearBody();

    const CapitalResult result = calculateCapital(state);
    if (result.message) {
        frame_.showMessage(result.message);
        return false;
    }
    CalculatorFrame::fillGrid(Grid1, capitalGridRows(state, result));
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
