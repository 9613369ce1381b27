/*
 * Reads numbers from typed text and writes them by a picture, in the marks of a locale. For
 * reading, typedNumber rewrites the text into a plain form with "." as the point and leadingNumber
 * takes the number at its start. For writing, each formatNumber turns its value into a Decimal,
 * and formatDecimal rounds it to the places of the parsed picture and fills them in.
 * spreadsheetFigure strips a shown figure of its symbol and group marks. Overloads without marks
 * fetch the locale's and pass them on.
 */
#include "values/NumberText.h"

#include <cmath>
#include <vector>

#include "values/detail/Decimal.h"
#include "values/detail/FigureScan.h"
#include "values/detail/TextScan.h"

namespace values {

using namespace detail;

// Reads as far as the text makes a number and ignores the rest; without a digit the result is 0.
// Blanks may stand between the digits, so "1 2.5abc" gives 12.5. A number too large raises
// Overflow in decimalTextToDouble.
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

double typedNumber(std::string_view text) {
    return typedNumber(text, services::localeNumberMarks());
}

double typedNumber(std::string_view text, const NumberMarks& marks) {
    // The figure in the plain form of the leading number: the digits in
    // ASCII, the decimal mark "." and the group marks that group the digits
    // as the locale does left out; any other mark ends the number.
    const bool spaceGroups = isSpaceMark(marks.group);
    bool point = false;
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A space goes on as a blank, which leadingNumber skips between digits, so spaces need no
        // check of their grouping.
        if (spaceGroups) {
            if (const std::size_t space = spaceAt(text, i)) {
                plain += ' ';
                i += space;
                continue;
            }
        }
        if (const DigitAt d = digitAt(text, i); d.size > 0) {
            plain += d.digit;
            i += d.size;
            continue;
        }
        if (const std::size_t size = decimalMarkAt(text, i, marks)) {
            plain += '.';
            point = true;
            i += size;
            continue;
        }
        if (const std::size_t size = groupMarkAt(text, i, marks)) {
            // A group mark behind the decimal mark, without a digit in front or before a wrong
            // number of digits ends the figure: "1,23" with English marks gives 1.
            if (point || plain.empty() || !isDigit(plain.back()) || !groupsDigits(text, i + size, marks)) break;
            i += size;
            continue;
        }
        // A point or comma that is no mark of this locale must stop here, as leadingNumber would
        // take the point for a decimal mark: "1.5" where the decimal mark is a comma and the group
        // mark a space gives 1.
        if (text[i] == '.' || text[i] == ',') break;
        // Signs, exponents and letters go through as they are, for leadingNumber to judge: "1,5e3"
        // with German marks becomes "1.5e3", which is 1500.
        plain += text[i++];
    }
    return leadingNumber(plain);
}

std::string localeFigure(std::string_view plain) {
    return localeFigure(plain, services::localeNumberMarks());
}

// Expects a figure without group marks, since every point in it becomes the decimal mark.
std::string localeFigure(std::string_view plain, const NumberMarks& marks) {
    std::string out;
    out.reserve(plain.size());
    for (const char c : plain) {
        if (c == '.')
            out += marks.decimal;
        else
            out += c;
    }
    return out;
}

std::string spreadsheetFigure(std::string_view shown) {
    return spreadsheetFigure(shown, services::localeNumberMarks());
}

namespace {

// The length of a currency symbol at text[i]: "$", or one character beyond
// ASCII that is no digit and no mark of the locale; 0 when none stands there.
std::size_t currencySymbolAt(std::string_view text, std::size_t i, const NumberMarks& marks) {
    if (i >= text.size()) return 0;
    if (text[i] == '$') return 1;
    // Bytes from 0xC0 up begin a UTF-8 character of several bytes. Digits and marks are ruled out
    // first, or an Arabic digit would be dropped as a symbol.
    if (static_cast<unsigned char>(text[i]) < 0xC0 || digitAt(text, i).size > 0 ||
        decimalMarkAt(text, i, marks) > 0 || groupMarkAt(text, i, marks) > 0)
        return 0;
    std::size_t end = i + 1;
    while (end < text.size() && isContinuationByte(text[end])) ++end;
    return end - i;
}

}  // namespace

