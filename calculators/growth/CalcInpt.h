// The investment growth form, in two modes chosen by the main menu through
// FormMode: formmode::kGrowth the year-by-year growth of one plan,
// formmode::kComparison a table of plans side by side. Its "&Year" button
// opens Calcyear for investments made during the year.
#pragma once

#include <cstdint>
#include <vector>

#include "calculators/frame/CalculatorFrame.h"
#include "calculators/growth/InvestmentGrowth.h"
#include "platform/Forms.h"
#include "platform/Grid.h"
#include "shell/App.h"
#include "shell/ChartHandOffs.h"

namespace zel::forms {
inline constexpr const char* CalcInpt = "CalcInpt";
}  // namespace zel::forms

namespace zel {

using namespace values;

class CalcInpt : public FormModule {
public:
    static constexpr const char* kFormName = forms::CalcInpt;
    // A bar a year of the growth; in the comparison mode a bar an entry, on an axis of amounts.
    static constexpr ChartHandOff kCharts[] = {{.kind = chartkind::Growth,
                                                .shape = ChartShape::Years,
                                                .otherMode = formmode::kComparison,
                                                .otherShape = ChartShape::Amounts}};

    explicit CalcInpt(App& app);
    // The growth form and the comparisons have a section each.
    std::string helpSection() const override {
        return state.FormMode == formmode::kComparison ? "comparisons" : "growth";
    }
    void Load() override;
    // The year helper's "&Insert" put its amount into the annual amount's
    // InputValues: the box shows it, without the currency symbol.
    void InputValuesChanged() override;
    platform::Control* initialFocus() override { return &InLumpInv; }

    // The labels over the boxes (Label1 .. Label5, Label8), the "&Year" label,
    // the strip behind the buttons.
    platform::Label &Label1, &Label2, &Label3, &Label4, &Label5, &Label8, &Label6, &Label7;
    platform::ComboBox &InLumpInv, &InInvest, &InIncrRate, &InRate, &InTerm, &inInflatRate;
    platform::CommandButton& SmalSav;
    platform::Grid& Grid1;
    platform::TextBox& TxtBox;
    platform::CommandButton &ExitButton, &Prt, &Graphs, &Help1, &Calc;

    // Rows of the comparison table (comparison mode only).
    std::int16_t ComparisonCount = 0;

    bool comparisonMode() const { return comparisonMode_; }
    CalculatorFrame& frame() { return frame_; }

    void ResetResults() { frame_.ResetResults(); }
    void SetUpGrowthGrid();

private:
    // The boxes under their labels, from the top.
    std::vector<InputRow> inputRows();
    // What the frame asks of this form, and the handlers of its buttons.
    void connectEvents();
    bool calculateGrowthMode();
    bool calculateComparisonMode();
    void printReport();
    void openYearForm();

    CalculatorFrame frame_;
    bool comparisonMode_ = false;
};

}  // namespace zel
