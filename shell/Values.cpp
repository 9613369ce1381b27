// The value kinds and the helpers that read and show numbers and dates.
//
// Numbers are shown and rounded through their decimal form: a value becomes a
// string of decimal digits with a power of ten, and every rounding works on
// those digits, so a half is a true decimal half and no binary noise leaks
// into a picture.
#include "shell/Values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/Services.h"

namespace zel {

// ---------------------------------------------------------------- errors

std::string errorDescription(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::InvalidProcedureCall:
            return "Invalid procedure call or argument";
        case ErrorKind::Overflow:
            return "Overflow";
        case ErrorKind::SubscriptOutOfRange:
            return "Subscript out of range";
        case ErrorKind::DivisionByZero:
            return "Division by zero";
        case ErrorKind::TypeMismatch:
            return "Type mismatch";
        case ErrorKind::BadFileName:
            return "Bad file name or number";
        case ErrorKind::FileNotFound:
            return "File not found";
        case ErrorKind::BadFileMode:
            return "Bad file mode";
        case ErrorKind::DeviceIOError:
            return "Device I/O error";
        case ErrorKind::InputPastEndOfFile:
            return "Input past end of file";
        case ErrorKind::PermissionDenied:
            return "Permission denied";
        case ErrorKind::PathNotFound:
            return "Path not found";
    }
    // Reached by a kind that has no case above, for instance a number cast to ErrorKind.
    return "Application-defined or object-defined error";
}

// The enumerator's own number goes into the message, so renumbering ErrorKind changes the text the
// user sees.
RuntimeError::RuntimeError(ErrorKind kind)
    : std::runtime_error("Run-time error '" + std::to_string(static_cast<int>(kind)) + "': " + errorDescription(kind)),
      kind_(kind) {}

void raise(ErrorKind kind) {
    throw RuntimeError(kind);
}

// ---------------------------------------------------------------- decimal digits

namespace {

// The range of a Currency, which counts ten-thousandths in 64 bits: the largest amount is
// 922,337,203,685,477.5807. The smallest has a magnitude one tick greater, which is why negation
// and the range checks treat the two ends separately.
constexpr std::int64_t kMaxTicks = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinTicks = std::numeric_limits<std::int64_t>::min();

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folds ASCII letters only, so the result does not depend on the locale; other bytes must match
// exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A value as ±digits × 10^exponent; digits carry no leading or trailing zeros
// and are empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // 1234.5 is held as digits "12345" with exponent -1, and its leadingPower is 5 - 1 - 1 = 3.
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
    // The power of ten of the leading digit.
    int leadingPower() const { return static_cast<int>(digits.size()) - 1 + exponent; }
};

// Restores the rules of Decimal after digits were set. Leading zeros go without a trace, trailing
// ones move into the exponent: "01200" with exponent -2 becomes "12" with exponent 0. Zero loses
// its sign and exponent, so a "-0" cannot be printed and isZero needs to look at the digits only.
void normalize(Decimal& d) {
    std::size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.exponent = 0;
        d.negative = false;
        return;
    }
    d.digits.erase(0, first);
    std::size_t last = d.digits.find_last_not_of('0');
    d.exponent += static_cast<int>(d.digits.size() - 1 - last);
    d.digits.erase(last + 1);
}

// Reads the "-d.ddde+XX" text that std::to_chars writes in scientific form.
Decimal fromScientific(const char* first, const char* last) {
    Decimal d;
    const char* p = first;
    if (p < last && *p == '-') {
        d.negative = true;
        ++p;
    }
    int fractionDigits = 0;
    bool inFraction = false;
    for (; p < last && *p != 'e'; ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        d.digits.push_back(*p);
        if (inFraction) ++fractionDigits;
    }
    int power = 0;
    if (p < last) {
        ++p;  // 'e'
        bool negativePower = false;
        // std::from_chars takes no leading plus sign, so the sign is stepped over by hand and
        // applied afterwards.
        if (p < last && (*p == '+' || *p == '-')) {
            negativePower = *p == '-';
            ++p;
        }
        std::from_chars(p, last, power);
        if (negativePower) power = -power;
    }
    // The point was dropped while collecting digits, so the power shrinks by the digits behind it:
    // "1.25e-03" gives digits "125" and -3 - 2 = -5.
    d.exponent = power - fractionDigits;
    normalize(d);
    return d;
}

// The decimal form of a double: to the given number of significant digits,
// or the shortest that reads back as the same double when significant is 0.
Decimal decimalOf(double v, int significant) {
    char buf[64];
    // The precision of std::to_chars counts the digits after the point, and scientific form has
    // one in front, hence significant - 1.
    auto r = significant > 0 ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significant - 1)
                             : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return fromScientific(buf, r.ptr);
}

// A float needs its own overload, because the shortest form depends on the type: 0.1f gives the
// single digit 1 here, but widened to a double first it would give 0.10000000149011612.
Decimal decimalOf(float v, int significant) {
    char buf[64];
    auto r = significant > 0 ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significant - 1)
                             : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return fromScientific(buf, r.ptr);
}

Decimal decimalOfInteger(std::int64_t v, int exponent) {
    Decimal d;
    d.negative = v < 0;
    // The magnitude is formed in unsigned arithmetic because the smallest 64-bit integer has no
    // positive counterpart; negating it as a signed number would overflow.
    std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    d.digits = std::to_string(magnitude);
    d.exponent = exponent;
    normalize(d);
    return d;
}

Decimal decimalOf(Currency c) {
    return decimalOfInteger(c.ticks(), -4);
}

// Amounts are made with HalfEven and pictures are filled with HalfAwayFromZero: rounded to a whole
// number, 2.5 gives 2 by the first and 3 by the second.
enum class Rounding { HalfEven, HalfAwayFromZero };

