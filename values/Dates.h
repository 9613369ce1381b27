// Dates: calendar days counted from 30 December 1899, read and written in
// the system's short date form or by a picture.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "values/RuntimeError.h"

namespace values {

// A calendar day: days since 30 December 1899 (day 1 is 31 December 1899).
struct Date {
    std::int32_t serial = 0;
    friend auto operator<=>(Date, Date) = default;
    friend bool operator==(Date, Date) = default;
};

// Whether the three make a day of the calendar from 1 January 100 to 31 December 9999.
bool isRealDay(int year, int month, int day);
Date makeDate(int year, int month, int day);  // Overflow when not a real day
void splitDate(Date date, int& year, int& month, int& day);
// The days run from 1 January 100 to 31 December 9999.
bool isDateSerial(double serial);    // the whole day of serial is one of them
Date dateFromSerial(double serial);  // the day that serial falls on; Overflow outside them
// Today, from the system's clock (the installed value services).
Date today();

// The short date form: the locale's numeric short date with a four-digit
// year ("M/d/yyyy", "dd/MM/yyyy", "dd.MM.yyyy"), or "yyyy-MM-dd" when the
// locale's short form is not numeric. The first takes the system's locale
// (the installed value services); the second is the same rule for a short
// date format as a locale writes it ("M/d/yy", "d MMM yyyy"). The marks of
// writing direction that a locale's format may hold (Egypt's "d\u200F/M\u200F/yy")
// are left out: dates read left to right on the forms, on paper and on the
// clipboard in every locale.
std::string shortDatePattern();
std::string shortDatePattern(std::string_view localeFormat);
// Reads a date typed or stored as text: the short date form, the ISO form
// (yyyy-MM-dd) and two-digit years (00-29 are 2000-2029, 30-99 are 1930-1999).
std::optional<Date> parseDate(std::string_view text);
// Formats a date by a picture: "Short Date", or a picture of d, dd, m, mm,
// yy, yyyy and separators ("d-m-yy": day and month without leading zeros).
std::string formatDate(Date date, std::string_view picture);
// Whether a picture is one for dates ("Short Date", "d-m-yy") rather than for numbers.
bool isDatePicture(std::string_view picture);

}  // namespace values
