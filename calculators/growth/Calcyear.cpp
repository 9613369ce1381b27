/*
 * Works out what investments made twelve, four or two times a year come to at the end of the year,
 * and passes the sum to the growth form. The two boxes keep their entries in state.InputValues.
 * Calc and the three options all run CalculateYearEnd, which leaves its result in YearEndAmount
 * and on the ResultAnt label. Insert copies that amount into the annual amount's slot and tells
 * the app, while Exit clears the helper's two slots and unloads the form.
 */
#include "calculators/growth/Calcyear.h"

#include "calculators/frame/CalculatorFrame.h"
#include "calculators/growth/InvestmentGrowth.h"
#include "calculators/growth/YearEnd.h"
#include "platform/Services.h"

namespace zel {

using namespace values;

namespace {

constexpr int kLabelLeft = 90, kLabelWidth = 2580;
constexpr int kBoxLeft = 2655, kBoxWidth = 1365, kRowHeight = 315;
constexpr int kOptionLeft = 4140, kOptionWidth = 1455, kOptionHeight = 255;
constexpr int kButtonTop = 1590, kButtonHeight = 325;

}  // namespace

Calcyear::Calcyear(App& app)
    : FormModule(app, forms::Calcyear, kButtonFont),
      Label2(form_.addLabel("Label2")),
      Label3(form_.addLabel("Label3")),
      Label4(form_.addLabel("Label4")),
      inDeposit(form_.addTextBox("inDeposit")),
      inRate(form_.addTextBox("inRate")),
      ResultAnt(form_.addLabel("ResultAnt")),
      Label1(form_.addLabel("Label1")),
      Option1(form_.addOptionButton("Option1")),
      Option2(form_.addOptionButton("Option2")),
      Option3(form_.addOptionButton("Option3")),
      Label5(form_.addLabel("Label5")),
      ExitBut(form_.addCommandButton("ExitBut")),
      Insert(form_.addCommandButton("Insert")),
      Calc(form_.addCommandButton("Calc")),
      boxes_(app.state, [this] { ResultAnt.setCaption(""); }) {
    form_.setCaption("Investments made during each Year");
    form_.move(2940, 2730, 5790, 1950);
    form_.setBackColor(platform::kGrey);

    styleLabel(Label2, " Amount of each Investment", kLabelLeft, 135, kLabelWidth, kRowHeight);
    styleLabel(Label3, " Annual Interest/Growth (%)", kLabelLeft, 585, kLabelWidth, kRowHeight);
    styleLabel(Label4, " Amount at end of Year", kLabelLeft, 1035, kLabelWidth, kRowHeight);
    CalculatorFrame::styleInputBox(inDeposit, kBoxLeft, 135, kBoxWidth, kRowHeight);
    CalculatorFrame::styleInputBox(inRate, kBoxLeft, 585, kBoxWidth, kRowHeight);
    styleLabel(ResultAnt, "", kBoxLeft, 1035, kBoxWidth, kRowHeight, platform::kGreen);
    styleLabel(Label1, "       Invested", 4095, 150, 1545, 1215);

    struct OptionPlace {
        platform::OptionButton& option;
        const char* caption;
        int top;
    };
    for (const OptionPlace& p : {OptionPlace{Option1, "Monthly", 390}, OptionPlace{Option2, "Quarterly", 660},
                                 OptionPlace{Option3, "Semiannually", 960}}) {
        p.option.setCaption(p.caption);
        p.option.move(kOptionLeft, p.top, kOptionWidth, kOptionHeight);
        p.option.setBackColor(platform::kCyan);
        // The options stand on the label: its font lets "Semiannually" fit inside it.
        p.option.setFont(kLabelFont);
        // A click on an option recalculates at once, so a changed frequency needs no press of
        // Calc. Load relies on this handler being connected by the time it selects Option1.
        p.option.onClick = [this] { CalculateYearEnd(); };
    }

    styleStrip(Label5, 0, 1530, 5775, 420);
    placeButtons({{ExitBut, "E&xit", 135, kButtonTop, 1215, kButtonHeight},
                  {Insert, "&Insert", 2205, kButtonTop, 1365, kButtonHeight},
                  {Calc, "&Calculate", 4365, kButtonTop, 1215, kButtonHeight}});

    form_.setTabOrder({&inDeposit, &inRate, &Option1, &Option2, &Option3, &Calc, &Insert, &ExitBut});

    const auto money = [this](Currency v) { return moneyText(state.CurrencySymbol, v, "####,,###.00", 13); };
    const auto percent = [](Currency v) { return percentText(v, "###.00", 15); };
    boxes_.add({.box = &inDeposit, .index = growthinput::kYearHelperAmount, .next = &inRate, .display = money});
    boxes_.add({.box = &inRate, .index = growthinput::kYearHelperRate, .next = &Calc, .display = percent});

    Calc.onClick = [this] { CalculateYearEnd(); };
    // The amount is stored before the app is told, because CalcInpt::InputValuesChanged reads it
    // back from InputValues.
    Insert.onClick = [this] {
        // The growth form beneath shows the amount as its annual investment.
        state.InputValues(growthinput::kAnnualAmount) = YearEndAmount;
        // A plain app would name the constructor's parameter, which this lambda does not capture;
        // this->app is the member.
        this->app.inputValuesChanged();
    };
    // The two slots are shared state and outlive the form, so they are cleared by hand. The unload
    // comes last, after the handler's final use of the form's members.
    ExitBut.onClick = [this] {
        // Values typed here are not reused by the next opening.
        state.InputValues(growthinput::kYearHelperAmount) = Currency();
        state.InputValues(growthinput::kYearHelperRate) = Currency();
        this->app.unload(forms::Calcyear);
    };
    form_.setExitButton(&ExitBut);
    form_.setEscapeButton(&ExitBut);
}

void Calcyear::Load() {
    // Selecting the option runs its Click, hence the calculation.
    Option1.setValue(true);
}

void Calcyear::CalculateYearEnd() {
    // Zeroed first, so that an early return or a failed calculation leaves 0 here and not the
    // amount of an earlier run.
    YearEndAmount = Currency();
    const Currency a = state.InputValues(growthinput::kYearHelperAmount);
    const Currency p = state.InputValues(growthinput::kYearHelperRate);
    // Investments per year: Quarterly gives 4, and 0 means that no option is selected.
    const int n = Option1.value() ? 12 : Option2.value() ? 4 : Option3.value() ? 2 : 0;
    // Without a rate (or a frequency) the result label keeps its text.
    if (p.isZero() || n == 0) return;
    try {
        // The zel:: is needed: inside this method the plain name finds the member, which takes no
        // arguments, and not the free function that does the arithmetic.
        YearEndAmount = zel::CalculateYearEnd(a, p, n);
    } catch (const RuntimeError&) {
        // The error ends here as a message, so it does not leave the click handler that started
        // the calculation.
        platform::msgBox(kWrongEntryMessage, platform::MsgButtons::OK, kWrongEntryTitle);
        return;
    }
    ResultAnt.setCaption(moneyText(state.CurrencySymbol, YearEndAmount, "####,,###.00", 13));
}

}  // namespace zel
