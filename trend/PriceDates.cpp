// Reading the dates of a price history.
#include "trend/PriceDates.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "values/detail/FigureScan.h"
#include "values/detail/TextScan.h"

namespace zel::pricedates {

using namespace values;

using detail::isAsciiLetter;
using detail::isDigit;
using detail::lower;
using detail::trimBlanks;

namespace {

// The month of an English month name or its first three letters, or 0.
int monthOfName(std::string_view word) {
    static constexpr std::string_view kMonths[] = {"january",   "february", "march",    "april",
                                                   "may",       "june",     "july",     "august",
                                                   "september", "october",  "november", "december"};
    // A shorter word must stop here: "ma" would pass as March, and an empty word is a prefix of
    // every name, so it would pass as January.
    if (word.size() < 3) return 0;
    std::string lowered;
    for (char c : word) lowered += lower(c);
    // A word of three letters or more matches as a prefix, so "Dec" and "Decem" both give 12,
    // while a word longer than the name fails.
    for (int m = 0; m < 12; ++m)
        if (kMonths[m].substr(0, lowered.size()) == lowered || (lowered.size() == 4 && lowered == "sept" && m == 8))
            return m + 1;
    return 0;
}

// The width as written decides, not the value: "29" gives 2029, "30" gives 1930, and a width other
// than two or four gives -1.
int yearOf(int value, int digits) {
    if (digits == 4) return value;
    if (digits == 2) return value < 30 ? 2000 + value : 1900 + value;
    return -1;
}

}  // namespace

// Only splits the text into groups; whether they make a real day is left to rowDateOf.
std::optional<DateText> dateTextOf(std::string_view text) {
    // Arabic-Indic and Persian digits are read as the digits they stand for.
    if (std::any_of(text.begin(), text.end(), [](char c) { return c == '\xD9' || c == '\xDB'; })) {
        std::string ascii;
        for (std::size_t i = 0; i < text.size();) {
            const detail::DigitAt d = detail::digitAt(text, i);
            ascii += d.size > 0 ? d.digit : text[i];
            i += d.size > 0 ? d.size : 1;
        }
        // Reading again only when a digit was replaced ends the recursion: these bytes also begin
        // letters, which are copied unchanged.
        if (ascii != text) return dateTextOf(ascii);
    }
    text = trimBlanks(text);
    DateText date;
    // Eight digits together are the year, the month and the day: 20251219.
    const std::size_t digits = std::find_if_not(text.begin(), text.end(), isDigit) - text.begin();
    // A longer run of digits falls through to the groups below, which refuse it.
    if (digits == 8 && (digits == text.size() || text[digits] == ' ' || text[digits] == 'T')) {
        for (int k = 0; k < 3; ++k) {
            // The groups start at 0, 4 and 6, so 20251219 gives 2025, 12 and 19.
            const std::size_t at = k == 0 ? 0 : 2 + 2 * static_cast<std::size_t>(k);
            const std::size_t width = k == 0 ? 4 : 2;
            std::from_chars(text.data() + at, text.data() + at + width, date.value[k]);
            date.digits[k] = static_cast<int>(width);
        }
        return date;
    }
    std::size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            const std::size_t start = i;
            while (i < text.size() && !isDigit(text[i]) && !isAsciiLetter(text[i])) ++i;
            // Groups must stand apart: "19Dec2025" is refused, while the comma and blank in "Dec
            // 19, 2025" pass as one gap.
            if (i == start) return std::nullopt;
            if (k == 1) date.separator = text[start];
        }
        const std::size_t start = i;
        if (i < text.size() && isDigit(text[i])) {
            while (i < text.size() && isDigit(text[i])) ++i;
            if (i - start > 4) return std::nullopt;
            int v = 0;
            std::from_chars(text.data() + start, text.data() + i, v);
            date.value[k] = v;
            date.digits[k] = static_cast<int>(i - start);
        } else {
            while (i < text.size() && isAsciiLetter(text[i])) ++i;
            // The word is empty when the text ends here or a sign stands in front of the first
            // group; it then gives month 0 and is refused.
            const int month = monthOfName(text.substr(start, i - start));
            if (month == 0 || date.nameAt >= 0) return std::nullopt;
            date.nameAt = k;
            date.value[k] = month;
        }
    }
    // A time of day may follow after a blank or a "T".
    if (i < text.size() && text[i] != ' ' && text[i] != 'T') return std::nullopt;
    return date;
}

// When neither `fixed` nor a flag is set, no reading gives a real day, and readPriceHistory skips
// the row.
RowDate rowDateOf(const DateText& d) {
    RowDate row;
    const auto make = [](int y, int m, int day) -> std::optional<Date> {
        if (!isRealDay(y, m, day)) return std::nullopt;
        return makeDate(y, m, day);
    };
    if (d.nameAt < 0 && d.digits[0] == 4) {
        row.fixed = make(d.value[0], d.value[1], d.value[2]);
        return row;
    }
    if (d.nameAt >= 0) {
        // "Dec 19, 2025", "19-Dec-2025", "2025-Dec-19".
        if (d.nameAt == 0) row.fixed = make(yearOf(d.value[2], d.digits[2]), d.value[0], d.value[1]);
        // A name in the third group leaves `fixed` empty.
        if (d.nameAt == 1) {
            if (d.digits[0] == 4)
                row.fixed = make(d.value[0], d.value[1], d.value[2]);
            else
                row.fixed = make(yearOf(d.value[2], d.digits[2]), d.value[1], d.value[0]);
        }
        return row;
    }
    if (d.digits[0] > 2 || d.digits[1] > 2) return row;
    const int year = yearOf(d.value[2], d.digits[2]);
    row.dayFirst = isRealDay(year, d.value[1], d.value[0]);
    row.monthFirst = isRealDay(year, d.value[0], d.value[1]);
    // 05/05/2025 is a real day in both orders but the same one, so readPriceHistory does not count
    // it as open.
    row.same = d.value[0] == d.value[1];
    return row;
}

// Checks nothing itself: the caller must first see the flag of this order set in rowDateOf's
// result.
Date dateInOrder(const DateText& d, Order order) {
    const int year = yearOf(d.value[2], d.digits[2]);
    return order == Order::DayFirst ? makeDate(year, d.value[1], d.value[0]) : makeDate(year, d.value[0], d.value[1]);
}

std::optional<std::pair<Order, char>> localeOrder() {
    const std::string pattern = shortDatePattern();
    std::string fields;
    char separator = 0;
    for (char c : pattern) {
        if (c == 'd' || c == 'M' || c == 'y') {
            // A repeated letter counts once, so "dd.MM.yyyy" gives "dMy" with '.', and "M/d/yyyy"
            // gives "Mdy" with '/'.
            if (fields.find(c) == std::string::npos) fields += c;
        } else if (separator == 0 && !fields.empty()) {
            separator = c;
        }
    }
    if (fields == "dMy") return std::pair{Order::DayFirst, separator};
    if (fields == "Mdy") return std::pair{Order::MonthFirst, separator};
    return std::nullopt;
}

}  // namespace zel::pricedates
