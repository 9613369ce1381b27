/*
 * Converts between calendar days, day serials and text. Serials count from 30 December 1899, and
 * both directions pass through a day count based on 1970, where kEpoch is the offset between the
 * two. Reading and writing short dates share one cleaned-up pattern made from the locale's format,
 * which holds day, month and year once each; the parser depends on that when it assigns its three
 * groups of digits. Impossible days raise Overflow when a date is made, but give no value when a
 * text is parsed.
 */
#include "values/Dates.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "values/ValueServices.h"
#include "values/detail/TextScan.h"

namespace values {

using namespace detail;

namespace {

// Days since 1 January 1970 of a day of the proleptic Gregorian calendar.
long daysFromCivil(long y, long m, long d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the end of its year.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The adjustment makes the division round down for
    // negative years as well.
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    // Day of the year from 1 March as 0: 1 January gives (153 * 10 + 2) / 5 + 1 - 1 = 306.
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil. For z = 0 the era is 4 and the day within it 135080, which gives
// year 369 of the era and day 306 from March, so 1 January 1970.
void civilFromDays(long z, int& year, int& month, int& day) {
    z += 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    // Takes out the leap days gathered so far, so that dividing by 365 does not run into the next
    // year near a year's end.
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long y = yoe + era * 400;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the year before; this gives them back their calendar
    // year.
    year = static_cast<int>(y + (month <= 2));
}

// -25569: serial 0 is 30 December 1899 and serial 25569 is 1 January 1970.
const long kEpoch = daysFromCivil(1899, 12, 30);
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

// The month must be 1 to 12, as it indexes the table; isRealDay tests it before calling.
int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

long firstSerial() {
    return daysFromCivil(kFirstYear, 1, 1) - kEpoch;
}

long lastSerial() {
    return daysFromCivil(kLastYear, 12, 31) - kEpoch;
}

std::string twoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// The length of a mark of writing direction at text[i] (left-to-right
// U+200E, right-to-left U+200F, the Arabic letter mark U+061C), or 0.
std::size_t directionMarkAt(std::string_view text, std::size_t i) {
    // Needs i to be no greater than the text's size, or substr throws. A mark cut short at the end
    // of the text simply does not match.
    for (std::string_view mark : {"\u200E", "\u200F", "\u061C"})
        if (text.substr(i, mark.size()) == mark) return mark.size();
    return 0;
}

}  // namespace

bool isRealDay(int year, int month, int day) {
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

Date makeDate(int year, int month, int day) {
    if (!isRealDay(year, month, day)) raise(ErrorKind::Overflow);
    return Date{static_cast<std::int32_t>(daysFromCivil(year, month, day) - kEpoch)};
}

void splitDate(Date date, int& year, int& month, int& day) {
    civilFromDays(date.serial + kEpoch, year, month, day);
}

bool isDateSerial(double serial) {
    // The fraction is dropped before the test, so any time on the last day still counts. NaN fails
    // both comparisons and is no date.
    double whole = std::trunc(serial);
    return whole >= static_cast<double>(firstSerial()) && whole <= static_cast<double>(lastSerial());
}

Date dateFromSerial(double serial) {
    // Written as a negated range so that NaN, which fails every comparison, also raises Overflow.
    if (!(serial >= static_cast<double>(firstSerial()) && serial < static_cast<double>(lastSerial() + 1)))
        raise(ErrorKind::Overflow);
    // Rounds down, not toward zero: -1.25 belongs to day -2.
    return Date{static_cast<std::int32_t>(std::floor(serial))};
}

Date today() {
    int y = 0, m = 0, d = 0;
    services::todayDate(y, m, d);
    return makeDate(y, m, d);
}

std::string shortDatePattern() {
    return shortDatePattern(services::localeShortDateFormat());
}

// "d/M/yy" becomes "d/M/yyyy". A field that is missing, repeated or spelled out makes the whole
// format give way to the fallback, so a result has each of d, M and y in one run and no other
// ASCII letter.
std::string shortDatePattern(std::string_view format) {
    const std::string fallback = "yyyy-MM-dd";
    std::string out;
    bool day = false, month = false, year = false;
    for (std::size_t i = 0; i < format.size();) {
        // The marks of writing direction that some locales put beside the
        // separators go: a date stands left to right as the form around it.
        if (const std::size_t mark = directionMarkAt(format, i)) {
            i += mark;
            continue;
        }
        char c = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        if (isAsciiLetter(c)) {
            if (c == 'd' && run <= 2 && !day) {
                day = true;
                out.append(run, c);
            } else if (c == 'M' && run <= 2 && !month) {
                month = true;
                out.append(run, c);
            } else if (c == 'y' && !year) {
                year = true;
                // The year is written with four digits whatever the locale's length, so that the
                // century is not lost.
                out += "yyyy";
            } else {
                return fallback;  // names of days or months, eras, times...
            }
        } else if (c == '\'' || isDigit(c)) {
            return fallback;  // quoted words
        } else {
            out.append(run, c);
        }
        i += run;
    }
    return day && month && year ? out : fallback;
}

std::optional<Date> parseDate(std::string_view text) {
    text = trimBlanks(text);
    // Three groups of digits parted by runs of separators, perhaps followed by
    // a separator (as in "2026. 01. 05."). Letters make it no date.
    std::vector<std::string_view> groups;
    std::vector<std::string_view> separators;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t start = i;
        if (isDigit(text[i])) {
            while (i < text.size() && isDigit(text[i])) ++i;
            groups.push_back(text.substr(start, i - start));
        } else {
            // The separators are not compared with those of the pattern: "05/01/2026" also reads
            // where the pattern is "dd.MM.yyyy".
            while (i < text.size() && !isDigit(text[i])) {
                if (isAsciiLetter(text[i])) return std::nullopt;
                ++i;
            }
            // A text that starts with a separator, such as a minus sign, is no date.
            if (start == 0) return std::nullopt;
            separators.push_back(text.substr(start, i - start));
        }
    }
    if (groups.size() != 3 || separators.size() < 2) return std::nullopt;
    bool trailing = separators.size() == 3;

    std::string pattern = shortDatePattern();
    // The order of the fields in the short date form.
    std::string order;
    // Yields three letters, for instance "dMy" from "dd.MM.yyyy"; the loop over the groups reads
    // order[0] to order[2] unchecked.
    for (char c : pattern)
        if ((c == 'd' || c == 'M' || c == 'y') && order.find(c) == std::string::npos) order += c;
    bool patternTrails = !pattern.empty() && !isAsciiLetter(pattern.back());
    // A closing separator is accepted only where the short date form ends with one too.
    if (trailing && !patternTrails) return std::nullopt;

    // The ISO form, and a four-digit year in front whatever the separators.
    if (groups[0].size() == 4 && !trailing) order = "yMd";

    int year = 0, month = 0, day = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        std::string_view g = groups[k];
        int v = 0;
        // A run of digits too long for an int leaves v at 0; the length tests below then turn it
        // away.
        std::from_chars(g.data(), g.data() + g.size(), v);
        switch (order[k]) {
            case 'd':
                if (g.size() > 2) return std::nullopt;
                day = v;
                break;
            case 'M':
                if (g.size() > 2) return std::nullopt;
                month = v;
                break;
            case 'y':
                // Two digits are read as 1930 to 2029: 29 is 2029 and 30 is 1930.
                if (g.size() == 2)
                    year = v < 30 ? 2000 + v : 1900 + v;
                else if (g.size() == 4)
                    year = v;
                else
                    return std::nullopt;
                break;
        }
    }
    // Tested here because makeDate would raise an error for a day such as 31 February, where the
    // parser has to return no value.
    if (!isRealDay(year, month, day)) return std::nullopt;
    return makeDate(year, month, day);
}

std::string formatDate(Date date, std::string_view picture) {
    std::string pattern;
    if (equalsIgnoreCase(trimBlanks(picture), "Short Date")) {
        pattern = shortDatePattern();
        // picture now views pattern, which is declared outside the if so that it lives through the
        // loop below.
        picture = pattern;
    }
    int year = 0, month = 0, day = 0;
    splitDate(date, year, month, day);
    std::string out;
    for (std::size_t i = 0; i < picture.size();) {
        // Case is ignored, so "MM" and "mm" both mean the month; there is no field for minutes.
        char c = lower(picture[i]);
        std::size_t run = 1;
        while (i + run < picture.size() && lower(picture[i + run]) == c) ++run;
        if (c == 'd') {
            out += run == 1 ? std::to_string(day) : twoDigits(day);
        } else if (c == 'm') {
            out += run == 1 ? std::to_string(month) : twoDigits(month);
        } else if (c == 'y') {
            // Up to two letters give the last two digits, as 26 for 2026; more give at least four,
            // as 0100 for the year 100.
            if (run <= 2) {
                out += twoDigits(year % 100);
            } else {
                std::string y = std::to_string(year);
                out += std::string(y.size() < 4 ? 4 - y.size() : 0, '0') + y;
            }
        } else {
            out.append(picture.substr(i, run));
        }
        i += run;
    }
    return out;
}

bool isDatePicture(std::string_view picture) {
    std::string_view t = trimBlanks(picture);
    // Tested first because the name contains letters that the loop would refuse.
    if (equalsIgnoreCase(t, "Short Date")) return true;
    bool field = false;
    for (char c : t) {
        char l = lower(c);
        // At least one field letter is required, so an empty picture or one of punctuation alone
        // is not for dates. "dd.mm.yyyy" passes; "0.00" and "dd hh" do not.
        if (l == 'd' || l == 'm' || l == 'y')
            field = true;
        else if (isAsciiLetter(c) || c == '#' || c == '0' || c == '%')
            return false;
    }
    return field;
}

}  // namespace values
