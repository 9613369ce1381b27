// The value kinds every form works with: currency, 16-bit integers, variant
// cells and dates, the run-time error, dimensioned arrays, and the helpers
// that read a typed number and show a number through a picture.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zel {

// ---------------------------------------------------------------- errors

enum class ErrorKind {
    InvalidProcedureCall = 5,
    Overflow = 6,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13,
    BadFileName = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    DeviceIOError = 57,
    InputPastEndOfFile = 62,
    PermissionDenied = 70,
    PathNotFound = 76,
};

// The text the system gives each kind ("Overflow", "Subscript out of range", ...).
std::string errorDescription(ErrorKind kind);

// The one run-time error type. what() reads "Run-time error '6': Overflow".
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(ErrorKind kind);
    ErrorKind kind() const { return kind_; }
    int number() const { return static_cast<int>(kind_); }
    std::string description() const { return errorDescription(kind_); }

private:
    ErrorKind kind_;
};

[[noreturn]] void raise(ErrorKind kind);

// ---------------------------------------------------------------- currency

// A signed 64-bit count of ten-thousandths. Arithmetic outside the range
// raises Overflow; a product is rounded back to 4 decimals, a half to even.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromTicks(std::int64_t ticks) {
        Currency c;
        c.ticks_ = ticks;
        return c;
    }
    // Rounds to 4 decimals, a half to the even neighbour; Overflow outside the range.
    static Currency fromDouble(double value);
    static Currency fromInt(std::int64_t whole);  // Overflow outside the range

    constexpr std::int64_t ticks() const { return ticks_; }
    double toDouble() const { return static_cast<double>(ticks_) / 10000.0; }
    bool isZero() const { return ticks_ == 0; }

    Currency operator-() const;
    Currency& operator+=(Currency other);
    Currency& operator-=(Currency other);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    friend Currency operator*(Currency a, Currency b);  // exact, then rounded half to even
    friend Currency operator*(Currency a, std::int64_t b);
    friend auto operator<=>(Currency a, Currency b) = default;
    friend bool operator==(Currency a, Currency b) = default;

private:
    std::int64_t ticks_ = 0;
};

// Conversions as the calculations use them.
Currency toCurrency(double value);     // as Currency::fromDouble
std::int16_t toInt16(double value);    // rounds half to even; Overflow outside -32768..32767
std::int16_t toInt16(Currency value);  // exact, half to even
double toDouble(Currency value);

// ---------------------------------------------------------------- dates

// A calendar day: days since 30 December 1899 (day 1 is 31 December 1899).
struct Date {
    std::int32_t serial = 0;
    friend auto operator<=>(Date, Date) = default;
    friend bool operator==(Date, Date) = default;
};

Date makeDate(int year, int month, int day);  // Overflow when not a real day
void splitDate(Date date, int& year, int& month, int& day);
Date today();

// The short date form: the locale's numeric short date with a four-digit
// year ("M/d/yyyy", "dd/MM/yyyy", "dd.MM.yyyy"), or "yyyy-MM-dd" when the
// locale's short form is not numeric.
std::string shortDatePattern();
// Reads a date typed or stored as text: the short date form, the ISO form
// (yyyy-MM-dd) and two-digit years (00-29 are 2000-2029, 30-99 are 1930-1999).
std::optional<Date> parseDate(std::string_view text);
// Formats a date by a picture: "Short Date", or a picture of d, dd, m, mm,
// yy, yyyy and separators ("d-m-yy": day and month without leading zeros).
std::string formatDate(Date date, std::string_view picture);

// ---------------------------------------------------------------- cells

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
    bool isNumber() const;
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

// ---------------------------------------------------------------- arrays

