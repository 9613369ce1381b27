// The import assistant of a price history, shown modally when the file leaves
// open which columns hold the dates and the prices, or in which order its
// dates write day and month, when the columns kept for its layout no longer
// read, or when the user asks for it: it shows the first rows and lets the
// user choose. Columns and an order in PriceDateColumn, PriceValueColumn and
// PriceDateOrder as it loads are chosen to start with (an answer kept for the
// layout). OK leaves the choice there; Cancel, Escape and the close box leave
// 0 in the columns. The file is the one chosen in the open dialog
// (DialogFileName).
#pragma once

#include "platform/Forms.h"
#include "platform/Grid.h"
#include "shell/App.h"

namespace zel {

using namespace values;

class PriceColumns : public FormModule {
public:
    explicit PriceColumns(App& app);
    std::string helpSection() const override { return "database"; }
    void Load() override;
    platform::Control* initialFocus() override { return &Accept; }

    platform::Label& Label1;  // what the file leaves open
    platform::Grid& Grid1;    // the first rows of the file
    platform::Label &Label2, &Label3;
    platform::ComboBox &DateColumn, &PriceColumn;
    platform::Frame& DateOrder;
    platform::OptionButton &DayFirst, &MonthFirst;
    platform::Label& Label4;  // the strip behind the buttons
    platform::CommandButton &NoAccept, &Accept;

private:
    // The column a box names (from 0), or -1 when its text is none of its list.
    static int columnOf(const platform::ComboBox& box);
};

}  // namespace zel
