// The averages sheet "Zelvora": the moving averages, the market direction,
// the newest value against the highest and lowest, the earnings changes and
// the price/earnings block of the database in memory. It is hidden, not
// unloaded, when the user goes elsewhere; leaving the database menu unloads it.
#pragma once

#include "platform/Forms.h"
#include "shell/App.h"
#include "trend/Ratios.h"

namespace zel {

using namespace values;

class Averatios : public FormModule {
public:
    explicit Averatios(App& app);
    std::string helpSection() const override { return "averages"; }
    void Shown() override;
    void ModelChanged() override;
    platform::Control* initialFocus() override { return &ExitBut; }

    // Left block: the averages and the market direction.
    platform::Label &Label1, &Label4, &Label11, &Label5, &Label12, &Label6, &Label13, &Label7, &Label14, &Label8,
        &Label15, &Label34, &Label35, &Label28, &Label29, &Label52, &Label53, &Label9, &Label16;
    // Right block: the ratios.
    platform::Label &Label30, &Label40, &Label41, &Label48, &Label37, &Label36, &Label38, &Label45, &Label18, &Label19,
        &Label3, &Label20, &Label26, &Label27, &Label42, &Label43, &Label23, &Label24, &Label44, &Label31, &Label46,
        &Label32, &Label47, &Label33, &Label21, &Label22, &Label10, &Label17, &Label49, &Label50;
    // Title, check box and buttons.
    platform::Label &Label2, &Label51;
    platform::CheckBox& WeekPoints;
    platform::Label &Label39, &Label25;
    platform::CommandButton &ExitBut, &Print1, &ShowSheet, &Graphshow;

    // Computes every figure from the shared model and shows it; a failure is
    // reported in "Data Error".
    void CalculateRatios();
    // The period captions in weeks or data values, as WeeksMode says.
    void ShowPeriodCaptions();
    // The image of the sheet, white with cyan values, on the printer.
    void PrintRatios();

private:
    // The form's build: the figure rows with their captions, the title, the
    // check box and the buttons at the foot, and the handlers.
    void placeFigures();
    void placeFoot();
    void connectEvents();
    void apply(const LabelTexts& texts);
    // The form's label the calculation means; the check box is no label.
    platform::Label& labelOf(SheetLabel label) const;
};

}  // namespace zel