// A one-dimensional array with its dimensioned or erased state. Reading an
// erased array or outside its bounds raises "Subscript out of range".
template <class T>
class Array1 {
public:
    void dim(int lower, int upper) {
        if (upper < lower) raise(ErrorKind::SubscriptOutOfRange);
        lower_ = lower;
        cells_.assign(static_cast<std::size_t>(upper - lower + 1), T{});
        dimensioned_ = true;
    }
    void erase() {
        cells_.clear();
        dimensioned_ = false;
    }
    bool dimensioned() const { return dimensioned_; }
    int lbound() const {
        check();
        return lower_;
    }
    int ubound() const {
        check();
        return lower_ + static_cast<int>(cells_.size()) - 1;
    }
    T& operator()(int i) { return cells_[index(i)]; }
    const T& operator()(int i) const { return cells_[index(i)]; }

private:
    void check() const {
        if (!dimensioned_) raise(ErrorKind::SubscriptOutOfRange);
    }
    std::size_t index(int i) const {
        check();
        if (i < lower_ || i > lower_ + static_cast<int>(cells_.size()) - 1) raise(ErrorKind::SubscriptOutOfRange);
        return static_cast<std::size_t>(i - lower_);
    }
    std::vector<T> cells_;
    int lower_ = 0;
    bool dimensioned_ = false;
};

// A two-dimensional array indexed (column, row).
template <class T>
class Array2 {
public:
    void dim(int colLower, int colUpper, int rowLower, int rowUpper) {
        if (colUpper < colLower || rowUpper < rowLower) raise(ErrorKind::SubscriptOutOfRange);
        colLower_ = colLower;
        rowLower_ = rowLower;
        cols_ = colUpper - colLower + 1;
        rows_ = rowUpper - rowLower + 1;
        cells_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), T{});
        dimensioned_ = true;
    }
    void erase() {
        cells_.clear();
        cols_ = rows_ = 0;
        dimensioned_ = false;
    }
    bool dimensioned() const { return dimensioned_; }
    int lbound(int dimension) const {
        check();
        return dimension == 1 ? colLower_ : rowLower_;
    }
    int ubound(int dimension) const {
        check();
        return dimension == 1 ? colLower_ + cols_ - 1 : rowLower_ + rows_ - 1;
    }
    T& operator()(int col, int row) { return cells_[index(col, row)]; }
    const T& operator()(int col, int row) const { return cells_[index(col, row)]; }

private:
    void check() const {
        if (!dimensioned_) raise(ErrorKind::SubscriptOutOfRange);
    }
    std::size_t index(int col, int row) const {
        check();
        int c = col - colLower_, r = row - rowLower_;
        if (c < 0 || c >= cols_ || r < 0 || r >= rows_) raise(ErrorKind::SubscriptOutOfRange);
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c);
    }
    std::vector<T> cells_;
    int colLower_ = 0, rowLower_ = 0, cols_ = 0, rows_ = 0;
    bool dimensioned_ = false;
};

// ---------------------------------------------------------------- numbers as text

// The leading number of a text: blanks (spaces, tabs, line feeds, carriage
// returns) are skipped, also between digits; then an optional sign, digits, an
// optional "." with digits and an optional exponent. No number gives 0; a
// number too large for a double raises Overflow.
double leadingNumber(std::string_view text);

// A number through a picture: "#" a digit shown only when needed, "0" a digit
// always shown, "." the point, a "," between digit places thousands
// separators, "%" multiplies by 100 and shows the sign. Rounds half away from
// zero on the decimal form of the value (a double taken to 15 significant
// digits, a single to 7; currency is exact). A negative value gets a leading
// "-" unless it rounds to zero.
std::string formatNumber(Currency value, std::string_view picture);
std::string formatNumber(double value, std::string_view picture);
std::string formatNumber(float value, std::string_view picture);
std::string formatNumber(int value, std::string_view picture);
// A cell through a picture: empty gives "", a number as above, a date by
// formatDate (a number picture shows its serial), a text that reads as a
// number through the picture, any other text as it is.
std::string formatCell(const Cell& cell, std::string_view picture);

// ---------------------------------------------------------------- helpers

// The text right-justified into a field of w blanks; a longer text keeps its
// first w characters.
std::string RightJustify(std::string_view text, int width);

// Key filters for numeric boxes: Backspace (8), Delete (127) and the digits
// pass; the decimal filter also passes the point (46). Anything else beeps
// and gives 0.
int DigitKeyFilter(int keyAscii);
int DecimalKeyFilter(int keyAscii);

}  // namespace zel
