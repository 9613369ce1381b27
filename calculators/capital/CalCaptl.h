// The capital-required form: a wanted capital, a rate and a number of years
// give the investment needed at the start of every year, shown year by year
// with the totals, printed, and charted as the value at the end of each year.
#pragma once

#include <vector>

#include "calculators/capital/CapitalRequired.h"
#include "calculators/frame/CalculatorFrame.h"
#include "platform/Forms.h"
#include "platform/Grid.h"
#include "shell/App.h"
#include "shell/ChartHandOffs.h"

namespace zel::forms {
inline constexpr const char* CalCaptl = "CalCaptl";
}  // namespace zel::forms

namespace zel {

using namespace values;

class CalCaptl : public FormModule {
public:
    static constexpr const char* kFormName = forms::CalCaptl;
    // A bar a year: the value at the end of each year.
    static constexpr ChartHandOff kCharts[] = {{.kind = chartkind::Capital, .shape = ChartShape::Years}};

    explicit CalCaptl(App& app);
    std::string helpSection() const override { return "capital"; }
    void Load() override;
    platform::Control* initialFocus() override { return &InLumpInv; }

    // The labels over the boxes, the empty panel under them, the strip behind the buttons.
    platform::Label &Label5, &Label2, &Label3, &Label1, &Label7;
    platform::ComboBox &InLumpInv, &InRate, &InTerm;
    platform::Grid& Grid1;
    platform::TextBox& TxtBox;
    platform::CommandButton &ExitButton, &Prt, &Graphs, &Help1, &Calc;

    CalculatorFrame& frame() { return frame_; }

    void ResetResults() { frame_.ResetResults(); }
    void SetUpCapitalGrid();

private:
    // The boxes under their labels, from the top.
    std::vector<InputRow> inputRows();
    bool calculate();
    void printReport();

    CalculatorFrame frame_;
};

}  // namespace zel
