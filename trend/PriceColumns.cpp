/*
 * Shows the first rows of a price history and lets the user choose the date column, the price
 * column and the order of day and month. Load reads the file named in state.DialogFileName, fills
 * the grid and both lists and picks a first choice. The answer travels through three variables of
 * the shared state, which bring a kept answer in and take the user's choice out. They count
 * columns from 1, with 0 for none, while the table and the lists count from 0.
 */
#include "trend/PriceColumns.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "shell/FormNames.h"
#include "shell/FormStyle.h"
#include "trend/Messages.h"
#include "trend/PriceDates.h"
#include "trend/PriceHistory.h"
#include "trend/TrendFile.h"

namespace zel {

using namespace values;

namespace {

// Used both for how much text priceTextStart takes and for how many rows are shown, so the two
// stay in step.
constexpr int kShownRows = 6;

// The number keeps two columns with the same title apart: "2: Close" and "3: Close" are different
// items, and columnOf can tell which was chosen.
std::string itemOf(int column, const std::string& title) {
    return std::to_string(column + 1) + ": " + title;
}

}  // namespace

PriceColumns::PriceColumns(App& app)
    : FormModule(app, forms::PriceColumns, kLabelFont),
      Label1(form_.addLabel("Label1")),
      Grid1(form_.addGrid("Grid1")),
      Label2(form_.addLabel("Label2")),
      Label3(form_.addLabel("Label3")),
      DateColumn(form_.addComboBox("DateColumn")),
      PriceColumn(form_.addComboBox("PriceColumn")),
      DateOrder(form_.addFrame("DateOrder")),
      DayFirst(form_.addOptionButton("DayFirst", &DateOrder)),
      MonthFirst(form_.addOptionButton("MonthFirst", &DateOrder)),
      Label4(form_.addLabel("Label4")),
      NoAccept(form_.addCommandButton("NoAccept")),
      Accept(form_.addCommandButton("Accept")) {
    form_.setCaption("Columns of the Price History");
    form_.move(1140, 900, 7200, 4860);
    form_.setBackColor(platform::kGrey);

    styleLabel(Label1, "", 120, 90, 6960, 510);
    Grid1.move(120, 690, 6960, 1710);
    Grid1.setAccessibleName("First rows of the file");
    // Their access keys are letters no other control of the form uses.
    styleLabel(Label2, "Da&te column", 120, 2520, 1680, 330);
    Label2.setBuddy(DateColumn);
    DateColumn.move(1860, 2520, 1950, 330);
    DateColumn.setBackColor(platform::kYellow);
    styleLabel(Label3, "&Price column", 120, 2940, 1680, 330);
    Label3.setBuddy(PriceColumn);
    PriceColumn.move(1860, 2940, 1950, 330);
    PriceColumn.setBackColor(platform::kYellow);
    DateOrder.setCaption("Order of day and month");
    DateOrder.move(3960, 2430, 3120, 1110);
    DateOrder.setBackColor(platform::kGrey);
    DayFirst.setCaption("&Day first (31.12.2025)");
    // Placed within the DateOrder frame, counted from its corner; both buttons belong to it, which
    // makes them one group.
    DayFirst.move(120, 300, 2880, 330);
    DayFirst.setBackColor(platform::kGrey);
    MonthFirst.setCaption("&Month first (12/31/2025)");
    MonthFirst.move(120, 660, 2880, 330);
    MonthFirst.setBackColor(platform::kGrey);
    styleStrip(Label4, 0, 4080, 7200, 780);
    styleButton(NoAccept, "&Cancel", 3960, 4230, 1350, 420);
    styleButton(Accept, "&OK", 5550, 4230, 1350, 420);
    // The keyboard goes through the controls in this order, with OK ahead of Cancel although
    // Cancel stands to its left.
    form_.setTabOrder({&Grid1, &DateColumn, &PriceColumn, &DayFirst, &MonthFirst, &Accept, &NoAccept});

    Accept.onClick = [this] {
        const int date = columnOf(DateColumn), price = columnOf(PriceColumn);
        // columnOf gives -1 for a box whose text is no item of its list. The form stays open after
        // the message, with the state unchanged.
        if (date < 0 || price < 0 || date == price) {
            platform::msgBox(&form_, "Choose the column of the dates and the column of the prices from their lists: two "
                             "different columns.",
                             platform::MsgButtons::OK, kPriceHistoryTitle);
            return;
        }
        // Back to counting from 1: the first column, 0 in the list, is stored as 1, so that 0 can
        // mean no choice.
        state.PriceDateColumn = static_cast<std::int16_t>(date + 1);
        state.PriceValueColumn = static_cast<std::int16_t>(price + 1);
        state.PriceDateOrder = MonthFirst.value() ? 2 : 1;
        // Written with this-> because a plain app would name the constructor's parameter, which
        // the lambda does not capture.
        this->app.unload(forms::PriceColumns);
    };
    // Three zeros tell the caller that nothing was chosen. The exit and Escape buttons set below
    // lead here too.
    NoAccept.onClick = [this] {
        state.PriceDateColumn = 0;
        state.PriceValueColumn = 0;
        state.PriceDateOrder = 0;
        this->app.unload(forms::PriceColumns);
    };
    form_.setExitButton(&NoAccept);
    form_.setEscapeButton(&NoAccept);
}

void PriceColumns::Load() {
    // The answer kept for files of this layout comes in the same variables the choice leaves in.
    const int keptDate = state.PriceDateColumn, keptPrice = state.PriceValueColumn, keptOrder = state.PriceDateOrder;
    // Cleared once the kept answer has been copied, so that only OK puts a choice back into them.
    state.PriceDateColumn = 0;
    state.PriceValueColumn = 0;
    state.PriceDateOrder = 0;
    // Declared outside the try, so a file that can't be opened or read leaves them as they are by
    // then. The form still shows, and with no items in the lists OK refuses to go on.
    PriceTable table;
    std::vector<std::vector<std::string>> rows;
    PriceHistory history;
    {
        // The block ends the hourglass as soon as reading is done, before the form is filled.
        platform::HourglassPointer hourglass;
        try {
            if (PriceFile file(state.DialogFileName); file.opened()) {
                // The table and the rows come from the start of the file alone. readPriceHistory
                // is given the file itself, and its flags choose the text of Label1 below.
                const std::string start = priceTextStart(file, kShownRows);
                table = priceTableOf(start);
                rows = firstRowsOf(start, table, kShownRows);
                history = readPriceHistory(file);
            }
        } catch (const RuntimeError&) {
        } catch (const std::bad_alloc&) {
        }
    }
    const bool kept = keptDate > 0 && keptPrice > 0;
    // The first case that fits wins: a kept answer, then ambiguous dates, then unknown column
    // names, then the general request.
    Label1.setCaption(kept ? " The columns kept for files of this layout are chosen below. Check them, or choose "
                             "the columns of the dates and the prices and the order of day and month."
                      : history.datesAmbiguous
                          ? " The dates of this file can be read day first or month first. Choose the order, and "
                            "the columns of the dates and the prices."
                      : history.columnsUnknown
                          ? " The program does not know the names of the columns of this file. Choose the column "
                            "of the dates and the column of the prices."
                          : " Choose the column of the dates and the column of the prices, and the order of day "
                            "and month.");

    // At least 1, since the width below is divided by it and the grid keeps a column even without
    // titles.
    const int cols = std::max<int>(1, static_cast<int>(table.titles.size()));
    Grid1.setCols(cols);
    // One row more than the data, for the titles in row 0.
    Grid1.setRows(static_cast<int>(rows.size()) + 1);
    for (int c = 0; c < static_cast<int>(table.titles.size()); ++c) {
        // Five columns get 6600 / 5 = 1320 each; ten would get 660, so they are held at 900 and
        // run wider than the grid.
        Grid1.setColWidth(c, std::max(900, 6600 / cols));
        Grid1.setCell(0, c, table.titles[static_cast<std::size_t>(c)]);
        // A row shorter than the titles leaves its last cells empty.
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (static_cast<std::size_t>(c) < rows[r].size())
                Grid1.setCell(static_cast<int>(r) + 1, c, rows[r][static_cast<std::size_t>(c)]);
    }
    for (int c = 0; c < static_cast<int>(table.titles.size()); ++c) {
        const std::string item = itemOf(c, table.titles[static_cast<std::size_t>(c)]);
        DateColumn.addItem(item);
        PriceColumn.addItem(item);
    }
    // A kept column beyond the table's last gives way to the one the table found itself.
    const int dateColumn = kept && keptDate <= cols ? keptDate - 1 : table.dateColumn;
    const int priceColumn = kept && keptPrice <= cols ? keptPrice - 1 : table.priceColumn;
    // Still needed after the test above: with no titles cols is 1, so a kept column 1 gives index
    // 0, which titles does not have.
    if (dateColumn >= 0 && dateColumn < static_cast<int>(table.titles.size()))
        DateColumn.setText(itemOf(dateColumn, table.titles[static_cast<std::size_t>(dateColumn)]));
    if (priceColumn >= 0 && priceColumn < static_cast<int>(table.titles.size()))
        PriceColumn.setText(itemOf(priceColumn, table.titles[static_cast<std::size_t>(priceColumn)]));
    // The order kept, else the locale's to start with, for the user to confirm or change.
    const auto local = pricedates::localeOrder();
    // A kept order of 2 means month first, as Accept stores it. Without a kept order or one from
    // the locale, day first is set.
    const bool monthFirst = keptOrder != 0 ? keptOrder == 2 : local && local->first == pricedates::Order::MonthFirst;
    MonthFirst.setValue(monthFirst);
    DayFirst.setValue(!monthFirst);
}

// Finds the item by its exact text, so text that matches no item gives -1, as does an empty list.
int PriceColumns::columnOf(const platform::ComboBox& box) {
    const std::string text = box.text();
    for (int i = 0; i < box.listCount(); ++i)
        if (box.list(i) == text) return i;
    return -1;
}

}  // namespace zel