// The magnitude of the value times 10^places, rounded to a whole number, as
// its digits without leading zeros ("" for zero).
std::string scaledDigits(const Decimal& d, int places, Rounding rounding) {
    if (d.isZero()) return "";
    const std::string& s = d.digits;
    long shift = static_cast<long>(d.exponent) + places;
    if (shift >= 0) return s + std::string(static_cast<std::size_t>(shift), '0');
    std::size_t cut = static_cast<std::size_t>(-shift);
    if (cut > s.size()) return "";  // below half of the last place kept
    // When the cut equals the number of digits, nothing is kept and the first digit decides. 0.5
    // to no places then gives "1" away from zero, but "" half to even, since an empty kept counts
    // as even.
    std::string kept = s.substr(0, s.size() - cut);
    char firstDropped = s[s.size() - cut];
    bool restNonZero = s.find_first_not_of('0', s.size() - cut + 1) != std::string::npos;
    bool lastKeptOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
    bool up = firstDropped > '5' ||
              (firstDropped == '5' && (restNonZero || rounding == Rounding::HalfAwayFromZero || lastKeptOdd));
    if (up) {
        // Carries leftwards through the nines: "199" becomes "200". If every kept digit was a
        // nine, or none was kept, a new leading 1 is put in front, so "99" becomes "100" and ""
        // becomes "1".
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    std::size_t first = kept.find_first_not_of('0');
    return first == std::string::npos ? "" : kept.substr(first);
}

// Plain notation: "1234.5", "0.05", "-3".
std::string fixedText(const Decimal& d) {
    if (d.isZero()) return "0";
    std::string out = d.negative ? "-" : "";
    int n = static_cast<int>(d.digits.size());
    if (d.exponent >= 0) return out + d.digits + std::string(static_cast<std::size_t>(d.exponent), '0');
    // "12345" with exponent -2 has 3 digits in front and gives "123.45". "5" with exponent -2
    // gives -1, which means one zero between the point and the first digit: "0.05".
    int before = n + d.exponent;  // digits in front of the point
    if (before > 0)
        return out + d.digits.substr(0, static_cast<std::size_t>(before)) + "." +
               d.digits.substr(static_cast<std::size_t>(before));
    return out + "0." + std::string(static_cast<std::size_t>(-before), '0') + d.digits;
}

// The general form of a number of the given precision: plain notation, or
// "1.5E+20" / "1E-05" when the value is too large or too small for it.
std::string generalText(const Decimal& d, int significant) {
    if (d.isZero()) return "0";
    // Plain notation covers leading powers from -4 up to one below the precision. At 15 digits,
    // 123456789012345 is still written out while 1 followed by fifteen zeros becomes "1E+15"; at
    // the small end 0.0001 is plain and 0.00001 becomes "1E-05".
    int power = d.leadingPower();
    if (power < significant && power >= -4) return fixedText(d);
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    out += power < 0 ? "E-" : "E+";
    std::string p = std::to_string(power < 0 ? -power : power);
    // The exponent has at least two digits, so a single one gets a zero in front.
    if (p.size() < 2) p.insert(p.begin(), '0');
    return out + p;
}

Currency currencyFromMagnitude(const std::string& digits, bool negative) {
    // Callers bound the value first, so the digits fit in 128 bits.
    __int128 m = 0;
    for (char c : digits) m = m * 10 + (c - '0');
    if (negative) m = -m;
    // The range is tested after the sign is applied, because the lowest tick count is valid
    // although its magnitude is one above kMaxTicks.
    if (m > kMaxTicks || m < kMinTicks) raise(ErrorKind::Overflow);
    return Currency::fromTicks(static_cast<std::int64_t>(m));
}

Currency currencyFromDecimal(const Decimal& d) {
    if (d.isZero()) return Currency{};
    // A rough bound that keeps the digit string short: a leading power of 16 and four decimals
    // make about 21 digits, well inside 128 bits. The exact limit is tested in
    // currencyFromMagnitude.
    if (d.leadingPower() > 16) raise(ErrorKind::Overflow);
    return currencyFromMagnitude(scaledDigits(d, 4, Rounding::HalfEven), d.negative);
}

// Takes the 128-bit results of the arithmetic below and narrows them. The product of two 64-bit
// tick counts fits in 128 bits, so nothing can wrap before this test.
Currency checkedTicks(__int128 ticks) {
    if (ticks > kMaxTicks || ticks < kMinTicks) raise(ErrorKind::Overflow);
    return Currency::fromTicks(static_cast<std::int64_t>(ticks));
}

// Divides by a positive divisor, a half going to the even neighbour.
__int128 divideHalfEven(__int128 value, __int128 divisor) {
    // Division truncates towards zero and the remainder takes the sign of the value, so rounding
    // up means moving away from zero. With divisor 10000, 25000 stays at 2, 35000 goes from 3 to
    // 4, and -35000 from -3 to -4. The test q % 2 != 0 also holds for negative odd quotients,
    // whose remainder is -1.
    __int128 q = value / divisor;
    __int128 r = value % divisor;
    __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > divisor || (twice == divisor && (q % 2 != 0))) q += value < 0 ? -1 : 1;
    return q;
}

}  // namespace

// ---------------------------------------------------------------- currency

Currency Currency::fromDouble(double value) {
    // Infinities and NaN have no digits to work on and must stop here. The bound of 1e16 only
    // screens out the far too large; the exact limit follows when the ticks are made.
    if (!std::isfinite(value) || std::fabs(value) >= 1e16) raise(ErrorKind::Overflow);
    // The shortest decimal form is rounded, not the binary value: 1.00005 counts as exactly half a
    // tick above 1.0000 and goes to the even 1.0000, whichever side of the half the stored double
    // lies on.
    return currencyFromDecimal(decimalOf(value, 0));
}

