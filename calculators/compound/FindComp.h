// The annual compound rate form: a purchase cost, a present or future value,
// a term and an optional name add one entry at a time to a table of up to 23
// investments, each with its annual compound rate and its total gain or
// loss. The table only grows while the form is open; it is printed as the
// collected text of every entry and charted as the rates side by side.
#pragma once

#include <vector>

#include "calculators/compound/CompoundRate.h"
#include "calculators/frame/CalculatorFrame.h"
#include "platform/Forms.h"
#include "platform/Grid.h"
#include "shell/App.h"
#include "shell/ChartHandOffs.h"

namespace zel::forms {
inline constexpr const char* FindComp = "FindComp";
}  // namespace zel::forms

namespace zel {

using namespace values;

class FindComp : public FormModule {
public:
    static constexpr const char* kFormName = forms::FindComp;
    // A bar an entry, on an axis of rates.
    static constexpr ChartHandOff kCharts[] = {{.kind = chartkind::Compound, .shape = ChartShape::Rates}};

    explicit FindComp(App& app);
    std::string helpSection() const override { return "compound"; }
    void Load() override;
    platform::Control* initialFocus() override { return &InCost; }

    // The labels over the boxes, the empty panel under them, the strip behind the buttons.
    platform::Label &Label1, &Label2, &Label3, &Label4, &Label6, &Label5;
    platform::TextBox &InCost, &InValNow, &InTerm, &NamInv;
    platform::Grid& Grid3;
    platform::TextBox& TxtBox;
    platform::CommandButton &ExitButton, &Printr, &Graph, &Help8, &Calc1;

    // The rows written into the table; equal to ResultRows after every entry.
    int TableRows = 0;

    CalculatorFrame& frame() { return frame_; }

    void ResetResults() { frame_.ResetResults(); }
    void SetUpCompoundGrid();

private:
    // The boxes under their labels, from the top.
    std::vector<InputRow> inputRows();
    bool addEntry();
    void showGraph();
    void printReport();

    CalculatorFrame frame_;
};

}  // namespace zel
