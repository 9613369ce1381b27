// The decimal engine under the value kinds. A value becomes a string of
// decimal digits with a power of ten, and every rounding works on those
// digits, so a half is a true decimal half and no binary noise leaks into a
// picture or a currency amount.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace values::detail {

// A value as ±digits × 10^exponent; digits carry no leading or trailing zeros
// and are empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
    // The power of ten of the leading digit.
    int leadingPower() const { return static_cast<int>(digits.size()) - 1 + exponent; }
};

// The decimal form of a double or a single: to the given number of
// significant digits, or the shortest that reads back as the same value when
// significant is 0.
Decimal decimalOf(double v, int significant);
Decimal decimalOf(float v, int significant);
// v × 10^exponent.
Decimal decimalOfInteger(std::int64_t v, int exponent);

enum class Rounding { HalfEven, HalfAwayFromZero };

// The magnitude of the value times 10^places, rounded to a whole number, as
// its digits without leading zeros ("" for zero).
std::string scaledDigits(const Decimal& d, int places, Rounding rounding);

// Plain notation: "1234.5", "0.05", "-3".
std::string fixedText(const Decimal& d);
// The general form of a number of the given precision: plain notation, or
// "1.5E+20" / "1E-05" when the value is too large or too small for it.
std::string generalText(const Decimal& d, int significant);

// Reads digits with at most one point and an exponent into a double through
// the decimal text, so the result is the nearest double. Overflow when the
// number is too large for a double; a number too small gives 0.
double decimalTextToDouble(bool negative, const std::string& intDigits, const std::string& fracDigits,
                           bool exponentNegative, const std::string& exponentDigits);

// The number a whole text stands for: blanks around it, an optional sign,
// digits (commas may group the digits in front of the point), an optional
// point and an optional complete exponent. Nothing when the text is no number.
std::optional<double> wholeTextNumber(std::string_view text);

// Divides by a positive divisor, a half going to the even neighbour.
inline __int128 divideHalfEven(__int128 value, __int128 divisor) {
    __int128 q = value / divisor;
    __int128 r = value % divisor;
    __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > divisor || (twice == divisor && (q % 2 != 0))) q += value < 0 ? -1 : 1;
    return q;
}

}  // namespace values::detail