// Takes off the currency symbol and group marks but keeps the locale's decimal mark and a percent
// sign: "-$1,234.50" gives "-1234.50". Whatever does not fit the form from end to end comes back
// exactly as it was shown, outer blanks included.
std::string spreadsheetFigure(std::string_view shown, const NumberMarks& marks) {
    const std::string_view text = trimBlanks(shown);
    std::string out;
    std::size_t i = 0;
    const auto sign = [&] {
        // Called before and after the symbol, so both "-$5" and "$-5" give "-5"; once a minus is
        // taken, a second one is left standing and the text is returned unchanged.
        if (out.empty() && i < text.size() && text[i] == '-') out += text[i++];
    };
    sign();
    i += currencySymbolAt(text, i, marks);
    sign();
    // The whole digits, grouped by threes after the first group.
    int run = 0, groups = 0;
    bool digits = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            out += text[i];
            ++run;
            digits = true;
        } else if (run > 0 && text.substr(i, marks.group.size()) == marks.group) {
            // The first group may have one to three digits, each later one must have three;
            // "1234,567" is returned unchanged.
            if (run > 3 || (groups > 0 && run != 3)) return std::string(shown);
            ++groups;
            run = 0;
            // The loop's own step covers the last byte of the mark.
            i += marks.group.size() - 1;
        } else {
            break;
        }
    }
    // The last group is closed by no mark, so it is checked here: "1,23" is returned unchanged.
    if (groups > 0 && run != 3) return std::string(shown);
    if (!marks.decimal.empty() && text.substr(i, marks.decimal.size()) == marks.decimal) {
        out += marks.decimal;
        i += marks.decimal.size();
        const std::size_t decimals = i;
        for (; i < text.size() && isDigit(text[i]); ++i) out += text[i];
        // A decimal mark needs a digit behind it, though none in front: ".5" passes, "12." does
        // not.
        if (i == decimals) return std::string(shown);
        digits = true;
    }
    if (i < text.size() && text[i] == '%') out += text[i++];
    return digits && i == text.size() ? out : std::string(shown);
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
    int integerPlaces = 0;
    // Counted from the first '0' on, with every later place in front of the point: "#0##" asks for
    // at least three digits.
    int minimumIntegerDigits = 0;
    std::vector<bool> fractionAlwaysShown;  // per decimal place: '0' rather than '#'
};