Currency Currency::fromInt(std::int64_t whole) {
    return checkedTicks(static_cast<__int128>(whole) * 10000);
}

Currency Currency::operator-() const {
    // The lowest tick count has no positive counterpart in 64 bits.
    if (ticks_ == kMinTicks) raise(ErrorKind::Overflow);
    return fromTicks(-ticks_);
}

Currency& Currency::operator+=(Currency other) {
    std::int64_t result;
    // The sum goes into a local first, so an overflow raises with the amount unchanged.
    if (__builtin_add_overflow(ticks_, other.ticks_, &result)) raise(ErrorKind::Overflow);
    ticks_ = result;
    return *this;
}

Currency& Currency::operator-=(Currency other) {
    std::int64_t result;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) raise(ErrorKind::Overflow);
    ticks_ = result;
    return *this;
}

Currency operator*(Currency a, Currency b) {
    // Ticks times ticks count hundred-millionths, so one division by 10000 leads back to ticks.
    // 0.0015 times 0.1 is 15 * 1000 = 15000, which is 1.5 ticks and rounds to the even 2, or
    // 0.0002.
    __int128 product = static_cast<__int128>(a.ticks()) * b.ticks();
    return checkedTicks(divideHalfEven(product, 10000));
}

Currency operator*(Currency a, std::int64_t b) {
    // A whole factor adds no decimals, so there is nothing to round and only the range is tested.
    return checkedTicks(static_cast<__int128>(a.ticks()) * b);
}

Currency toCurrency(double value) {
    return Currency::fromDouble(value);
}

std::int16_t toInt16(double value) {
    // -32768.5 goes to the even -32768; 32767.5 to 32768, which does not fit.
    if (!(value >= -32768.5 && value < 32767.5)) raise(ErrorKind::Overflow);
    double down = std::floor(value);
    // Rounds half to even from the floor: 2.5 has the even floor 2 and stays there, 3.5 has the
    // odd floor 3 and goes to 4, -3.5 has the even floor -4 and stays. std::fmod gives -1 for a
    // negative odd number, hence the comparison with zero rather than with 1.
    double rest = value - down;  // exact at this size
    double whole = down;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) whole = down + 1;
    return static_cast<std::int16_t>(whole);
}

std::int16_t toInt16(Currency value) {
    // Rounding comes before the range test, so 32767.4999 becomes 32767 and passes, while 32767.5
    // becomes the even 32768 and raises Overflow.
    __int128 whole = divideHalfEven(value.ticks(), 10000);
    if (whole < -32768 || whole > 32767) raise(ErrorKind::Overflow);
    return static_cast<std::int16_t>(whole);
}

double toDouble(Currency value) {
    return value.toDouble();
}

// ---------------------------------------------------------------- dates

