// What a user gets from a chart form's "To &Printer", checked the same way for
// the calculators' chart and the trend chart.
#pragma once

#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/Services.h"
#include "support/Fixture.h"

namespace zeltest {

using namespace values;

// Clicks the printer button and answers the questions in turn (the last
// message, the printer's report, is answered OK). When the printer reports,
// the form, its chart, the strip of buttons and a button on it must be back in
// their own sizes and places (form 6360 twips high, chart 5895, strip at 5940,
// button at 6000), and the printed page must carry the chart down to the
// buttons, not a grey band under it. The page is drawn into pngPath.
void expectChartPrintout(platform::CommandButton& print, std::vector<platform::MsgResult> answers, platform::Form& form,
                         platform::Control& chart, platform::Control& strip, platform::Control& button,
                         MessageLog& messages, const std::string& pngPath);

}  // namespace zeltest
