// The look that the forms share: bordered labels in the small bold font,
// command buttons in the large bold font, the empty strip behind a row of
// buttons, and the chart forms' frame.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/Chart.h"
#include "platform/Forms.h"

namespace zel {

inline const platform::FontSpec kLabelFont{"MS Sans Serif", 8.25, true};
inline const platform::FontSpec kButtonFont{"MS Sans Serif", 9.75, true};

// A bordered label in the small bold font, left-aligned unless told otherwise.
void styleLabel(platform::Label& label, const std::string& caption, int left, int top, int width, int height,
                platform::Color color = platform::kCyan);
void styleButton(platform::CommandButton& button, const std::string& caption, int left, int top, int width, int height);
// The empty bordered strip behind the buttons.
void styleStrip(platform::Label& strip, int left, int top, int width, int height);

// A command button as a form's table places it.
struct ButtonPlace {
    platform::CommandButton& button;
    const char* caption;
    int left, top, width, height;
};
// Each button of the table, captioned and placed in the large bold font.
void placeButtons(std::initializer_list<ButtonPlace> places);

// A chart form: its caption, the main forms' place on grey, the chart filling
// the form down to the strip of buttons along its foot.
void setUpChartForm(platform::Form& form, const std::string& caption, platform::Chart& chart, int chartWidth,
                    platform::Label& strip, int stripWidth);

}  // namespace zel
