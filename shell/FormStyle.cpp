/*
 * Gives controls and chart forms their common fonts, colours and positions. placeButtons passes
 * each table entry through styleButton, and setUpChartForm places the form and chart itself and
 * leaves the strip to styleStrip. No state is held here, so a later call on the same control
 * simply replaces what it set.
 */
#include "shell/FormStyle.h"

#include "platform/Services.h"

namespace zel {

void styleLabel(platform::Label& label, const std::string& caption, int left, int top, int width, int height,
                platform::Color color) {
    label.move(left, top, width, height);
    label.setBackColor(color);
    label.setBorder(true);
    label.setFont(kLabelFont);
    label.setCaption(caption);
}

// Sets no colour; a caller that wants one, as the main menu does, sets it on the button itself.
void styleButton(platform::CommandButton& button, const std::string& caption, int left, int top, int width,
                 int height) {
    button.setCaption(caption);
    button.move(left, top, width, height);
    button.setFont(kButtonFont);
}

void styleStrip(platform::Label& strip, int left, int top, int width, int height) {
    strip.move(left, top, width, height);
    strip.setBackColor(platform::kGrey);
    strip.setBorder(true);
    strip.setCaption("");
}

// The entries hold references, so the buttons must exist before the table is built. A caption must
// not be null, since it becomes a std::string.
void placeButtons(std::initializer_list<ButtonPlace> places) {
    for (const ButtonPlace& p : places) styleButton(p.button, p.caption, p.left, p.top, p.width, p.height);
}

namespace {
// The chart stands over the strip of buttons, which fills the foot of the form.
constexpr int kChartHeight = 5895;
// The strip starts 45 below the chart's bottom edge (5940 - 5895) and ends at 6360.
constexpr int kStripTop = 5940, kStripHeight = 420;
}  // namespace

void setUpChartForm(platform::Form& form, const std::string& caption, platform::Chart& chart, int chartWidth,
                    platform::Label& strip, int stripWidth) {
    form.setCaption(caption);
    form.move(platform::kMainFormPlace);
    form.setBackColor(platform::kGrey);
    chart.move(0, 0, chartWidth, kChartHeight);
    styleStrip(strip, 0, kStripTop, stripWidth, kStripHeight);
}

}  // namespace zel
