/*
 * Builds the averages form, fills it with figures worked out elsewhere from the shared state, and
 * leads on to the menu, the database sheet, the chart and the printer. The constructor binds the
 * controls first, then places them, and connects the handlers last. The calculation functions
 * return pairs of label and text, which apply puts on the controls through labelOf, a lookup by
 * control name. Showing the form recomputes figures and captions unless the chart was opened from
 * here, and a change of the model clears them. WeeksMode in the shared state, not the check box,
 * decides how periods are worded.
 */
#include "trend/Averatios.h"

#include <stdexcept>
#include <vector>

#include "platform/Services.h"
#include "shell/FormNames.h"
#include "shell/FormPrintout.h"
#include "shell/FormStyle.h"
#include "trend/Messages.h"
#include "trend/TrendPrintouts.h"

namespace zel {

using namespace values;

namespace {

// The left captions end at 210 + 1905 = 2115, 15 units short of the values at 2130. The right
// captions end at 4980 + 2760 = 7740, exactly where their values start, so a change to one width
// has to move the value column too.
constexpr int kLeftCaption = 210, kLeftValue = 2130, kLeftWidth = 1905, kLeftHeight = 375;
constexpr int kRightCaption = 4980, kRightCaptionWidth = 2760, kRightValue = 7740, kRightValueWidth = 1545;
constexpr int kRightHeight = 285;
constexpr int kButtonTop = 6000, kButtonHeight = 325;

void styleCaption(platform::Label& label, const std::string& caption, int left, int top, int width, int height) {
    styleLabel(label, caption, left, top, width, height);
    label.setAlignment(platform::Align::Left);
}

// The value starts out blank on white; its text arrives later through apply.
void styleValue(platform::Label& label, int left, int top, int width, int height) {
    styleLabel(label, "", left, top, width, height, platform::kWhite);
    label.setAlignment(platform::Align::Right);
}

}  // namespace

// Each reference binds to a control that form_ creates, so the base class must be built first. The
// names given here are the keys labelOf searches by: one that differs from labelName's makes that
// lookup throw. Members are initialised in the order the header declares them, whatever the order
// of this list.
Averatios::Averatios(App& app)
    : FormModule(app, forms::Averatios, kButtonFont),
      Label1(form_.addLabel("Label1")),
      Label4(form_.addLabel("Label4")),
      Label11(form_.addLabel("Label11")),
      Label5(form_.addLabel("Label5")),
      Label12(form_.addLabel("Label12")),
      Label6(form_.addLabel("Label6")),
      Label13(form_.addLabel("Label13")),
      Label7(form_.addLabel("Label7")),
      Label14(form_.addLabel("Label14")),
      Label8(form_.addLabel("Label8")),
      Label15(form_.addLabel("Label15")),
      Label34(form_.addLabel("Label34")),
      Label35(form_.addLabel("Label35")),
      Label28(form_.addLabel("Label28")),
      Label29(form_.addLabel("Label29")),
      Label52(form_.addLabel("Label52")),
      Label53(form_.addLabel("Label53")),
      Label9(form_.addLabel("Label9")),
      Label16(form_.addLabel("Label16")),
      Label30(form_.addLabel("Label30")),
      Label40(form_.addLabel("Label40")),
      Label41(form_.addLabel("Label41")),
      Label48(form_.addLabel("Label48")),
      Label37(form_.addLabel("Label37")),
      Label36(form_.addLabel("Label36")),
      Label38(form_.addLabel("Label38")),
      Label45(form_.addLabel("Label45")),
      Label18(form_.addLabel("Label18")),
      Label19(form_.addLabel("Label19")),
      Label3(form_.addLabel("Label3")),
      Label20(form_.addLabel("Label20")),
      Label26(form_.addLabel("Label26")),
      Label27(form_.addLabel("Label27")),
      Label42(form_.addLabel("Label42")),
      Label43(form_.addLabel("Label43")),
      Label23(form_.addLabel("Label23")),
      Label24(form_.addLabel("Label24")),
      Label44(form_.addLabel("Label44")),
      Label31(form_.addLabel("Label31")),
      Label46(form_.addLabel("Label46")),
      Label32(form_.addLabel("Label32")),
      Label47(form_.addLabel("Label47")),
      Label33(form_.addLabel("Label33")),
      Label21(form_.addLabel("Label21")),
      Label22(form_.addLabel("Label22")),
      Label10(form_.addLabel("Label10")),
      Label17(form_.addLabel("Label17")),
      Label49(form_.addLabel("Label49")),
      Label50(form_.addLabel("Label50")),
      Label2(form_.addLabel("Label2")),
      Label51(form_.addLabel("Label51")),
      WeekPoints(form_.addCheckBox("WeekPoints")),
      Label39(form_.addLabel("Label39")),
      Label25(form_.addLabel("Label25")),
      ExitBut(form_.addCommandButton("ExitBut")),
      Print1(form_.addCommandButton("Print1")),
      ShowSheet(form_.addCommandButton("ShowSheet")),
      Graphshow(form_.addCommandButton("Graphshow")) {
    form_.setCaption("Zelvora");
    form_.move(platform::kMainFormPlace);
    form_.setBackColor(platform::kGrey);

    placeFigures();
    placeFoot();
    connectEvents();
}

void Averatios::placeFigures() {
    // The value is a pointer because a row may be a caption alone, while every row has a caption
    // to refer to.
    struct Row {
        platform::Label& caption;
        const char* text;
        platform::Label* value;
        int top;
    };
    styleCaption(Label1, " Averages", 225, 315, 1230, kRightHeight);
    const Row left[] = {
        {Label4, "", &Label11, 800},   {Label5, "", &Label12, 1300},  {Label6, "", &Label13, 1800},
        {Label7, "", &Label14, 2300},  {Label8, "", &Label15, 2800},  {Label34, "", &Label35, 3300},
        {Label28, "", &Label29, 3800}, {Label52, "", &Label53, 4300}, {Label9, " Market Direction", &Label16, 4800},
    };
    // Rows are 500 units apart and 375 high, which leaves 125 between them. A caption with an
    // empty text stays blank until apply gives it one.
    for (const Row& row : left) {
        styleCaption(row.caption, row.text, kLeftCaption, row.top, kLeftWidth, kLeftHeight);
        styleValue(*row.value, kLeftValue, row.top, kLeftWidth, kLeftHeight);
    }

    styleCaption(Label30, "Ratios  ", 7965, 315, 1320, kRightHeight);
    Label30.setAlignment(platform::Align::Right);
    const Row right[] = {
        {Label40, " Last Data Value", &Label41, 800},
        // The two differences stand beside the rows they name, under their heading.
        {Label48, " Difference between:", nullptr, 1080},
        {Label36, " High and Last Data Value", &Label37, 1380},
        {Label45, " Low and Last Data Value", &Label38, 1740},
        {Label18, " High Value from all Data", &Label19, 2040},
        {Label3, " Low Value from all Data", &Label20, 2340},
        {Label26, " Difference        =", &Label27, 2640},
        {Label42, " Annual Earnings", &Label43, 3000},
        {Label23, "", &Label24, 3300},
        {Label44, "", &Label31, 3600},
        {Label46, "", &Label32, 3900},
        {Label47, "", &Label33, 4200},
        {Label21, " Price/Earnings Ratio", &Label22, 4560},
        {Label10, "", &Label17, 4860},
        {Label49, "", &Label50, 5160},
    };
    for (const Row& row : right) {
        styleCaption(row.caption, row.text, kRightCaption, row.top, kRightCaptionWidth, kRightHeight);
        // The row " Difference between:" has a null value and gets its caption only; without the
        // test the null pointer would be dereferenced.
        if (row.value) styleValue(*row.value, kRightValue, row.top, kRightValueWidth, kRightHeight);
    }
}

void Averatios::placeFoot() {
    Label2.move(2160, 90, 4965, 375);
    Label2.setBackColor(platform::kCyan);
    Label2.setBorder(true);
    Label2.setAlignment(platform::Align::Center);

    // Label51 is a frame for the check box: it spans 240 to 2625 across and 5610 to 5925 down, and
    // WeekPoints lies inside it at 270 to 2580 and 5640 to 5880. Move the two together.
    styleCaption(Label51, "", 240, 5610, 2385, 315);
    WeekPoints.move(270, 5640, 2310, 240);
    WeekPoints.setBackColor(platform::kCyan);
    WeekPoints.setFont(kLabelFont);
    styleCaption(Label39, " F1 key for Help", 7860, 5640, 1425, 240);

    // This strip runs from 5940 to 6360 and holds the button row, which takes up 6000 to 6325.
    Label25.move(0, 5940, 9480, 420);
    Label25.setBackColor(platform::kGrey);
    Label25.setBorder(true);
    styleButton(ExitBut, "E&xit to Menu", 540, kButtonTop, 1500, kButtonHeight);
    styleButton(Print1, "To &Printer", 2910, kButtonTop, 1230, kButtonHeight);
    styleButton(ShowSheet, "&Database", 5250, kButtonTop, 1275, kButtonHeight);
    styleButton(Graphshow, "&Show Graph", 7650, kButtonTop, 1500, kButtonHeight);

    // The figures take the focus after the buttons and the check box, in the order they are read: the left
    // block from the top, then the right one. A screen reader reads each with its caption.
    std::vector<platform::Control*> order{&ExitBut, &Print1, &ShowSheet, &Graphshow, &WeekPoints};
    // labelOf throws for a name that is no label, so a wrong entry in the list stops the form
    // while it is being built, not at the first calculation.
    for (SheetLabel label : ratioValueLabels()) {
        platform::Label& figure = labelOf(label);
        figure.setFigure(true);
        order.push_back(&figure);
    }
    form_.setTabOrder(order);
}

void Averatios::connectEvents() {
    WeekPoints.onClick = [this] {
        // Any box value other than 1 counts as unticked. Only the wording of the periods follows
        // from the click; the figures are not computed again.
        state.WeeksMode = WeekPoints.value() == 1 ? 1 : 0;
        ShowPeriodCaptions();
    };
    ExitBut.onClick = [this] {
        this->app.show(forms::Trendmenu);
        this->app.hide(forms::Averatios);
    };
    form_.setExitButton(&ExitBut);
    Print1.onClick = [this] { PrintRatios(); };
    ShowSheet.onClick = [this] {
        this->app.show(forms::Dbase);
        this->app.hide(forms::Averatios);
    };
    Graphshow.onClick = [this] {
        // Without records the user gets a message and stays on this sheet, and GraphReturnTo keeps
        // its old value.
        if (state.RecordCount == 0) {
            platform::msgBox(&form_, kNoDataForGraph, platform::MsgButtons::OK, "Advisory");
            return;
        }
        // Set before the chart is shown, so the chart's own code already finds it. Shown reads the
        // same mark on the way back and then leaves the figures alone.
        state.GraphReturnTo = TrendChartOpener::Averatios;
        this->app.show(forms::TrendGraph);
        this->app.hide(forms::Averatios);
    };
}

// Only texts are cleared here; the colour of Label17 stays until a calculation sets it again.
void Averatios::ModelChanged() {
    // The sheet shows none of the database it was worked out for.
    apply(ClearRatios(state));
}

void Averatios::Shown() {
    // Back from the chart drawn from these figures, nothing has changed since they were worked out.
    if (state.GraphReturnTo == TrendChartOpener::Averatios) return;
    // The captions come second, so their text wins where both lists name the same label. They are
    // also set after a calculation that reported an error, since that returns normally.
    CalculateRatios();
    ShowPeriodCaptions();
}

platform::Label& Averatios::labelOf(SheetLabel label) const {
    // The sheet's table names the control; the check box is none of the labels.
    auto* found = dynamic_cast<platform::Label*>(form_.control(labelName(label)));
    // A null pointer and a control of another type both end here, because dynamic_cast gives null
    // for either. PeriodSwitch must therefore never be passed in.
    if (found == nullptr) throw std::logic_error(std::string("Averatios has no label ") + labelName(label));
    return *found;
}

void Averatios::apply(const LabelTexts& texts) {
    for (const LabelText& t : texts) {
        // The check box is sorted out first, as labelOf would throw for it. Controls that the list
        // does not name keep their text.
        if (t.label == SheetLabel::PeriodSwitch)
            WeekPoints.setCaption(t.text);
        else
            labelOf(t.label).setCaption(t.text);
    }
}

void Averatios::CalculateRatios() {
    // The zel:: prefix is needed: inside the class the bare name finds this member, which takes no
    // argument.
    const RatiosSheet sheet = zel::CalculateRatios(state);
    apply(sheet.texts);
    // The condition asks whether a colour was decided at all, and the dereferenced value says
    // which one. With none, the label keeps its present colour.
    if (sheet.riskInRed) Label17.setForeColor(*sheet.riskInRed ? platform::kRed : platform::kBlack);
    // The message stands over the sheet, also when the sheet was shown a
    // moment ago by the form still active.
    if (!sheet.error.empty()) platform::msgBox(&form_, sheet.error, platform::MsgButtons::OK, kDataErrorTitle);
}

void Averatios::ShowPeriodCaptions() {
    apply(zel::ShowPeriodCaptions(state));
    // The box says what the captions show, also when WeeksMode went back to
    // 0 while the sheet was hidden (a failed open).
    const int ticked = state.WeeksMode == 1 ? 1 : 0;
    // With WeeksMode 0 and the box still at 1, the box is set to 0; a box that already agrees is
    // not touched.
    if (WeekPoints.value() != ticked) WeekPoints.setValue(ticked);
}

void Averatios::PrintRatios() {
    if (!confirmTrendPrintout(state, &form_)) return;
    // On paper: a white sheet with the values as cyan as their captions, and
    // tall enough for the page.
    std::vector<platform::Control*> values;
    // The same list that sets the tab order picks the values to recolour, so a figure added there
    // is covered in both places.
    for (SheetLabel label : ratioValueLabels()) values.push_back(&labelOf(label));
    printFormImage(form_, {.screenShare = kSheetPrintoutShare,
                           .background = platform::kWhite,
                           .recoloured = values,
                           .colour = platform::kCyan,
                           .title = state.DatabaseTitle});
}

}  // namespace zel
