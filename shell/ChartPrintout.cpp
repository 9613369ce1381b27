/*
 * Prints a chart form as an image, after asking whether to print and whether in colour.
 * printChartForm records the colour answer, has the caller redraw, then stretches the form through
 * a TallerForm that lives only while the image is taken. The TallerForm constructor notes each
 * place before it moves anything, and its destructor puts them back, also when printing throws.
 */
#include "shell/ChartPrintout.h"

#include <cmath>

#include "platform/Printer.h"
#include "platform/Services.h"
#include "shell/ReportHelpers.h"

namespace zel {

TallerForm::TallerForm(platform::Form& form, platform::Control& chart, const std::vector<platform::Control*>& foot,
                       int height)
    : form_(form), left_(form.left()), top_(form.top()), width_(form.width()), height_(form.height()) {
    // A form 6000 high asked to be 8000 grows by 2000: a chart 4000 high becomes 6000, and a
    // button at 5000 moves to 7000.
    const int grow = height - height_;
    places_.push_back({&chart, chart.left(), chart.top(), chart.width(), chart.height()});
    for (platform::Control* control : foot)
        places_.push_back({control, control->left(), control->top(), control->width(), control->height()});
    form_.move(left_, top_, width_, height);
    chart.move(chart.left(), chart.top(), chart.width(), chart.height() + grow);
    for (platform::Control* control : foot)
        control->move(control->left(), control->top() + grow, control->width(), control->height());
}

TallerForm::~TallerForm() {
    for (const Place& p : places_) p.control->move(p.left, p.top, p.width, p.height);
    form_.move(left_, top_, width_, height_);
}

void printChartForm(platform::Form& form, platform::Control& chart, const std::vector<platform::Control*>& foot,
                    std::int16_t& colourPrint, const std::function<void()>& redraw) {
    using platform::MsgButtons;
    using platform::MsgResult;
    if (!ContinueWithPrintout()) return;
    // Escape prints in black, the printout asked for and nothing more.
    colourPrint =
        platform::msgBox("Print in Color.", MsgButtons::YesNo, "Printer", MsgResult::No) == MsgResult::Yes ? 1 : 0;
    redraw();

    platform::HourglassPointer hourglass;
    {
        const int tall = static_cast<int>(std::lround(kPrintoutScreenShare * platform::screenHeightTwips()));
        // The inner block bounds its life: the destructor runs before endDoc, while the hourglass
        // outlasts both.
        const TallerForm taller(form, chart, foot, tall);
        platform::printer().printForm(form);
    }
    // The image is taken: the form is back in its own size before the printer reports.
    platform::printer().endDoc();
}

}  // namespace zel