namespace {

// Days since 1 January 1970 of a day of the proleptic Gregorian calendar.
long daysFromCivil(long y, long m, long d) {
    // The year is counted from March, so that a leap day falls at its very end and the month
    // lengths follow one formula. January and February therefore belong to the year before.
    y -= m <= 2;
    // Division truncates, so negative years are shifted first to get the floor; yoe then stays
    // within 0 to 399.
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 is the distance from 1 March of year 0 to 1 January
    // 1970. For that last day era is 4 and doe is 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, with the same years starting in March: the day number is split
// into 400-year blocks, then the year, the month and the day.
void civilFromDays(long z, int& year, int& month, int& day) {
    z += 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    // Takes out the leap days before dividing by 365; without this the last days of a leap year
    // would be counted into the next one.
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long y = yoe + era * 400;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted at the end of the year that began in March, so they belong
    // to the next calendar year.
    year = static_cast<int>(y + (month <= 2));
}

// Day zero of Date::serial is 30 December 1899, which lies 25569 days before 1970. 1 January 1900
// thus has serial 2, and earlier days have negative serials.
const long kEpoch = daysFromCivil(1899, 12, 30);
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap years only when divisible by 400: February 1900 has 28 days, February
    // 2000 has 29. The month indexes the table, so it must already be 1 to 12; isRealDay tests
    // that before it calls here.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

bool isRealDay(int year, int month, int day) {
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

long firstSerial() {
    return daysFromCivil(kFirstYear, 1, 1) - kEpoch;
}
long lastSerial() {
    return daysFromCivil(kLastYear, 12, 31) - kEpoch;
}

Date checkedDate(double serial) {
    // The upper bound is the day after the last one, exclusive, so a fraction of 31 December 9999
    // still passes. The negated form of the test also catches NaN, for which both comparisons are
    // false. Once past it, the serial fits the 32-bit field.
    if (!(serial >= static_cast<double>(firstSerial()) && serial < static_cast<double>(lastSerial() + 1)))
        raise(ErrorKind::Overflow);
    // The floor drops a part of a day downwards: 1.75 becomes 1 and -0.25 becomes -1.
    return Date{static_cast<std::int32_t>(std::floor(serial))};
}

std::string twoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

Date makeDate(int year, int month, int day) {
    // A day that does not exist, such as 30 February, raises Overflow; parseDate tests isRealDay
    // first so that typed text gives no date instead of an error.
    if (!isRealDay(year, month, day)) raise(ErrorKind::Overflow);
    return Date{static_cast<std::int32_t>(daysFromCivil(year, month, day) - kEpoch)};
}

void splitDate(Date date, int& year, int& month, int& day) {
    civilFromDays(date.serial + kEpoch, year, month, day);
}

Date today() {
    int y = 0, m = 0, d = 0;
    platform::todayDate(y, m, d);
    return makeDate(y, m, d);
}

// Reduces the locale's form to one run each of d, M and y with the separators between them, which
// is all that parseDate and formatDate understand. The year is widened to four digits to keep the
// century: "d/M/yy" becomes "d/M/yyyy". A form with a repeated, missing or spelled-out field is
// replaced as a whole by the fallback.
std::string shortDatePattern() {
    const std::string fallback = "yyyy-MM-dd";
    std::string format = platform::localeShortDateFormat();
    std::string out;
    bool day = false, month = false, year = false;
    for (std::size_t i = 0; i < format.size();) {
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
                out += "yyyy";
            } else {
                return fallback;  // names of days or months, eras, times...
            }
        } else if (c == '\'' || isDigit(c)) {
            return fallback;  // quoted words
        } else {
            // Separators are copied byte by byte as they stand, which also carries those outside
            // ASCII through.
            out.append(run, c);
        }
        i += run;
    }
    return day && month && year ? out : fallback;
}

// Splits the text into digit groups and separators, finds the order of day, month and year, and
// then checks the result against the calendar. Text that is no date gives nullopt, not an error,
// so callers can keep it as it was typed.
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
            while (i < text.size() && !isDigit(text[i])) {
                if (isAsciiLetter(text[i])) return std::nullopt;
                ++i;
            }
            // A separator in front, as in "-1/2/2026", makes the text no date.
            if (start == 0) return std::nullopt;
            separators.push_back(text.substr(start, i - start));
        }
    }
    // Groups and separators alternate and the text begins with a group, so three groups leave two
    // separators, or three when one trails.
    if (groups.size() != 3 || separators.size() < 2) return std::nullopt;
    bool trailing = separators.size() == 3;

    std::string pattern = shortDatePattern();
    // The order of the fields in the short date form.
    std::string order;
    // The first appearance of each letter gives the order: "dd.MM.yyyy" becomes "dMy".
    for (char c : pattern)
        if ((c == 'd' || c == 'M' || c == 'y') && order.find(c) == std::string::npos) order += c;
    // A separator at the end of the text is accepted only if the local form ends in one too;
    // leaving it out is accepted either way.
    bool patternTrails = !pattern.empty() && !isAsciiLetter(pattern.back());
    if (trailing && !patternTrails) return std::nullopt;

    // The ISO form, and a four-digit year in front whatever the separators.
    if (groups[0].size() == 4 && !trailing) order = "yMd";

    int year = 0, month = 0, day = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        std::string_view g = groups[k];
        int v = 0;
        // A group too long for an int leaves v at 0, but the length tests below refuse such a
        // group in each field.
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
                // Two-digit years have a window: 29 means 2029 and 30 means 1930. Years of one,
                // three or more than four digits are refused.
                if (g.size() == 2)
                    year = v < 30 ? 2000 + v : 1900 + v;
                else if (g.size() == 4)
                    year = v;
                else
                    return std::nullopt;
                break;
        }
    }
    if (!isRealDay(year, month, day)) return std::nullopt;
    return makeDate(year, month, day);
}

std::string formatDate(Date date, std::string_view picture) {
    // Declared outside the if because picture becomes a view into it and is read until the end of
    // the function.
    std::string pattern;
    if (equalsIgnoreCase(trimBlanks(picture), "Short Date")) {
        pattern = shortDatePattern();
        picture = pattern;
    }
    int year = 0, month = 0, day = 0;
    splitDate(date, year, month, day);
    std::string out;
    for (std::size_t i = 0; i < picture.size();) {
        // Case does not matter, so "MM" and "mm" both give the month. Runs of three or more d or m
        // still give two digits, never a name.
        char c = lower(picture[i]);
        std::size_t run = 1;
        while (i + run < picture.size() && lower(picture[i + run]) == c) ++run;
        if (c == 'd') {
            out += run == 1 ? std::to_string(day) : twoDigits(day);
        } else if (c == 'm') {
            out += run == 1 ? std::to_string(month) : twoDigits(month);
        } else if (c == 'y') {
            if (run <= 2) {
                out += twoDigits(year % 100);
            } else {
                std::string y = std::to_string(year);
                // Pads to four digits, since years start at 100: that one is shown as "0100".
                out += std::string(y.size() < 4 ? 4 - y.size() : 0, '0') + y;
            }
        } else {
            out.append(picture.substr(i, run));
        }
        i += run;
    }
    return out;
}

// ---------------------------------------------------------------- numbers as text

