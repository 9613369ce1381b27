// The 401(k) plan form: a current balance, a salary that rises every year,
// the employee's and the company's contributions as percentages of it, a
// yearly return and an optional inflation rate, projected year by year until
// retirement. Its boxes are plain text boxes without lists, and the Delete
// key empties the box it is pressed in.
#pragma once

#include <vector>

#include "calculators/frame/CalculatorFrame.h"
#include "calculators/plank/PlanKGrowth.h"
#include "platform/Forms.h"
#include "platform/Grid.h"
#include "shell/App.h"
#include "shell/ChartHandOffs.h"

namespace zel::forms {
inline constexpr const char* PlanK = "PlanK";
}  // namespace zel::forms

namespace zel {

using namespace values;

class PlanK : public FormModule {
public:
    static constexpr const char* kFormName = forms::PlanK;
    // A bar a year: the balance at the end of each year.
    static constexpr ChartHandOff kCharts[] = {{.kind = chartkind::PlanK, .shape = ChartShape::Years}};

    explicit PlanK(App& app);
    std::string helpSection() const override { return "plank"; }
    void Load() override;
    platform::Control* initialFocus() override { return &InCurrBal; }

    // The labels over the boxes, the strip behind the buttons.
    platform::Label &Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9;
    platform::TextBox &InCurrBal, &InCurrSal, &InCntrbRate, &InCompRate, &InAnnSalRaise, &InRetnRate, &InInflRate,
        &InNumYears;
    platform::Grid& Grid7;
    platform::TextBox& TxtBox;
    platform::CommandButton &Exitbut1, &Prt, &Graphs, &Help1, &Calc;

    CalculatorFrame& frame() { return frame_; }

    void SetUpPlanGrid();

private:
    // The boxes under their labels, from the top.
    std::vector<InputRow> inputRows();
    bool calculate();

    CalculatorFrame frame_;
};

}  // namespace zel
