// The variant cells of TrendData and EarningsData.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "values/Currency.h"
#include "values/Dates.h"

namespace values {

struct Empty {
    friend bool operator==(Empty, Empty) = default;
};

// A variant cell of TrendData and EarningsData: empty, a number (16-bit
// integer, currency, single or double, keeping its kind), a date or a text.
class Cell {
public:
    using Value = std::variant<Empty, std::int16_t, Currency, float, double, Date, std::string>;
    enum class Kind { Empty, Integer, Currency, Single, Double, Date, Text };

    Cell() = default;
    Cell(std::int16_t v) : value_(v) {}
    Cell(Currency v) : value_(v) {}
    Cell(float v) : value_(v) {}
    Cell(double v) : value_(v) {}
    Cell(Date v) : value_(v) {}
    Cell(std::string v) : value_(std::move(v)) {}
    Cell(const char* v) : value_(std::string(v)) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    const Value& value() const { return value_; }

    // Numeric value: empty is 0, a date its serial, a text its number when the
    // whole text reads as one; otherwise Type mismatch.
    double toDouble() const;
    Currency toCurrency() const;  // Overflow outside the range; Type mismatch as toDouble
    // The text of the cell as the system writes it: empty "", numbers in their
    // shortest form (a double to 15 significant digits, a single to 7), a date
    // in the short date form, a text as it is.
    std::string toText() const;

    friend bool operator==(const Cell&, const Cell&) = default;

private:
    Value value_;
};

// Arithmetic that follows the kinds: currency with currency or an integer
// gives currency; either with a single or double gives a double. Two singles
// give a single; two integers an integer, or a double when the result does not
// fit. Empty takes the other's kind. A date moved by a number is a date, two
// dates differ by a double of days. "+" joins two texts; otherwise a text
// counts as its number (Type mismatch when it is none).
Cell operator+(const Cell& a, const Cell& b);
Cell operator-(const Cell& a, const Cell& b);

// A cell through a picture: empty gives "", a number as above, a date by
// formatDate (a number picture shows its serial), a text that reads as a
// number through the picture, any other text as it is.
std::string formatCell(const Cell& cell, std::string_view picture);

}  // namespace values