namespace {

// Reads digits with at most one point and an exponent into a double through
// the decimal text, so the result is the nearest double. Overflow when the
// number is too large for a double; a number too small gives 0.
double decimalTextToDouble(bool negative, const std::string& intDigits, const std::string& fracDigits,
                           bool exponentNegative, const std::string& exponentDigits) {
    std::string expo = exponentDigits;
    std::size_t nz = expo.find_first_not_of('0');
    expo = nz == std::string::npos ? "0" : expo.substr(nz);
    // Seven digits are enough to decide between too large and too small for ordinary text, and
    // they keep std::stol from throwing on an endless exponent.
    if (expo.size() > 7) expo = "9999999";  // far beyond the range either way
    long power = std::stol(expo) * (exponentNegative ? -1 : 1);

    std::string text = (intDigits.empty() ? "0" : intDigits) + "." + fracDigits + "e" + std::to_string(power);
    double value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code is the same for too large and too small, so the power of the first nonzero
    // digit decides. "123" with exponent 400 gives 3 - 0 - 1 + 400 = 402 and raises Overflow;
    // "0.001" with exponent -400 gives 1 - 3 - 1 - 400 = -403 and counts as 0.
    if (r.ec == std::errc::result_out_of_range) {
        // Decide by the power of the leading digit whether it was too large.
        std::string all = intDigits + fracDigits;
        std::size_t first = all.find_first_not_of('0');
        if (first == std::string::npos) return 0.0;
        long lead = static_cast<long>(intDigits.size()) - static_cast<long>(first) - 1 + power;
        if (lead > 0) raise(ErrorKind::Overflow);
        return 0.0;
    }
    if (std::isinf(value)) raise(ErrorKind::Overflow);
    // Zero returns without its sign, so "-0" does not become a negative zero.
    if (value == 0) return 0.0;
    return negative ? -value : value;
}

// The number a whole text stands for: blanks around it, an optional sign,
// digits (commas may group the digits in front of the point), an optional
// point and an optional complete exponent.
std::optional<double> wholeTextNumber(std::string_view text) {
    text = trimBlanks(text);
    std::size_t i = 0, n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
        while (i < n && isBlank(text[i])) ++i;
    }
    std::string intDigits, fracDigits, expDigits;
    // A comma counts only between two digits, but the size of the groups is not checked: "1,234"
    // is 1234 and "1,23" is 123. In "1,,2" the scan stops at the first comma and the text is no
    // number.
    while (i < n && (isDigit(text[i]) || (text[i] == ',' && !intDigits.empty() && i + 1 < n && isDigit(text[i + 1])))) {
        if (text[i] != ',') intDigits += text[i];
        ++i;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) fracDigits += text[i++];
    }
    if (intDigits.empty() && fracDigits.empty()) return std::nullopt;
    bool expNegative = false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        while (i < n && isDigit(text[i])) expDigits += text[i++];
        // Stricter than leadingNumber: "5e" is no number here, while there it reads as 5.
        if (expDigits.empty()) return std::nullopt;
    }
    // Anything left over means the text as a whole is no number: "12 kg" gives nullopt, not 12.
    if (i != n) return std::nullopt;
    return decimalTextToDouble(negative, intDigits, fracDigits, expNegative, expDigits);
}

}  // namespace

// Reads as much of a number as the front of the text holds and ignores the rest; text without
// digits gives 0. Blanks are skipped even between digits, so "1 2 3" is 123, but a comma ends the
// number and "1,234" gives 1. It can still raise Overflow for a number too large for a double.
double leadingNumber(std::string_view text) {
    std::size_t i = 0, n = text.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i])) ++i;
    };
    auto readDigits = [&](std::string& into) {
        for (;;) {
            skipBlanks();
            if (i < n && isDigit(text[i]))
                into += text[i++];
            else
                break;
        }
    };
    skipBlanks();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string intDigits, fracDigits, expDigits;
    readDigits(intDigits);
    if (i < n && text[i] == '.') {
        ++i;
        readDigits(fracDigits);
    }
    if (intDigits.empty() && fracDigits.empty()) return 0.0;
    bool expNegative = false;
    skipBlanks();
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        skipBlanks();
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        readDigits(expDigits);  // an exponent without digits is no exponent
    }
    return decimalTextToDouble(negative, intDigits, fracDigits, expNegative, expDigits);
}

namespace {

// A number picture taken apart.
struct Picture {
    enum class Kind { Digit, ZeroDigit, Point, Literal };
    struct Token {
        Kind kind;
        std::string text;  // for a literal
    };
    std::vector<Token> integerPart;   // the tokens in front of the point
    std::vector<Token> fractionPart;  // the tokens after it
    bool hasPoint = false;
    bool grouping = false;
    bool percent = false;
    // Counts the '#' and '0' places in front of the point, while minimumIntegerDigits counts those
    // from the first '0' on: "#,##0" has 4 and 1, "0###" has 4 and 4.
    int integerPlaces = 0;
    int minimumIntegerDigits = 0;
    std::vector<bool> fractionAlwaysShown;  // per decimal place: '0' rather than '#'
};

Picture parsePicture(std::string_view text) {
    Picture p;
    // First the raw tokens, with commas kept apart.
    struct Raw {
        char c;  // '#', '0', '.', ',' or 0 for a literal
        std::string literal;
    };
    std::vector<Raw> raw;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '#' || c == '0' || c == ',') {
            raw.push_back({c, {}});
        } else if (c == '.' && !p.hasPoint) {
            // Only the first point divides the picture; a later one reaches the last branch and is
            // shown as a literal.
            p.hasPoint = true;
            raw.push_back({'.', {}});
        } else if (c == '%') {
            p.percent = true;
            raw.push_back({0, "%"});
        } else if (c == '\\' && i + 1 < text.size()) {
            raw.push_back({0, std::string(1, text[++i])});
        } else if (c == '"') {
            std::size_t close = text.find('"', i + 1);
            // A quote that is never closed takes the rest of the picture as its literal.
            if (close == std::string_view::npos) close = text.size();
            raw.push_back({0, std::string(text.substr(i + 1, close - i - 1))});
            i = close;
        } else {
            raw.push_back({0, std::string(1, c)});
        }
    }
    // A comma with digit places on both sides in front of the point asks for
    // thousands separators; other commas show nothing.
    std::size_t point = raw.size();
    // Without a point, point stays at raw.size() and the whole picture belongs to the integer
    // part.
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (raw[i].c == '.') {
            point = i;
            break;
        }
    for (std::size_t i = 0; i < point; ++i) {
        if (raw[i].c != ',') continue;
        bool before = false, after = false;
        for (std::size_t j = 0; j < i; ++j) before = before || raw[j].c == '#' || raw[j].c == '0';
        for (std::size_t j = i + 1; j < point; ++j) after = after || raw[j].c == '#' || raw[j].c == '0';
        // "#,##0" asks for grouping; in "0," no digit place follows the comma, so it has no
        // effect.
        if (before && after) p.grouping = true;
    }
    bool seenZero = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const Raw& r = raw[i];
        if (r.c == ',' || r.c == '.') continue;
        std::vector<Picture::Token>& part = i < point ? p.integerPart : p.fractionPart;
        if (r.c == '#' || r.c == '0') {
            part.push_back({r.c == '0' ? Picture::Kind::ZeroDigit : Picture::Kind::Digit, {}});
            if (i < point) {
                ++p.integerPlaces;
                seenZero = seenZero || r.c == '0';
                if (seenZero) ++p.minimumIntegerDigits;
            } else {
                p.fractionAlwaysShown.push_back(r.c == '0');
            }
        } else {
            part.push_back({Picture::Kind::Literal, r.literal});
        }
    }
    return p;
}

