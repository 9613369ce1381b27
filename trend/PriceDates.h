// The dates of a price history as they stand in its rows: ISO, a month name,
// or day and month in an order the rows or the locale decide.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "values/Dates.h"

namespace zel::pricedates {

using namespace values;

// A date as three groups: numbers, or one month name among them.
struct DateText {
    std::array<int, 3> value{};
    std::array<int, 3> digits{};  // of each number; 0 for the month name
    int nameAt = -1;              // the group that is a month name
    char separator = 0;           // the first character between the first two groups
};

// The groups of a date, or nothing when the text is no date.
std::optional<DateText> dateTextOf(std::string_view text);

enum class Order { DayFirst, MonthFirst };

// The day of a date whose order of day and month its own groups show (ISO,
// or a month name), or nothing when only an order decides it.
struct RowDate {
    std::optional<Date> fixed;
    bool dayFirst = false, monthFirst = false;  // which orders give a real day
    bool same = false;                          // both give the same day (day and month alike)
};

RowDate rowDateOf(const DateText& d);

// The day of a date of two-digit groups read in the order given.
Date dateInOrder(const DateText& d, Order order);

// The order of day and month in the locale's short form, with the character
// between its fields; nothing when the year comes first.
std::optional<std::pair<Order, char>> localeOrder();

}  // namespace zel::pricedates
