/*
 * Converts, adds, subtracts and formats cells whose kind is known only at run time. Conversions
 * visit the variant with one lambda for each kind, while arithmetic goes down a ladder of kinds in
 * which the first match decides the kind of the result. Texts are turned into doubles before the
 * ladder goes on, and formatting first asks whether the picture is one for dates. Conversions that
 * fail raise an error, but formatting falls back to the cell's plain text where a value does not
 * suit a date picture or a text is no number.
 */
#include "values/Cells.h"

#include <cmath>
#include <limits>
#include <optional>

#include "values/NumberText.h"
#include "values/detail/Decimal.h"

namespace values {

using namespace detail;

namespace {

// Joins the lambdas into one callable with all their call operators, so that std::visit picks by
// the type held. A kind that no lambda accepts does not compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets Overloaded{...} take its base types from the lambdas written in the braces.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

double Cell::toDouble() const {
    return std::visit(Overloaded{
                          [](Empty) { return 0.0; },
                          [](std::int16_t v) { return static_cast<double>(v); },
                          [](Currency v) { return v.toDouble(); },
                          [](float v) { return static_cast<double>(v); },
                          [](double v) { return v; },
                          [](Date v) { return static_cast<double>(v.serial); },
                          [](const std::string& v) {
                              // An empty optional means that the text as a whole is no number; it
                              // is turned into an error here so that callers never mistake it for
                              // 0.
                              std::optional<double> number = wholeTextNumber(v);
                              if (!number) raise(ErrorKind::TypeMismatch);
                              return *number;
                          },
                      },
                      value_);
}

Currency Cell::toCurrency() const {
    // Singles and doubles take separate routes because each is rounded from its own shortest
    // decimal form; widening a single first would bring in digits that its short form does not
    // show. A text goes through a double and so has no more than a double's precision.
    return std::visit(Overloaded{
                          [](Empty) { return Currency{}; },
                          [](std::int16_t v) { return Currency::fromInt(v); },
                          [](Currency v) { return v; },
                          [](float v) { return Currency::fromSingle(v); },
                          [](double v) { return Currency::fromDouble(v); },
                          [](Date v) { return Currency::fromInt(v.serial); },
                          [this](const std::string&) { return Currency::fromDouble(toDouble()); },
                      },
                      value_);
}

std::string Cell::toText() const {
    // Currency is written from its integer ticks with four decimals, 12500 ticks being 1.25,
    // without passing through a double that could not hold the largest amounts exactly.
    return std::visit(Overloaded{
                          [](Empty) { return std::string(); },
                          [](std::int16_t v) { return std::to_string(v); },
                          [](Currency v) { return fixedText(decimalOfInteger(v.ticks(), -4)); },
                          [](float v) { return generalText(decimalOf(v, 7), 7); },
                          [](double v) { return generalText(decimalOf(v, 15), 15); },
                          [](Date v) { return formatDate(v, "Short Date"); },
                          [](const std::string& v) { return v; },
                      },
                      value_);
}

namespace {

// Serves an empty cell minus a cell. The kind is kept where the result allows it; a text becomes a
// double, and a date stays a date with the opposite serial, raising Overflow if that lies outside
// the calendar.
Cell negated(const Cell& c) {
    return std::visit(Overloaded{
                          [](Empty) { return Cell(std::int16_t{0}); },
                          [](std::int16_t v) {
                              // -32768 has no positive counterpart in 16 bits, so it becomes the
                              // double 32768.
                              return v == std::numeric_limits<std::int16_t>::min()
                                         ? Cell(-static_cast<double>(v))
                                         : Cell(static_cast<std::int16_t>(-v));
                          },
                          [](Currency v) { return Cell(-v); },
                          [](float v) { return Cell(-v); },
                          [](double v) { return Cell(-v); },
                          [](Date v) { return Cell(dateFromSerial(-static_cast<double>(v.serial))); },
                          [](const std::string& v) { return Cell(-Cell(v).toDouble()); },
                      },
                      c.value());
}

// The order of the tests is the rule of precedence: text, empty, date, double, single, currency,
// integer. Each step may assume that the kinds handled above it are gone, which is what makes the
// std::get calls near the end valid.
Cell combine(const Cell& a, const Cell& b, bool subtract) {
    using K = Cell::Kind;
    K ka = a.kind(), kb = b.kind();

    // Texts: two texts are joined by "+"; otherwise a text counts as its number.
    if (ka == K::Text || kb == K::Text) {
        // "12" + "3" is the text "123", while "12" - "3" goes on to the numbers and gives the
        // double 9. A text plus an empty cell is the text unchanged.
        if (!subtract && ka == K::Text && (kb == K::Text || kb == K::Empty))
            return Cell(std::get<std::string>(a.value()) + (kb == K::Text ? std::get<std::string>(b.value()) : ""));
        if (!subtract && kb == K::Text && ka == K::Empty) return b;
        Cell na = ka == K::Text ? Cell(a.toDouble()) : a;
        Cell nb = kb == K::Text ? Cell(b.toDouble()) : b;
        // Neither operand is a text any more, so this recursion goes one level deep.
        return combine(na, nb, subtract);
    }

    // Empty counts as nothing at all: the other operand keeps its kind.
    if (ka == K::Empty && kb == K::Empty) return Cell(std::int16_t{0});
    if (kb == K::Empty) return a;
    // Subtracting from empty has to turn the sign; subtracting empty, as above, does not.
    if (ka == K::Empty) return subtract ? negated(b) : b;

    // Dates: a date moved by a number of days is a date; two dates differ by days.
    if (ka == K::Date || kb == K::Date) {
        double x = a.toDouble(), y = b.toDouble();
        // Only a date minus a date is a number of days. A number minus a date, or the sum of two
        // dates, still comes out as a date.
        if (subtract && ka == K::Date && kb == K::Date) return Cell(x - y);
        // The result is floored to a whole day: serial 45000 minus 0.25 gives 44999. Outside the
        // calendar it raises Overflow.
        return Cell(dateFromSerial(subtract ? x - y : x + y));
    }

    if (ka == K::Double || kb == K::Double) {
        double x = a.toDouble(), y = b.toDouble();
        return Cell(subtract ? x - y : x + y);
    }
    // Two singles are added in single precision; a single with an integer or currency is worked
    // out in double below.
    if (ka == K::Single && kb == K::Single) {
        float x = std::get<float>(a.value()), y = std::get<float>(b.value());
        return Cell(subtract ? x - y : x + y);
    }
    if (ka == K::Single || kb == K::Single) {
        double x = a.toDouble(), y = b.toDouble();
        return Cell(subtract ? x - y : x + y);
    }
    if (ka == K::Currency || kb == K::Currency) {
        // Only currency and integers are left here, so both conversions are exact and the sum is
        // made on ticks.
        Currency x = a.toCurrency(), y = b.toCurrency();
        return Cell(subtract ? x - y : x + y);
    }
    // Two integers: an integer while it fits, a double beyond.
    int x = std::get<std::int16_t>(a.value()), y = std::get<std::int16_t>(b.value());
    // The sum is made in int, where two 16-bit values cannot overflow: 32767 + 1 gives 32768,
    // which is then returned as a double.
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
        // The fraction is cut off toward zero, so 45000.9 shows the day 45000. A number outside
        // the calendar is shown as plain text instead of raising an error.
        if (isDateSerial(serial)) return formatDate(Date{static_cast<std::int32_t>(std::trunc(serial))}, picture);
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
            return formatNumber(static_cast<int>(d.serial), picture);
        }
        case K::Text: {
            const std::string& text = std::get<std::string>(cell.value());
            if (datePicture) {
                // Under a date picture only a text in a date form is converted; "45000" stays as
                // it is and is not taken for a serial.
                if (std::optional<Date> d = parseDate(text)) return formatDate(*d, picture);
                return text;
            }
            std::optional<double> number;
            try {
                // Reading the number can raise an error as well as give no value; either way the
                // text is shown unchanged.
                number = wholeTextNumber(text);
            } catch (const RuntimeError&) {
                return text;
            }
            return number ? formatNumber(*number, picture) : text;
        }
    }
    return "";
}

}  // namespace values