// Scales and rounds the value to the decimal places of the picture, splits the digits at the
// point, and then walks the tokens to place digits and literals. A blank picture returns
// generalForm, which each caller prepares in the notation of its own type.
std::string formatDecimal(Decimal d, std::string_view pictureText, const std::string& generalForm) {
    if (trimBlanks(pictureText).empty()) return generalForm;
    Picture p = parsePicture(pictureText);
    // Moving the exponent multiplies by 100 without any rounding. Zero is left alone because its
    // exponent must stay 0.
    if (p.percent && !d.isZero()) d.exponent += 2;
    int places = static_cast<int>(p.fractionAlwaysShown.size());
    std::string all = scaledDigits(d, places, Rounding::HalfAwayFromZero);
    // The sign is decided after rounding, so -0.004 in "0.00" shows as "0.00" without a minus.
    bool negative = d.negative && !all.empty();

    std::string intDigits, fracDigits;
    // 1234.5 with two places has the digits "123450", which split into "1234" and "50". 0.05 has
    // only "5": it goes to the other branch, is padded to "05" and leaves the integer digits
    // empty.
    if (all.size() > static_cast<std::size_t>(places)) {
        intDigits = all.substr(0, all.size() - static_cast<std::size_t>(places));
        fracDigits = all.substr(all.size() - static_cast<std::size_t>(places));
    } else {
        fracDigits = std::string(static_cast<std::size_t>(places) - all.size(), '0') + all;
    }
    if (intDigits.size() < static_cast<std::size_t>(p.minimumIntegerDigits))
        intDigits.insert(0, static_cast<std::size_t>(p.minimumIntegerDigits) - intDigits.size(), '0');

    // Decimal places of '#' show only when a digit other than a trailing zero needs them.
    std::size_t fracShown = fracDigits.size();
    while (fracShown > 0 && !p.fractionAlwaysShown[fracShown - 1] && fracDigits[fracShown - 1] == '0') --fracShown;

    std::string out = negative ? "-" : "";
    auto emitDigit = [&](std::size_t i) {
        out += intDigits[i];
        // The number of digits still to come decides on the separator, so 1234 gets its comma
        // after the 1, with three to follow. Digits beyond the picture's places are grouped in the
        // same way.
        std::size_t after = intDigits.size() - 1 - i;
        if (p.grouping && after > 0 && after % 3 == 0) out += ',';
    };
    auto emitAllDigits = [&] {
        for (std::size_t i = 0; i < intDigits.size(); ++i) emitDigit(i);
    };

    long total = static_cast<long>(intDigits.size());
    int place = 0;
    for (const Picture::Token& t : p.integerPart) {
        if (t.kind == Picture::Kind::Literal) {
            out += t.text;
            continue;
        }
        // The digits line up from the right; the first place takes any the picture has no room for.
        long index = total - p.integerPlaces + place;
        // With "0" and 1234 the index of the only place is 4 - 1 + 0 = 3, so it writes all four
        // digits. With "#,##0" and 5 it is negative for the first three places, which write
        // nothing, and 0 for the last.
        if (place == 0) {
            for (long i = 0; i <= index; ++i) emitDigit(static_cast<std::size_t>(i));
        } else if (index >= 0) {
            emitDigit(static_cast<std::size_t>(index));
        }
        ++place;
    }
    // A picture such as ".00" has no place to hang the integer digits on, so they are written
    // here: 12.5 gives "12.50", while 0.5 has none and gives ".50".
    if (p.integerPlaces == 0) emitAllDigits();
    // The point is shown even if no decimals follow it: 3 in "0.##" gives "3.".
    if (p.hasPoint) out += '.';
    std::size_t fracPlace = 0;
    for (const Picture::Token& t : p.fractionPart) {
        if (t.kind == Picture::Kind::Literal) {
            out += t.text;
            continue;
        }
        // Optional places past fracShown write nothing: 1.5 in "0.0##" gives "1.5". Literals among
        // them are still written.
        if (fracPlace < fracShown) out += fracDigits[fracPlace];
        ++fracPlace;
    }
    return out;
}

// Decides whether formatCell treats a picture as one for dates. It needs at least one d, m or y,
// and another letter or a '#', '0' or '%' makes it a number picture. An empty picture has no field
// and so counts as one for numbers.
bool isDatePicture(std::string_view picture) {
    std::string_view t = trimBlanks(picture);
    if (equalsIgnoreCase(t, "Short Date")) return true;
    bool field = false;
    for (char c : t) {
        char l = lower(c);
        if (l == 'd' || l == 'm' || l == 'y')
            field = true;
        else if (isAsciiLetter(c) || c == '#' || c == '0' || c == '%')
            return false;
    }
    return field;
}

}  // namespace

std::string formatNumber(Currency value, std::string_view picture) {
    Decimal d = decimalOf(value);
    // An amount has at most four decimals, so its general form is written out in full and never
    // uses an exponent.
    return formatDecimal(d, picture, fixedText(d));
}

