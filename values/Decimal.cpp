/*
 * Turns numbers into decimal digits, rounds and prints those digits, and reads numbers back out of
 * text. A value travels as a digit string times a power of ten, so scaling and rounding work on
 * decimal digits and not on binary fractions. Floating-point values come in through the text of
 * std::to_chars and integers through std::to_string; both pass normalize, whose form the later
 * steps rely on. The other way, wholeTextNumber splits a text into digit strings and
 * decimalTextToDouble converts them, raising Overflow for what is too large.
 */
#include "values/detail/Decimal.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "values/RuntimeError.h"
#include "values/detail/TextScan.h"

namespace values::detail {

namespace {

// Leaves no zero at either end of the digits, and zero itself as an empty string without a sign.
// "00120" with exponent 0 becomes "12" with exponent 1, the same value.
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
        // std::from_chars takes no leading plus sign, so the sign is stepped over by hand.
        if (p < last && (*p == '+' || *p == '-')) {
            negativePower = *p == '-';
            ++p;
        }
        std::from_chars(p, last, power);
        if (negativePower) power = -power;
    }
    // The digits were collected without their point, so the places behind it come off the power:
    // "1.25e+01" gives "125" with exponent 1 - 2 = -1, which is 12.5.
    d.exponent = power - fractionDigits;
    normalize(d);
    return d;
}

}  // namespace

// Scientific form has one digit in front of the point, hence a precision of one less than the
// digits wanted; zero or less asks for the shortest text that reads back as the same value. The
// value must be finite, as the letters of "inf" or "nan" would be collected as digits.
Decimal decimalOf(double v, int significant) {
    char buf[64];
    auto r = significant > 0 ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significant - 1)
                             : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return fromScientific(buf, r.ptr);
}

// Works on the float itself: the shortest text of 0.1f is 1e-01, while the same value widened to
// double would bring out 0.10000000149011612.
Decimal decimalOf(float v, int significant) {
    char buf[64];
    auto r = significant > 0 ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significant - 1)
                             : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return fromScientific(buf, r.ptr);
}

Decimal decimalOfInteger(std::int64_t v, int exponent) {
    Decimal d;
    d.negative = v < 0;
    // Negated as unsigned, because the lowest 64-bit integer has no positive counterpart in the
    // signed type.
    std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    d.digits = std::to_string(magnitude);
    d.exponent = exponent;
    normalize(d);
    return d;
}

// Gives the digits of the magnitude times ten to the power of places, rounded to a whole number;
// the sign is left to the caller and zero is "". With no places, 12.5 becomes "13" under
// HalfAwayFromZero and otherwise "12", because the 2 is even.
std::string scaledDigits(const Decimal& d, int places, Rounding rounding) {
    if (d.isZero()) return "";
    const std::string& s = d.digits;
    long shift = static_cast<long>(d.exponent) + places;
    if (shift >= 0) return s + std::string(static_cast<std::size_t>(shift), '0');
    std::size_t cut = static_cast<std::size_t>(-shift);
    if (cut > s.size()) return "";  // below half of the last place kept
    std::string kept = s.substr(0, s.size() - cut);
    // The cut may take all the digits. Then nothing is kept and the first digit alone decides: 0.5
    // with no places gives "1" or, to the even zero, "".
    char firstDropped = s[s.size() - cut];
    bool restNonZero = s.find_first_not_of('0', s.size() - cut + 1) != std::string::npos;
    bool lastKeptOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
    bool up = firstDropped > '5' ||
              (firstDropped == '5' && (restNonZero || rounding == Rounding::HalfAwayFromZero || lastKeptOdd));
    // Nines turn to zeros from the right until a digit can take the carry; when none is left a 1
    // goes in front, so 99.9 with no places gives "100".
    if (up) {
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

std::string fixedText(const Decimal& d) {
    if (d.isZero()) return "0";
    std::string out = d.negative ? "-" : "";
    int n = static_cast<int>(d.digits.size());
    if (d.exponent >= 0) return out + d.digits + std::string(static_cast<std::size_t>(d.exponent), '0');
    // "125" with exponent -1 has two digits in front and gives "12.5"; "5" with exponent -3 has
    // -2, so two zeros follow the point: "0.005".
    int before = n + d.exponent;  // digits in front of the point
    if (before > 0)
        return out + d.digits.substr(0, static_cast<std::size_t>(before)) + "." +
               d.digits.substr(static_cast<std::size_t>(before));
    return out + "0." + std::string(static_cast<std::size_t>(-before), '0') + d.digits;
}

std::string generalText(const Decimal& d, int significant) {
    if (d.isZero()) return "0";
    int power = d.leadingPower();
    // With 15 significant digits, 1e14 is written out in full and 1e15 becomes "1E+15"; at the
    // small end 0.0001 stays as it is and 0.00001 becomes "1E-05".
    if (power < significant && power >= -4) return fixedText(d);
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    out += power < 0 ? "E-" : "E+";
    std::string p = std::to_string(power < 0 ? -power : power);
    if (p.size() < 2) p.insert(p.begin(), '0');
    return out + p;
}

double decimalTextToDouble(bool negative, const std::string& intDigits, const std::string& fracDigits,
                           bool exponentNegative, const std::string& exponentDigits) {
    std::string expo = exponentDigits;
    std::size_t nz = expo.find_first_not_of('0');
    expo = nz == std::string::npos ? "0" : expo.substr(nz);
    if (expo.size() > 7) expo = "9999999";  // far beyond the range either way
    long power = std::stol(expo) * (exponentNegative ? -1 : 1);

    std::string text = (intDigits.empty() ? "0" : intDigits) + "." + fracDigits + "e" + std::to_string(power);
    double value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars reports too large and too small with the same error and leaves value as it
    // was. The leading digit of 1e400 has power 400, which raises Overflow; that of 1e-400 has
    // -400, which gives 0.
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
    // Drops the sign of a zero, so "-0" does not give a negative zero.
    if (value == 0) return 0.0;
    return negative ? -value : value;
}

// The whole text must be a number: anything left over gives nullopt, as does a text without
// digits. A number too large for a double raises Overflow instead.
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
    // A comma is passed over between two digits, whatever the size of the groups; "1,,2" or "12,"
    // stops here and is refused at the end.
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
        if (expDigits.empty()) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    return decimalTextToDouble(negative, intDigits, fracDigits, expNegative, expDigits);
}

}  // namespace values::detail
