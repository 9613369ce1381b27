#include "trend/PriceHistory.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/Fields.h"
#include "values/detail/TextScan.h"
#include "trend/Database.h"
#include "trend/PriceDates.h"
#include "trend/PriceTable.h"
#include "trend/PriceText.h"

namespace zel {

using namespace values;

using detail::trimBlanks;
using pricedates::dateInOrder;
using pricedates::DateText;
using pricedates::dateTextOf;
using pricedates::Order;
using pricedates::RowDate;
using pricedates::rowDateOf;
using namespace pricetable;

namespace {

// The prices kept as the rows come: the last of each calendar week, or every
// record of the program's own sheet (the newest kMaxRecords, so that a long
// file never takes more memory than a few databases).
class Prices {
public:
    explicit Prices(bool everyRecord) : everyRecord_(everyRecord) {}

    void add(const TrendRecord& price) {
        if (!everyRecord_) {
            // Of two prices of one day the later one in the file counts.
            auto [at, added] = weeks_.try_emplace(weekOf(price.date), price);
            if (!added && !(price.date < at->second.date)) at->second = price;
            return;
        }
        records_.push_back(price);
        if (records_.size() >= 2 * static_cast<std::size_t>(kMaxRecords)) keepNewest();
    }

    // Newest first; the oldest beyond what a database holds are counted in leftOut.
    std::vector<TrendRecord> take(int& leftOut) {
        if (!everyRecord_) {
            for (const auto& week : weeks_) records_.push_back(week.second);
            std::reverse(records_.begin(), records_.end());
        }
        keepNewest();
        leftOut = leftOut_;
        return std::move(records_);
    }

private:
    void keepNewest() {
        // Records of one day keep the order of the file.
        std::stable_sort(records_.begin(), records_.end(),
                         [](const TrendRecord& a, const TrendRecord& b) { return b.date < a.date; });
        if (records_.size() > static_cast<std::size_t>(kMaxRecords)) {
            leftOut_ += static_cast<int>(records_.size()) - kMaxRecords;
            records_.resize(kMaxRecords);
        }
    }

