// The printout of a chart form, the same for the calculators' charts and the
// trend chart: two questions titled "Printer", the chart redrawn in the
// colours asked, and the form's image taken at a printout's height, with the
// chart grown to fill it and the strip of buttons at its foot.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Forms.h"

namespace zel {

// The form's height on paper, as a share of the screen's height.
inline constexpr double kPrintoutScreenShare = 0.88;

// The form at a printout's height while its image is taken: the chart grows
// by what the form grows, the controls at the foot (the strip of buttons and
// the buttons on it) move down as far. Form and controls are back in their
// own sizes and places on every path.
class TallerForm {
public:
    TallerForm(platform::Form& form, platform::Control& chart, const std::vector<platform::Control*>& foot, int height);
    ~TallerForm();
    TallerForm(const TallerForm&) = delete;
    TallerForm& operator=(const TallerForm&) = delete;

private:
    struct Place {
        platform::Control* control = nullptr;
        int left = 0, top = 0, width = 0, height = 0;
    };
    platform::Form& form_;
    int left_, top_, width_, height_;
    std::vector<Place> places_;
};

// "Continue with Printout." and, on Yes, "Print in Color.": colourPrint
// becomes 1 or 0 and redraw draws the chart with it; then, under the
// hourglass, the form's image is printed at a printout's height and the
// document ended once the form is back in its own size, so that whatever the
// printer reports stands over the form as it was. A No to the first question
// prints nothing and leaves colourPrint as it was.
void printChartForm(platform::Form& form, platform::Control& chart, const std::vector<platform::Control*>& foot,
                    std::int16_t& colourPrint, const std::function<void()>& redraw);

}  // namespace zel
