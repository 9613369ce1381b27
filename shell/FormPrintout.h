// The printout of a form's image, the same for the calculators' chart, the
// trend chart and the averages sheet: the form dressed for paper (taller, and
// in the colours paper wants), its image printed, and the form back as it was
// before the printer reports, so that whatever the printer says stands over
// the form the user knows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Chart.h"
#include "platform/Forms.h"

namespace zel {

// The form's height on paper, as a share of the screen's height: the chart
// forms, and the averages sheet.
inline constexpr double kChartPrintoutShare = 0.88;
inline constexpr double kSheetPrintoutShare = 0.83;

// How a form looks on paper.
struct PaperLook {
    double screenShare = 0;  // the form's height, as a share of the screen's height
    // Grows by what the form grows (a chart filling the form above its buttons).
    platform::Control* grows = nullptr;
    // Move down by as much (the strip of buttons at the form's foot and the buttons on it).
    std::vector<platform::Control*> foot = {};
    // The form's background on paper; nothing keeps the screen's.
    std::optional<platform::Color> background = {};
    // Controls that take `colour` on paper.
    std::vector<platform::Control*> recoloured = {};
    platform::Color colour = {};
    // The printout's title, which names its PDF; the form's caption when empty.
    std::string title = {};
};

// The form in its paper look for the guard's lifetime. Form and controls are
// back in their own sizes, places and colours on every path out, errors
// included.
class PaperForm {
public:
    PaperForm(platform::Form& form, const PaperLook& look);
    ~PaperForm();
    PaperForm(const PaperForm&) = delete;
    PaperForm& operator=(const PaperForm&) = delete;

private:
    struct Place {
        platform::Control* control = nullptr;
        int left = 0, top = 0, width = 0, height = 0;
    };
    struct Colour {
        platform::Control* control = nullptr;
        platform::Color colour;
    };
    platform::Form& form_;
    int left_, top_, width_, height_;
    std::optional<platform::Color> background_;  // the screen's, when paper has its own
    std::vector<Place> places_;
    std::vector<Colour> colours_;
};

// Under the hourglass: the form's image printed in its paper look, then the
// document ended once the form is back as it was.
void printFormImage(platform::Form& form, const PaperLook& look);

// A chart form's printout: "Continue with Printout." and, on Yes, "Print in
// Color.": colourPrint becomes 1 or 0 and redraw draws the chart with it;
// then the form's image at the chart forms' height, the chart grown to fill
// it and the foot moved down, titled by the chart's title. A No to the first
// question prints nothing and leaves colourPrint as it was.
void printChartForm(platform::Form& form, platform::Chart& chart, const std::vector<platform::Control*>& foot,
                    std::int16_t& colourPrint, const std::function<void()>& redraw);

}  // namespace zel