    bool everyRecord_;
    std::map<int, TrendRecord> weeks_;  // by the Monday of the week
    std::vector<TrendRecord> records_;
    int leftOut_ = 0;
};

// The rows of the table that are not blank, from where they begin to the end
// of the text, read a piece at a time: `use` gets the fields of each. A row
// that runs on to the end of a piece is read again once the next piece is
// there, so it reads as in the whole text.
template <class Use>
void eachRow(PriceText& text, const PriceTable& table, Use use) {
    text.rewind();
    std::string buffer;
    std::size_t before = table.rowsAt;  // the text in front of the rows, still to pass over
    std::vector<std::string_view> fields;
    for (bool ended = false; !ended;) {
        ended = !text.more(buffer);
        const std::size_t passed = std::min(before, buffer.size());
        before -= passed;
        std::size_t done = passed;
        FieldReader reader(std::string_view(buffer).substr(passed), FieldSyntax{table.separator, false});
        while (!reader.atEnd()) {
            rowOf(reader, fields);
            if (reader.atEnd() && !ended) break;
            done = passed + reader.position();
            if (!blankRow(fields)) use(fields);
        }
        buffer.erase(0, done);
    }
}

}  // namespace

PriceHistory readPriceHistory(std::string_view text, const PriceChoice& choice, std::optional<Date> today) {
    PriceTextInMemory whole(text);
    return readPriceHistory(whole, choice, today);
}

PriceHistory readPriceHistory(PriceText& text, const PriceChoice& choice, std::optional<Date> today) {
    PriceHistory history;
    const PriceTable table = priceTableOf(priceTextStart(text));
    if (!table.found) return history;
    const bool chosen = choice.dateColumn >= 0 && choice.priceColumn >= 0;
    if (!chosen && !table.named) {
        history.outcome = PriceHistory::Outcome::NeedsChoice;
        history.columnsUnknown = true;
        return history;
    }
    const int dateColumn = chosen ? choice.dateColumn : table.dateColumn;
    const int priceColumn = chosen ? choice.priceColumn : table.priceColumn;
    if (dateColumn == priceColumn) return history;
    const auto needed = static_cast<std::size_t>(std::max(dateColumn, priceColumn));
    const Date lastDay = today ? *today : values::today();

    // The rows are read twice: first for what the whole file says of the
    // order of day and month and of the decimal mark, then for the prices.
    // Nothing of a row is kept but its price.
    const auto eachPrice = [&](auto use) {
        eachRow(text, table, [&](const std::vector<std::string_view>& fields) {
            if (fields.size() <= needed)
                use(std::string_view(), std::string_view(), false);
            else
                use(fields[static_cast<std::size_t>(dateColumn)], fields[static_cast<std::size_t>(priceColumn)], true);
        });
    };

    int needDayFirst = 0, needMonthFirst = 0, either = 0, votes = 0;
    bool commaSeen = false;
    eachPrice([&](std::string_view date, std::string_view price, bool complete) {
        if (!complete) return;
        votes += decimalMarkVote(trimBlanks(price));
        commaSeen = commaSeen || price.find(',') != std::string_view::npos;
        const std::optional<DateText> d = dateTextOf(date);
        if (!d) return;
        const RowDate row = rowDateOf(*d);
        if (row.fixed) return;
        if (row.dayFirst && row.monthFirst)
            either += row.same ? 0 : 1;
        else if (row.dayFirst)
            ++needDayFirst;
        else if (row.monthFirst)
            ++needMonthFirst;
    });
    // Day first or month first, where the values leave no doubt; the user's
    // choice where they leave it open or contradict each other, never a guess.
    Order order = needMonthFirst > 0 ? Order::MonthFirst : Order::DayFirst;
    const bool shown = (needDayFirst > 0) != (needMonthFirst > 0);
    if (!shown && (either > 0 || needDayFirst > 0)) {
        if (!choice.order) {
            history.outcome = PriceHistory::Outcome::NeedsChoice;
            history.datesAmbiguous = true;
            return history;
        }
        order = *choice.order;
    }

    const char mark = decimalMarkOf(table.separator, votes, commaSeen);
    Prices prices(table.ownSheet);
    bool any = false;
    eachPrice([&](std::string_view dateText, std::string_view priceText, bool complete) {
        std::optional<double> value;
        std::optional<Date> date;
        if (complete) {
            value = priceOf(priceText, mark);
            if (const std::optional<DateText> d = dateTextOf(dateText)) {
                const RowDate row = rowDateOf(*d);
                if (row.fixed)
                    date = row.fixed;
                else if (order == Order::DayFirst ? row.dayFirst : row.monthFirst)
                    date = dateInOrder(*d, order);
            }
        }
        if (!value || !date || *value > kLargestValue || lastDay < *date) {
            ++history.skippedRows;
            return;
        }
        prices.add({*date, *value});
        any = true;
    });
    if (!any) return history;
    history.everyRecord = table.ownSheet;
    history.weeks = prices.take(history.leftOutWeeks);
    history.outcome = PriceHistory::Outcome::Read;
    return history;
}

std::string priceHistoryNotes(const PriceHistory& history) {
    std::string notes;
    const std::string unit = history.everyRecord ? "record" : "week";
    if (history.leftOutWeeks > 0)
        notes += (history.leftOutWeeks == 1
                      ? "The oldest " + unit + " of the file was"
                      : "The oldest " + std::to_string(history.leftOutWeeks) + " " + unit + "s of the file were") +
                 " left out: a database holds " + std::to_string(kMaxRecords) + " " + unit + "s.";
    if (history.skippedRows > 0) {
        if (!notes.empty()) notes += "\n\n";
        notes += std::to_string(history.skippedRows) + (history.skippedRows == 1 ? " row was" : " rows were") +
                 " skipped: a date or price that does not read, a price that is not above 0 or more than "
                                 "9999999999999, or a date after today.";
    }
    return notes;
}

}  // namespace zel