std::string formatNumber(double value, std::string_view picture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Cutting to 15 significant digits first removes binary noise before the picture rounds. 1.005
    // is stored slightly below that value, yet it gives the digits "1005" and shows as "1.01" in
    // "0.00".
    Decimal d = decimalOf(value, 15);
    return formatDecimal(d, picture, generalText(d, 15));
}

std::string formatNumber(float value, std::string_view picture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // A float carries about seven reliable digits; more would show the noise of its binary form.
    Decimal d = decimalOf(value, 7);
    return formatDecimal(d, picture, generalText(d, 7));
}

std::string formatNumber(int value, std::string_view picture) {
    Decimal d = decimalOfInteger(value, 0);
    return formatDecimal(d, picture, fixedText(d));
}

// ---------------------------------------------------------------- cells

namespace {

// Merges several lambdas into one callable for std::visit, which picks the one that fits the kind
// held. A kind that no lambda accepts does not compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

bool Cell::isNumber() const {
    Kind k = kind();
    return k == Kind::Integer || k == Kind::Currency || k == Kind::Single || k == Kind::Double;
}

double Cell::toDouble() const {
    return std::visit(Overloaded{
                          [](Empty) { return 0.0; },
                          [](std::int16_t v) { return static_cast<double>(v); },
                          [](Currency v) { return v.toDouble(); },
                          [](float v) { return static_cast<double>(v); },
                          [](double v) { return v; },
                          [](Date v) { return static_cast<double>(v.serial); },
                          [](const std::string& v) {
                              std::optional<double> number = wholeTextNumber(v);
                              // The whole text must be a number, otherwise TypeMismatch; a numeric
                              // text beyond the range of a double raises Overflow from within
                              // wholeTextNumber.
                              if (!number) raise(ErrorKind::TypeMismatch);
                              return *number;
                          },
                      },
                      value_);
}

Currency Cell::toCurrency() const {
    return std::visit(Overloaded{
                          [](Empty) { return Currency{}; },
                          [](std::int16_t v) { return Currency::fromInt(v); },
                          [](Currency v) { return v; },
                          [](float v) {
                              if (!std::isfinite(v)) raise(ErrorKind::Overflow);
                              // Uses the float's own shortest digits, so 0.1f becomes exactly 0.1.
                              // This path bypasses Currency::fromDouble, which is why it needs the
                              // finite test above.
                              return currencyFromDecimal(decimalOf(v, 0));
                          },
                          [](double v) { return Currency::fromDouble(v); },
                          [](Date v) { return Currency::fromInt(v.serial); },
                          [this](const std::string&) { return Currency::fromDouble(toDouble()); },
                      },
                      value_);
}

// Each kind has its own notation: amounts are written out in full, singles to 7 and doubles to 15
// significant digits, dates in the local short form.
std::string Cell::toText() const {
    return std::visit(Overloaded{
                          [](Empty) { return std::string(); },
                          [](std::int16_t v) { return std::to_string(v); },
                          [](Currency v) { return fixedText(decimalOf(v)); },
                          [](float v) { return generalText(decimalOf(v, 7), 7); },
                          [](double v) { return generalText(decimalOf(v, 15), 15); },
                          [](Date v) { return formatDate(v, "Short Date"); },
                          [](const std::string& v) { return v; },
                      },
                      value_);
}

namespace {

Cell negated(const Cell& c) {
    return std::visit(Overloaded{
                          [](Empty) { return Cell(std::int16_t{0}); },
                          [](std::int16_t v) {
                              // Negating -32768 does not fit 16 bits, so the result becomes the
                              // double 32768. Other integers are negated as int and need the cast
                              // back to keep their kind.
                              return v == std::numeric_limits<std::int16_t>::min()
                                         ? Cell(-static_cast<double>(v))
                                         : Cell(static_cast<std::int16_t>(-v));
                          },
                          [](Currency v) { return Cell(-v); },
                          [](float v) { return Cell(-v); },
                          [](double v) { return Cell(-v); },
                          [](Date v) { return Cell(checkedDate(-static_cast<double>(v.serial))); },
                          [](const std::string& v) { return Cell(-Cell(v).toDouble()); },
                      },
                      c.value());
}

// Settles the kind of the result from the kinds of both operands, in a fixed order: texts,
// empties, dates, doubles, singles, amounts, integers. Each test relies on the earlier ones having
// returned, so the blocks cannot be reordered freely.
Cell combine(const Cell& a, const Cell& b, bool subtract) {
    using K = Cell::Kind;
    K ka = a.kind(), kb = b.kind();

    // Texts: two texts are joined by "+"; otherwise a text counts as its number.
    if (ka == K::Text || kb == K::Text) {
        // "2" + "3" gives the text "23", whereas "2" plus the integer 3 gives the double 5 and "2"
        // - "3" gives -1.
        if (!subtract && ka == K::Text && (kb == K::Text || kb == K::Empty))
            return Cell(std::get<std::string>(a.value()) + (kb == K::Text ? std::get<std::string>(b.value()) : ""));
        if (!subtract && kb == K::Text && ka == K::Empty) return b;
        Cell na = ka == K::Text ? Cell(a.toDouble()) : a;
        Cell nb = kb == K::Text ? Cell(b.toDouble()) : b;
        // Neither operand is a text any more, so this goes only one level deep.
        return combine(na, nb, subtract);
    }

    // Empty counts as nothing at all: the other operand keeps its kind.
    if (ka == K::Empty && kb == K::Empty) return Cell(std::int16_t{0});
    if (kb == K::Empty) return a;
    // Nothing minus a value is its negative, which may change the kind: an empty cell minus the
    // integer -32768 gives a double.
    if (ka == K::Empty) return subtract ? negated(b) : b;

    // Dates: a date moved by a number of days is a date; two dates differ by days.
    if (ka == K::Date || kb == K::Date) {
        double x = a.toDouble(), y = b.toDouble();
        // Only date minus date gives a plain number. Other mixtures give a date again, with a part
        // of a day dropped by checkedDate and Overflow raised outside the years 100 to 9999.
        if (subtract && ka == K::Date && kb == K::Date) return Cell(x - y);
        return Cell(checkedDate(subtract ? x - y : x + y));
    }

    if (ka == K::Double || kb == K::Double) {
        double x = a.toDouble(), y = b.toDouble();
        return Cell(subtract ? x - y : x + y);
    }
    // Two singles stay single; a single with an integer or an amount is worked out in double.
    if (ka == K::Single && kb == K::Single) {
        float x = std::get<float>(a.value()), y = std::get<float>(b.value());
        return Cell(subtract ? x - y : x + y);
    }
    if (ka == K::Single || kb == K::Single) {
        double x = a.toDouble(), y = b.toDouble();
        return Cell(subtract ? x - y : x + y);
    }
    if (ka == K::Currency || kb == K::Currency) {
        // An integer converts to an amount exactly, so the sum is exact too and raises Overflow
        // past the range of Currency.
        Currency x = a.toCurrency(), y = b.toCurrency();
        return Cell(subtract ? x - y : x + y);
    }
    // Two integers: an integer while it fits, a double beyond.
    int x = std::get<std::int16_t>(a.value()), y = std::get<std::int16_t>(b.value());
    // The operands were widened to int, so this cannot overflow: 30000 + 10000 is 40000 and comes
    // back as a double.
    int r = subtract ? x - y : x + y;
    if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max())
        return Cell(static_cast<double>(r));
    return Cell(static_cast<std::int16_t>(r));
}

}  // namespace

