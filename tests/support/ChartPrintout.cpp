#include "support/ChartPrintout.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/Printer.h"
#include "support/Pdf.h"

namespace zeltest {

using namespace values;

void expectChartPrintout(platform::CommandButton& print, std::vector<platform::MsgResult> answers, platform::Form& form,
                         platform::Control& chart, platform::Control& strip, platform::Control& button,
                         MessageLog& messages, const std::string& pngPath) {
    struct Seen {
        int form, chart, strip, button;
    };
    std::optional<Seen> seen;
    platform::setMessageHandler([&](const platform::MessageRecord&) {
        if (answers.empty()) {
            seen = Seen{form.height(), chart.height(), strip.top(), button.top()};
            return platform::MsgResult::OK;
        }
        const platform::MsgResult answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    print.click();
    platform::setMessageHandler([&messages](const platform::MessageRecord& m) { return messages.handle(m); });

    // Back in its own size and places before the printer reports.
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->form, 6360);
    EXPECT_EQ(seen->chart, 5895);
    EXPECT_EQ(seen->strip, 5940);
    EXPECT_EQ(seen->button, 6000);

    // The page carries the chart down to the buttons, not a grey band under it.
    const double grey = pdfPageGreyShare(platform::printer().lastDestination(), pngPath);
    ASSERT_GE(grey, 0) << "the page could not be drawn";
    EXPECT_LT(grey, 0.12);
}

}  // namespace zeltest
