// A libFuzzer target for the price importer: any bytes, decoded as a file
// opened from the disk is (UTF-16 after its mark, UTF-8, else Windows-1252),
// either read into records or refused, never a crash or a hang, with the
// columns found by their names and with columns and an order of day and
// month chosen as the import assistant chooses them. What reads is what a
// database takes: at least one record and at most a database's, newest
// first, one a calendar week unless it is the program's own sheet, every
// price above 0 and within the entry form's value box, no date after today.
// The reason given for a file that does not read is made for it too. Read a
// few bytes at a time, as a long file is read from the disk, the text gives
// what it gives read whole.
//
// Built and run by scripts/fuzz-reader.sh.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/TextFiles.h"
#include "trend/OpenReasons.h"
#include "trend/PriceHistory.h"

namespace {

// The Monday of a day's calendar week (day 2 of the serials is a Monday).
int mondayOf(zel::Date day) {
    const int sinceMonday = ((day.serial - 2) % 7 + 7) % 7;
    return day.serial - sinceMonday;
}

void check(const zel::PriceHistory& history, zel::Date today) {
    if (history.outcome != zel::PriceHistory::Outcome::Read) {
        if (!history.weeks.empty()) std::abort();
        return;
    }
    if (history.weeks.empty() || history.weeks.size() > static_cast<std::size_t>(zel::kMaxRecords)) std::abort();
    for (std::size_t i = 0; i < history.weeks.size(); ++i) {
        const zel::TrendRecord& week = history.weeks[i];
        if (!(week.value > 0) || week.value > zel::kLargestValue || today < week.date) std::abort();
        if (i == 0) continue;
        const zel::Date newer = history.weeks[i - 1].date;
        // Newest first; weeks of their own, where the records are thinned to weeks.
        if (newer < week.date || (!history.everyRecord && mondayOf(newer) == mondayOf(week.date))) std::abort();
    }
    if (history.skippedRows < 0 || history.leftOutWeeks < 0) std::abort();
    (void)zel::priceHistoryNotes(history);
}

zel::PriceHistory read(zel::PriceText& text, const zel::PriceChoice& choice, zel::Date today) {
    try {
        return zel::readPriceHistory(text, choice, today);
    } catch (const zel::RuntimeError&) {
        return {};  // the open flow takes it for a file of the wrong format
    }
}

zel::PriceHistory read(const std::string& text, const zel::PriceChoice& choice, zel::Date today) {
    zel::PriceTextInMemory whole(text);
    return read(whole, choice, today);
}

bool same(const zel::PriceHistory& a, const zel::PriceHistory& b) {
    if (a.outcome != b.outcome || a.columnsUnknown != b.columnsUnknown || a.datesAmbiguous != b.datesAmbiguous ||
        a.everyRecord != b.everyRecord || a.skippedRows != b.skippedRows || a.leftOutWeeks != b.leftOutWeeks ||
        a.weeks.size() != b.weeks.size())
        return false;
    for (std::size_t i = 0; i < a.weeks.size(); ++i)
        if (a.weeks[i].date.serial != b.weeks[i].date.serial || a.weeks[i].value != b.weeks[i].value) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = platform::decodeText(bytes);
    const zel::Date today = zel::makeDate(2026, 1, 5);

    const zel::PriceHistory found = read(text, {}, today);
    check(found, today);
    if (found.outcome == zel::PriceHistory::Outcome::WrongFormat) (void)zel::notAPriceHistoryReason(text, "x.csv");

    // The columns and the order chosen from the first byte, as the assistant offers them.
    const unsigned pick = size > 0 ? data[0] : 0;
    zel::PriceChoice choice;
    choice.dateColumn = static_cast<int>(pick & 7u);
    choice.priceColumn = static_cast<int>((pick >> 3) & 7u);
    if (pick & 0x40u) choice.order = (pick & 0x80u) ? zel::pricedates::Order::DayFirst : zel::pricedates::Order::MonthFirst;
    const zel::PriceHistory chosen = read(text, choice, today);
    check(chosen, today);
    // With the columns and the order both chosen nothing is left for the user to choose.
    if (choice.order && chosen.outcome == zel::PriceHistory::Outcome::NeedsChoice) std::abort();

    // In pieces of 1 to 16 bytes (from the last byte), rows and quotes cut across them.
    const std::size_t piece = 1 + (size > 0 ? data[size - 1] % 16u : 0u);
    zel::PriceTextInMemory pieces(text, piece);
    if (!same(read(pieces, {}, today), found) || !same(read(pieces, choice, today), chosen)) std::abort();
    return 0;
}
