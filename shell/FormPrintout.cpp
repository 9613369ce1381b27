/*
 * Prints a form's image in a temporary paper look. PaperForm records the screen's sizes, places
 * and colours, applies the look, and puts everything back in its destructor. printFormImage keeps
 * that guard in an inner block, so the document is ended only after the form is restored.
 * printChartForm asks its two questions, redraws the chart and then hands over a look for it.
 */
#include "shell/FormPrintout.h"

#include <cmath>

#include "platform/Printer.h"
#include "platform/Services.h"
#include "shell/ReportHelpers.h"

namespace zel {

using namespace values;

PaperForm::PaperForm(platform::Form& form, const PaperLook& look)
    : form_(form), left_(form.left()), top_(form.top()), width_(form.width()), height_(form.height()) {
    const int height = static_cast<int>(std::lround(look.screenShare * platform::screenHeightTwips()));
    // The one difference that stretches the chart and lowers the foot: on a screen 10000 twips
    // high, a share of 0.88 gives 8800, so a form of 7000 grows by 1800. It is negative when the
    // form is already taller.
    const int grow = height - height_;
    auto keepPlace = [this](platform::Control* c) {
        places_.push_back({c, c->left(), c->top(), c->width(), c->height()});
    };
    // Everything is recorded before the first change below, or the destructor would restore paper
    // values.
    if (look.grows) keepPlace(look.grows);
    for (platform::Control* control : look.foot) keepPlace(control);
    for (platform::Control* control : look.recoloured) colours_.push_back({control, control->backColor()});
    if (look.background) background_ = form.backColor();

    form_.move(left_, top_, width_, height);
    if (look.background) form_.setBackColor(*look.background);
    if (platform::Control* c = look.grows) c->move(c->left(), c->top(), c->width(), c->height() + grow);
    for (platform::Control* c : look.foot) c->move(c->left(), c->top() + grow, c->width(), c->height());
    for (platform::Control* c : look.recoloured) c->setBackColor(look.colour);
}

PaperForm::~PaperForm() {
    for (const Colour& c : colours_) c.control->setBackColor(c.colour);
    for (const Place& p : places_) p.control->move(p.left, p.top, p.width, p.height);
    if (background_) form_.setBackColor(*background_);
    form_.move(left_, top_, width_, height_);
}

void printFormImage(platform::Form& form, const PaperLook& look) {
    platform::HourglassPointer hourglass;
    {
        const PaperForm paper(form, look);
        platform::printer().setTitle(look.title);
        platform::printer().printForm(form);
    }
    // The image is taken: the form is back as it was before the printer reports.
    platform::printer().endDoc();
}

void printChartForm(platform::Form& form, platform::Chart& chart, const std::vector<platform::Control*>& foot,
                    std::int16_t& colourPrint, const std::function<void()>& redraw) {
    using platform::MsgButtons;
    using platform::MsgResult;
    if (!confirmPrintout(&form)) return;
    // Escape prints in black, the printout asked for and nothing more.
    const MsgResult colour = platform::msgBox(&form, "Print in Color.", MsgButtons::YesNo, "Printer", MsgResult::No);
    colourPrint = colour == MsgResult::Yes ? 1 : 0;
    // The redraw must come after colourPrint is set and before the image is taken.
    redraw();
    printFormImage(form,
                   {.screenShare = kChartPrintoutShare, .grows = &chart, .foot = foot, .title = chart.shown().title});
}

}  // namespace zel
