// The retirement income form: a capital sum at retirement, its growth rate,
// and either a yearly percentage of the current value withdrawn for a number
// of years ("Percentage") or a fixed monthly amount until the money runs out
// or 50 years pass ("Fixed Amount"). The option buttons switch the third
// box's label, display form, default and list, and hide the years box under
// "Fixed Amount"; the help text follows the option, also while it is open.
#pragma once

#include <vector>

#include "calculators/frame/CalculatorFrame.h"
#include "calculators/income/RetirementIncome.h"
#include "platform/Forms.h"
#include "platform/Grid.h"
#include "shell/App.h"
#include "shell/ChartHandOffs.h"

namespace zel::forms {
inline constexpr const char* Income = "Income";
}  // namespace zel::forms

namespace zel {

using namespace values;

class Income : public FormModule {
public:
    static constexpr const char* kFormName = forms::Income;
    // A bar a year: the value at the end of each year, or under "Fixed Amount" at its start.
    static constexpr ChartHandOff kCharts[] = {
        {.kind = chartkind::IncomeValueAtEnd, .shape = ChartShape::Years},
        {.kind = chartkind::IncomeValueAtStart, .shape = ChartShape::YearStarts}};

    explicit Income(App& app);
    std::string helpSection() const override { return "retirement"; }
    void Load() override;
    platform::Control* initialFocus() override { return &InInvest; }

    // The labels over the boxes, the grey label behind the options, the strip behind the buttons.
    platform::Label &Label1, &Label2, &Label4, &Label3, &Label5, &Label6;
    platform::ComboBox &InInvest, &InRate, &InRateDrawn, &InTerm;
    platform::OptionButton &Option1, &Option2;  // "Percentage", "Fixed Amount"
    platform::Grid& Grid2;
    platform::TextBox& TxtBox;
    platform::CommandButton &ExitButton, &Ptr, &Graphs, &Help2, &Calc;

    CalculatorFrame& frame() { return frame_; }
    bool fixedAmount() const { return Option2.value(); }

    void SetUpIncomeGrid();
    // The labels, boxes, defaults and lists of the withdrawal choice selected now.
    void ApplyWithdrawalChoice();
    // While the help is open: the help text of the option selected now.
    void ShowIncomeHelp() { frame_.refreshHelp(); }

private:
    // The boxes under their labels, from the top.
    std::vector<InputRow> inputRows();
    void withdrawalChoiceClicked();
    bool calculate();

    CalculatorFrame frame_;
};

}  // namespace zel