// Works in two passes, because whether a comma groups depends on the places on both sides of it.
// Literals carry the code 0, so a quoted or escaped "0" is not taken for a digit place. A second
// point is a literal, and a quote left open runs to the end.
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
            p.hasPoint = true;
            raw.push_back({'.', {}});
        } else if (c == '%') {
            p.percent = true;
            raw.push_back({0, "%"});
        } else if (c == '\\' && i + 1 < text.size()) {
            raw.push_back({0, std::string(1, text[++i])});
        } else if (c == '"') {
            std::size_t close = text.find('"', i + 1);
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
        // "#,##0" groups; in ",##0" or "##0," the comma has places on one side and does nothing.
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

// Writes d by the picture, or gives generalForm in the locale's decimal mark when the picture is
// blank. The Decimal comes by value because a percent picture changes its exponent.
std::string formatDecimal(Decimal d, std::string_view pictureText, const std::string& generalForm,
                          const NumberMarks& marks) {
    if (trimBlanks(pictureText).empty()) return localeFigure(generalForm, marks);
    Picture p = parsePicture(pictureText);
    // Multiplies by 100 without touching a digit, and before rounding: 0.125 by "0.0%" gives
    // "12.5%".
    if (p.percent && !d.isZero()) d.exponent += 2;
    int places = static_cast<int>(p.fractionAlwaysShown.size());
    std::string all = scaledDigits(d, places, Rounding::HalfAwayFromZero);
    // The sign depends on what is left after rounding: -0.004 by "0.00" shows "0.00", not "-0.00".
    bool negative = d.negative && !all.empty();

    std::string intDigits, fracDigits;
    // The last `places` digits are the decimals: 1234.5 by "0.00" comes as "123450" and splits
    // into "1234" and "50". A shorter string is filled with zeros in front, so 0.05 comes as "5"
    // and gives "05".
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
        // The mark goes in when the digits still to come are a multiple of three: in 1234567 after
        // the 1, with six left, and after the 4, with three left.
        std::size_t after = intDigits.size() - 1 - i;
        if (p.grouping && after > 0 && after % 3 == 0) out += marks.group;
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
        // 1234 by "0-0" has index 2 at the first place, which writes 123, and index 3 at the
        // second: "123-4". With fewer digits than places the index starts below zero and those
        // places stay empty.
        if (place == 0) {
            for (long i = 0; i <= index; ++i) emitDigit(static_cast<std::size_t>(i));
        } else if (index >= 0) {
            emitDigit(static_cast<std::size_t>(index));
        }
        ++place;
    }
    // A picture without whole places still shows the whole digits: 12.5 by ".00" gives "12.50".
    if (p.integerPlaces == 0) emitAllDigits();
    // The point is written even when no decimal follows: 5 by "#.##" gives "5.".
    if (p.hasPoint) out += marks.decimal;
    std::size_t fracPlace = 0;
    for (const Picture::Token& t : p.fractionPart) {
        if (t.kind == Picture::Kind::Literal) {
            out += t.text;
            continue;
        }
        // Places beyond fracShown write nothing, but literals among them still appear; 1.5 by
        // "0.0#" gives "1.5".
        if (fracPlace < fracShown) out += fracDigits[fracPlace];
        ++fracPlace;
    }
    return out;
}

Decimal decimalOf(Currency c) {
    // A Currency counts ten-thousandths, so 12.5 is 125000 ticks and the conversion is exact.
    return decimalOfInteger(c.ticks(), -4);
}

}  // namespace

std::string formatNumber(Currency value, std::string_view picture, const NumberMarks& marks) {
    Decimal d = decimalOf(value);
    return formatDecimal(d, picture, fixedText(d), marks);
}

// Infinities and NaN return before decimalOf, which needs a finite value, and ignore the picture.
// The rest is first taken to 15 significant digits, which hides the binary remainder: 1.005 is
// stored slightly below that, yet by "0.00" it gives "1.01".
std::string formatNumber(double value, std::string_view picture, const NumberMarks& marks) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    Decimal d = decimalOf(value, 15);
    return formatDecimal(d, picture, generalText(d, 15), marks);
}

std::string formatNumber(float value, std::string_view picture, const NumberMarks& marks) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Seven digits suit a float: 16777216 with a blank picture gives "1.677722E+07".
    Decimal d = decimalOf(value, 7);
    return formatDecimal(d, picture, generalText(d, 7), marks);
}

std::string formatNumber(int value, std::string_view picture, const NumberMarks& marks) {
    Decimal d = decimalOfInteger(value, 0);
    return formatDecimal(d, picture, fixedText(d), marks);
}

std::string formatNumber(Currency value, std::string_view picture) {
    return formatNumber(value, picture, services::localeNumberMarks());
}

std::string formatNumber(double value, std::string_view picture) {
    return formatNumber(value, picture, services::localeNumberMarks());
}

std::string formatNumber(float value, std::string_view picture) {
    return formatNumber(value, picture, services::localeNumberMarks());
}

std::string formatNumber(int value, std::string_view picture) {
    return formatNumber(value, picture, services::localeNumberMarks());
}

}  // namespace values
