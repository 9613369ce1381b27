// The small form that turns investments made monthly, quarterly or
// semi-annually into the amount reached at the end of the year, which
// "&Insert" puts into CalcInpt as the annual amount. It is shown modally over
// CalcInpt and unloaded by "E&xit".
#pragma once

#include "calculators/frame/InputBoxes.h"
#include "platform/Forms.h"
#include "shell/App.h"

namespace zel {

using namespace values;

class Calcyear : public FormModule {
public:
    explicit Calcyear(App& app);
    std::string helpSection() const override { return "yearhelper"; }
    void Load() override;
    platform::Control* initialFocus() override { return &inDeposit; }

    platform::Label &Label2, &Label3, &Label4;
    platform::TextBox &inDeposit, &inRate;
    platform::Label& ResultAnt;
    platform::Label& Label1;  // the panel behind the three options
    platform::OptionButton &Option1, &Option2, &Option3;
    platform::Label& Label5;  // the strip behind the buttons
    platform::CommandButton &ExitBut, &Insert, &Calc;

    // The result of the last calculation; 0 before any.
    Currency YearEndAmount;

    void CalculateYearEnd();

    const InputBoxes& boxes() const { return boxes_; }

private:
    // The two boxes; an entry in either takes the result away.
    InputBoxes boxes_;
};

}  // namespace zel