Cell operator+(const Cell& a, const Cell& b) {
    return combine(a, b, false);
}
Cell operator-(const Cell& a, const Cell& b) {
    return combine(a, b, true);
}

std::string formatCell(const Cell& cell, std::string_view picture) {
    using K = Cell::Kind;
    bool datePicture = isDatePicture(picture);
    auto asDate = [&](double serial) -> std::string {
        // A number under a date picture is taken as a serial without its fraction. One outside the
        // range of dates falls back to its plain text rather than raising an error.
        double whole = std::trunc(serial);
        if (whole >= static_cast<double>(firstSerial()) && whole <= static_cast<double>(lastSerial()))
            return formatDate(Date{static_cast<std::int32_t>(whole)}, picture);
        return cell.toText();
    };
    switch (cell.kind()) {
        case K::Empty:
            return "";
        case K::Integer:
            return datePicture ? asDate(std::get<std::int16_t>(cell.value()))
                               : formatNumber(static_cast<int>(std::get<std::int16_t>(cell.value())), picture);
        case K::Currency:
            return datePicture ? asDate(cell.toDouble()) : formatNumber(std::get<Currency>(cell.value()), picture);
        case K::Single:
            return datePicture ? asDate(cell.toDouble()) : formatNumber(std::get<float>(cell.value()), picture);
        case K::Double:
            return datePicture ? asDate(cell.toDouble()) : formatNumber(std::get<double>(cell.value()), picture);
        case K::Date: {
            Date d = std::get<Date>(cell.value());
            if (datePicture) return formatDate(d, picture);
            // A picture without date fields, the empty one included, shows a date as its serial
            // number.
            return formatNumber(static_cast<int>(d.serial), picture);
        }
        case K::Text: {
            const std::string& text = std::get<std::string>(cell.value());
            if (datePicture) {
                // Text that reads as a date is shown in the picture's form; other text passes
                // through as typed.
                if (std::optional<Date> d = parseDate(text)) return formatDate(*d, picture);
                return text;
            }
            std::optional<double> number;
            // wholeTextNumber raises Overflow for something like "1e400"; showing a cell must not
            // fail on that, so the text is shown unchanged.
            try {
                number = wholeTextNumber(text);
            } catch (const RuntimeError&) {
                return text;
            }
            return number ? formatNumber(*number, picture) : text;
        }
    }
    return "";
}

// ---------------------------------------------------------------- helpers

namespace {

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx; not counting them
// counts characters.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string RightJustify(std::string_view text, int width) {
    if (width <= 0) return "";
    // Characters, not bytes: a "£" or "€" is one character of the field.
    std::size_t characters = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (isContinuationByte(text[i])) continue;
        // Stops at the first byte of the character that no longer fits, so a cut never splits one.
        // Text longer than the field keeps its first width characters and loses its end.
        if (characters == static_cast<std::size_t>(width)) break;
        ++characters;
    }
    if (i < text.size()) return std::string(text.substr(0, i));
    // The padding is counted in characters: "£5" is three bytes but two characters, and gets two
    // blanks in a field of four.
    return std::string(static_cast<std::size_t>(width) - characters, ' ') + std::string(text);
}

// Passes digits, backspace (8) and delete (127) through unchanged; other keys beep and give 0.
int DigitKeyFilter(int keyAscii) {
    if (keyAscii == 8 || keyAscii == 127) return keyAscii;
    if (keyAscii >= '0' && keyAscii <= '9') return keyAscii;
    platform::beep();
    return 0;
}

int DecimalKeyFilter(int keyAscii) {
    // 46 is the point. The filter sees one key and not the text already typed, so it does not
    // count the points.
    if (keyAscii == 46) return keyAscii;
    return DigitKeyFilter(keyAscii);
}

}  // namespace zel
