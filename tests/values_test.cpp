// The value kinds and the number and date helpers. They know no window
// system: this program runs without one, with value services of its own.
#include "values/Values.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

using namespace values;

namespace {

// The system as these tests set it: the locale's short date format, today's
// date, and a count of the beeps.
struct TestSystem {
    // This default names the month, so the short date form falls back to yyyy-MM-dd (see
    // NamesOfMonthsGiveTheIsoPattern). Tests that never choose a format therefore run with ISO
    // dates.
    std::string shortDateFormat = "d MMM yyyy";
    int year = 2026, month = 1, day = 5;
    int beeps = 0;
    // No test changes the marks, so the commas and points expected in the number tests are those
    // of a default NumberMarks.
    NumberMarks marks;
};
// One mutable object is shared by all the tests of the program. A test that changes a field has to
// put it back, or a later test reads the changed format or date.
TestSystem testSystem;

// googletest runs this SetUp before the first test, which is when the value helpers get their
// beep, date format, current date and number marks.
class ValueServicesEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The lambdas capture nothing and read testSystem when they are called, not when they are
        // installed. That is how a test can assign a field of testSystem and see the effect in the
        // next call without installing the services again.
        installValueServices({[] { ++testSystem.beeps; }, [] { return testSystem.shortDateFormat; },
                              [](int& y, int& m, int& d) {
                                  y = testSystem.year;
                                  m = testSystem.month;
                                  d = testSystem.day;
                              },
                              [] { return testSystem.marks; }});
    }
};
// Initialising this constant registers the environment before main runs, so it is in place when
// the tests start. googletest takes ownership of the object and deletes it; nothing here may do
// so.
const ::testing::Environment* const valueServices = ::testing::AddGlobalTestEnvironment(new ValueServicesEnvironment);

// The limits are in ticks, 10000 to one unit, so kMax stands for 922337203685477.5807. kMin lies
// one tick further from zero than kMax, which is why several edge cases below differ by sign.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Runs f and gives back the kind of the RuntimeError it raises, so that a test can compare kinds
// in one expression. An exception of another type is not caught here and reaches googletest, which
// fails the test.
template <class F>
ErrorKind errorOf(F&& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.kind();
    }
    // ADD_FAILURE is used because FAIL returns from the function without a value and so compiles
    // only in void functions. The kind returned afterwards just satisfies the signature; no test
    // here expects it, so the caller's comparison fails as well.
    ADD_FAILURE() << "no run-time error raised";
    return ErrorKind::InvalidProcedureCall;
}

// ---------------------------------------------------------------- errors

TEST(RuntimeErrorTest, WhatNamesNumberAndDescription) {
    // The number in the quotes is part of the expected text, so renumbering a kind breaks these
    // checks even when its description stays the same.
    EXPECT_STREQ(RuntimeError(ErrorKind::Overflow).what(), "Run-time error '6': Overflow");
    EXPECT_STREQ(RuntimeError(ErrorKind::SubscriptOutOfRange).what(), "Run-time error '9': Subscript out of range");
    EXPECT_STREQ(RuntimeError(ErrorKind::InvalidRowValue).what(), "Run-time error '30009': Invalid Row value");
}

TEST(RuntimeErrorTest, Descriptions) {
    const std::pair<ErrorKind, const char*> cases[] = {
        {ErrorKind::InvalidProcedureCall, "Invalid procedure call or argument"},
        {ErrorKind::Overflow, "Overflow"},
        {ErrorKind::SubscriptOutOfRange, "Subscript out of range"},
        {ErrorKind::DivisionByZero, "Division by zero"},
        {ErrorKind::TypeMismatch, "Type mismatch"},
        {ErrorKind::BadFileName, "Bad file name or number"},
        {ErrorKind::FileNotFound, "File not found"},
        {ErrorKind::BadFileMode, "Bad file mode"},
        {ErrorKind::DeviceIOError, "Device I/O error"},
        {ErrorKind::InputPastEndOfFile, "Input past end of file"},
        {ErrorKind::PermissionDenied, "Permission denied"},
        {ErrorKind::PathNotFound, "Path not found"},
        {ErrorKind::InvalidRowValue, "Invalid Row value"},
        {ErrorKind::InvalidColumnValue, "Invalid Column value"},
    };
    for (const auto& [kind, text] : cases) EXPECT_EQ(errorDescription(kind), text);
}

// ---------------------------------------------------------------- currency

TEST(CurrencyTest, FromDoubleRoundsHalfToEvenOnTheDecimalValue) {
    // The second figure is the amount in ticks. 1.23455 is 12345.5 ticks and goes up to the even
    // 12346, while 1.23445 is 12344.5 and goes down to the even 12344. Most such decimals have no
    // exact double, so rounding the binary value could miss the tie; the expected results need the
    // decimal reading.
    const std::pair<double, std::int64_t> cases[] = {
        {0.00005, 0},
        {0.00015, 2},
        {0.00025, 2},
        {0.00035, 4},
        {-0.00015, -2},
        {-0.00025, -2},
        {2.5e-5, 0},
        {0.000051, 1},
        {1.23455, 12346},
        {1.23445, 12344},
        {0.1, 1000},
        {1234.5678, 12345678},
        {-1234.5678, -12345678},
        {1e-20, 0},
        {0.0, 0},
        {-0.0, 0},
        {0.1 + 0.2, 3000},
        {99999.99995, 1000000000},
        {12.34565, 123456},
        {922337203685477.5, 9223372036854775000},
        {-922337203685477.5, -9223372036854775000},
    };
    for (const auto& [value, ticks] : cases) EXPECT_EQ(Currency::fromDouble(value).ticks(), ticks) << value;
}

// Infinity and NaN must end as Overflow like any amount that is too large. NaN needs care when the
// range check is changed: it compares false with both limits, so a test for "below the least or
// above the largest" alone lets it through.
TEST(CurrencyTest, FromDoubleOverflowsOutsideTheRange) {
    // 922337203685477.5807 as a double is 922337203685477.625, past the largest amount.
    const double cases[] = {922337203685477.5807,
                            922337203685477.625,
                            -922337203685477.625,
                            1e15,
                            -1e15,
                            1e300,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double v : cases) EXPECT_EQ(errorOf([&] { Currency::fromDouble(v); }), ErrorKind::Overflow) << v;
    EXPECT_EQ(errorOf([] { toCurrency(1e16); }), ErrorKind::Overflow);
}

TEST(CurrencyTest, FromIntAndItsLimits) {
    // The largest whole amount is 922337203685477, which leaves 5807 ticks unused below kMax. One
    // unit more needs 10000 further ticks and no longer fits. The same whole number is the limit
    // on the negative side.
    EXPECT_EQ(Currency::fromInt(922337203685477).ticks(), 9223372036854770000);
    EXPECT_EQ(Currency::fromInt(-922337203685477).ticks(), -9223372036854770000);
    EXPECT_EQ(Currency::fromInt(-5).ticks(), -50000);
    EXPECT_EQ(errorOf([] { Currency::fromInt(922337203685478); }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { Currency::fromInt(-922337203685478); }), ErrorKind::Overflow);
}

TEST(CurrencyTest, AdditionAndSubtractionOverflowAtTheEdges) {
    Currency max = Currency::fromTicks(kMax), min = Currency::fromTicks(kMin), tick = Currency::fromTicks(1);
    // The order matters at the edge: a tick is taken off first and then put back, so the sum in
    // between stays in range. Adding first would overflow, as the checks below show.
    EXPECT_EQ((max - tick + tick).ticks(), kMax);
    EXPECT_EQ((min + tick - tick).ticks(), kMin);
    EXPECT_EQ(errorOf([&] { max + tick; }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([&] { min - tick; }), ErrorKind::Overflow);
    // The negative of kMin would be kMax plus one tick, which does not exist, so negation must
    // raise an error instead of wrapping round to kMin.
    EXPECT_EQ(errorOf([&] { -min; }), ErrorKind::Overflow);
    EXPECT_EQ((-max).ticks(), -kMax);
    Currency c = Currency::fromInt(5);
    // 5 is 50000 ticks and 0.25 is 2500, which leaves 47500.
    c -= Currency::fromDouble(0.25);
    EXPECT_EQ(c.ticks(), 47500);
    // Subtracting minus one tick is adding one, so this overflows at the upper edge. The compound
    // operators must work out the result before they store it, because the check at the end reads
    // the same max after two failed operations.
    EXPECT_EQ(errorOf([&] { max -= -tick; }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([&] { max += tick; }), ErrorKind::Overflow);
    EXPECT_EQ(max.ticks(), kMax) << "a failed operation leaves the value as it was";
}

TEST(CurrencyTest, ProductsRoundHalfToEven) {
    struct Case {
        std::int64_t a, b, product;
    };
    // All three figures are ticks. Both factors carry the scale of 10000, so their raw product
    // carries it twice and is divided by it once: 15000 * 15000 is 225000000, and a ten-thousandth
    // of that is 22500. What the division leaves over decides the rounding, and exactly half goes
    // to the even tick.
    const Case cases[] = {
        {15000, 15000, 22500},    // 1.5 * 1.5 = 2.25
        {1, 5000, 0},             // 0.0001 * 0.5 = 0.00005 goes to the even 0
        {3, 5000, 2},             // 0.0003 * 0.5 = 0.00015 goes to 0.0002
        {-3, 5000, -2},           // a negative half goes to the even neighbour too
        {5, 5000, 2},             // 0.00025 -> 0.0002
        {1, 1, 0},                // 0.0001 * 0.0001
        {12345, 20000, 24690},    // 1.2345 * 2
        {12345, 12345, 15240},    // 1.52399025 -> 1.5240
        {-12345, -12345, 15240},  // 1.52399025
        {kMax, 10000, kMax},      // times one
        {kMin, 10000, kMin},
        {10000000000, 10000000000, 10000000000000000},  // 1e6 * 1e6: the exact product needs 128 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ((Currency::fromTicks(c.a) * Currency::fromTicks(c.b)).ticks(), c.product) << c.a << " * " << c.b;
    // The result itself is out of range here, so a wide intermediate product is not enough: the
    // quotient must be checked too before it goes back into 64 bits.
    EXPECT_EQ(errorOf([] { Currency::fromInt(922337203685477) * Currency::fromInt(2); }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { Currency::fromTicks(kMin) * Currency::fromInt(-1); }), ErrorKind::Overflow);
}

TEST(CurrencyTest, ProductWithWholeNumber) {
    // A whole number has no scale, so the ticks are multiplied directly, 15000 * 3 = 45000, with
    // no division and no rounding. The range check is still needed, as the last two cases show.
    EXPECT_EQ((Currency::fromDouble(1.5) * std::int64_t{3}).ticks(), 45000);
    EXPECT_EQ((Currency::fromDouble(1.5) * std::int64_t{-3}).ticks(), -45000);
    EXPECT_EQ(errorOf([] { Currency::fromTicks(kMax) * std::int64_t{2}; }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { Currency::fromTicks(kMin) * std::int64_t{-1}; }), ErrorKind::Overflow);
}

TEST(CurrencyTest, ComparisonAndDouble) {
    EXPECT_LT(Currency::fromDouble(1.2345), Currency::fromDouble(1.2346));
    EXPECT_EQ(Currency::fromDouble(2.5), Currency::fromTicks(25000));
    EXPECT_DOUBLE_EQ(Currency::fromTicks(12345).toDouble(), 1.2345);
    EXPECT_TRUE(Currency().isZero());
}

TEST(Int16Test, DoubleRoundsHalfToEven) {
    // The range applies to the rounded result, not to the argument: -32768.5 lies below the least
    // 16-bit value, yet it is a tie that goes to the even -32768 and is accepted.
    const std::pair<double, int> cases[] = {
        {2.5, 2},         {3.5, 4},           {-2.5, -2},         {-3.5, -4},       {0.5, 0},       {1.5, 2},
        {-0.5, 0},        {2.4999, 2},        {2.5001, 3},        {-2.5001, -3},    {32767, 32767}, {32767.4, 32767},
        {-32768, -32768}, {-32768.5, -32768}, {-32767.5, -32768}, {32766.5, 32766}, {0.0, 0},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(toInt16(value), expected) << value;
}

TEST(Int16Test, DoubleOverflowsOutsideTheRange) {
    // The limits are not symmetrical. 32767.5 is a tie whose even neighbour is 32768, which is too
    // large, whereas on the negative side the argument must pass -32768.5 before it rounds to
    // -32769.
    const double cases[] = {32767.5,
                            32768,
                            -32768.51,
                            -32769,
                            1e10,
                            -1e10,
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
    for (double v : cases) EXPECT_EQ(errorOf([&] { toInt16(v); }), ErrorKind::Overflow) << v;
}

TEST(Int16Test, CurrencyRoundsHalfToEven) {
    // The edges in ticks match those for doubles: 327674999 is 32767.4999 and still rounds to
    // 32767, and -327685000 is exactly -32768.5 and goes to the even -32768. One more tick away
    // from zero, in the checks below, is out of range in both cases.
    const std::pair<std::int64_t, int> cases[] = {
        {25000, 2}, {35000, 4},   {-25000, -2},       {-35000, -4},         {1, 0},
        {15001, 2}, {-15001, -2}, {327674999, 32767}, {-327685000, -32768}, {4999, 0},
    };
    for (const auto& [ticks, expected] : cases) EXPECT_EQ(toInt16(Currency::fromTicks(ticks)), expected) << ticks;
    EXPECT_EQ(errorOf([] { toInt16(Currency::fromTicks(327675000)); }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { toInt16(Currency::fromTicks(-327685001)); }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { toInt16(Currency::fromTicks(kMax)); }), ErrorKind::Overflow);
}

// ---------------------------------------------------------------- arrays

TEST(ArrayTest, OneDimensionBoundsAndErase) {
    // An array has no bounds until dim is called. Until then, and again after erase, even asking
    // for a bound is a subscript error, so code that is unsure must ask dimensioned() first.
    Array1<Currency> a;
    EXPECT_FALSE(a.dimensioned());
    EXPECT_EQ(errorOf([&] { a(0); }), ErrorKind::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { a.ubound(); }), ErrorKind::SubscriptOutOfRange);

    // Both bounds are inclusive, so this gives five elements, 1 to 5. Index 0 is outside, although
    // it would be the first element of an ordinary C++ array.
    a.dim(1, 5);
    EXPECT_EQ(a.lbound(), 1);
    EXPECT_EQ(a.ubound(), 5);
    a(1) = Currency::fromInt(7);
    a(5) = Currency::fromInt(9);
    EXPECT_EQ(a(5), Currency::fromInt(9));
    EXPECT_EQ(errorOf([&] { a(0); }), ErrorKind::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { a(6); }), ErrorKind::SubscriptOutOfRange);

    // The bounds are the same as before on purpose: dim must clear the elements even when the size
    // does not change and the storage could simply be kept.
    a.dim(1, 5);
    EXPECT_TRUE(a(1).isZero()) << "dimensioning again discards the contents";
    EXPECT_TRUE(a(5).isZero());

    a.erase();
    EXPECT_FALSE(a.dimensioned());
    EXPECT_EQ(errorOf([&] { a(1); }), ErrorKind::SubscriptOutOfRange);
    // An upper bound below the lower one is refused with an error; it does not make an array
    // without elements.
    EXPECT_EQ(errorOf([&] { a.dim(3, 2); }), ErrorKind::SubscriptOutOfRange);
}

TEST(ArrayTest, TwoDimensionsKeepColumnsAndRowsApart) {
    Array2<Cell> t;
    EXPECT_EQ(errorOf([&] { t(0, 0); }), ErrorKind::SubscriptOutOfRange);
    // The arguments are the lower and upper bound of the first subscript, then those of the
    // second: columns 0 to 2 and rows 0 to 1002. lbound and ubound number the subscripts from 1.
    t.dim(0, 2, 0, 1002);
    EXPECT_EQ(t.lbound(1), 0);
    EXPECT_EQ(t.ubound(1), 2);
    EXPECT_EQ(t.lbound(2), 0);
    EXPECT_EQ(t.ubound(2), 1002);
    // The two cells have their subscripts swapped, so a wrong step between columns that put both
    // in one place would show as the second text overwriting the first. The cell in the far corner
    // checks that the last element fits.
    t(2, 0) = Cell("column 2");
    t(0, 2) = Cell("row 2");
    t(2, 1002) = Cell(std::int16_t{5});
    EXPECT_EQ(t(2, 0), Cell("column 2"));
    EXPECT_EQ(t(0, 2), Cell("row 2"));
    EXPECT_TRUE(t(1, 1).isEmpty());
    EXPECT_EQ(errorOf([&] { t(3, 0); }), ErrorKind::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { t(0, 1003); }), ErrorKind::SubscriptOutOfRange);
    // Each subscript is checked by itself. A check of the combined position alone would not do,
    // since a subscript out of range in one direction can still land on a cell of a neighbouring
    // column.
    EXPECT_EQ(errorOf([&] { t(-1, 0); }), ErrorKind::SubscriptOutOfRange);

    // Now column 0 is outside, although it was valid a moment ago. Bounds belong to the last dim
    // and must not be remembered by callers across a new one.
    t.dim(1, 5, 1, 101);
    EXPECT_TRUE(t(2, 2).isEmpty()) << "dimensioning again discards the contents";
    EXPECT_EQ(errorOf([&] { t(0, 1); }), ErrorKind::SubscriptOutOfRange);

    t.erase();
    EXPECT_FALSE(t.dimensioned());
    EXPECT_EQ(errorOf([&] { t(1, 1); }), ErrorKind::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { t.lbound(1); }), ErrorKind::SubscriptOutOfRange);
}

// ---------------------------------------------------------------- dates

TEST(DateTest, SerialDays) {
    struct Case {
        int y, m, d, serial;
    };
    // Day 0 is 30 December 1899 and earlier days are negative. 1900 has no 29 February, so 28
    // February is day 60 and 1 March is day 61. The first and last rows of the calendar tested
    // here are 1 January 100 and 31 December 9999.
    const Case cases[] = {
        {1899, 12, 30, 0},    {1899, 12, 31, 1},     {1900, 1, 1, 2},         {1900, 3, 1, 61},
        {2000, 1, 1, 36526},  {1999, 12, 31, 36525}, {2026, 1, 5, 46027},     {2024, 2, 29, 45351},
        {1800, 1, 1, -36522}, {100, 1, 1, -657434},  {9999, 12, 31, 2958465},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(makeDate(c.y, c.m, c.d).serial, c.serial) << c.y << "-" << c.m << "-" << c.d;
        int y = 0, m = 0, d = 0;
        splitDate(Date{c.serial}, y, m, d);
        // Year, month and day are packed into one number, 2026-1-5 becoming 20260105, so one
        // comparison covers all three and a failure shows the whole date.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.serial;
    }
}

TEST(DateTest, SplitAndMakeAgreeDayByDay) {
    int py = 0, pm = 0, pd = 0;
    splitDate(Date{-2000}, py, pm, pd);
    // The walk goes from 1894 to January 2119 and so passes 1900 and 2100, which are not leap
    // years, and 2000, which is. splitDate is checked against makeDate and against the day before,
    // so an error that both functions share would still show as a gap or a repeated day.
    for (std::int32_t s = -1999; s < 80000; ++s) {
        int y = 0, m = 0, d = 0;
        splitDate(Date{s}, y, m, d);
        // ASSERT stops at the first wrong day; with EXPECT, one slip in the calendar could print a
        // message for each of some eighty thousand days.
        ASSERT_EQ(makeDate(y, m, d).serial, s);
        bool nextDay = (y == py && m == pm && d == pd + 1) || (y == py && m == pm + 1 && d == 1) ||
                       (y == py + 1 && m == 1 && d == 1 && pm == 12);
        ASSERT_TRUE(nextDay) << y << "-" << m << "-" << d;
        py = y, pm = m, pd = d;
    }
}

TEST(DateTest, ImpossibleDaysOverflow) {
    // makeDate does not carry an excess over into the next month or year: 30 February is an error,
    // not 1 or 2 March. 1900 and 2025 fail for want of a leap day, and the year 10000 is past the
    // last date.
    const int cases[][3] = {{2026, 13, 1}, {2026, 2, 30}, {2025, 2, 29}, {2026, 0, 1},
                            {2026, 1, 0},  {2026, 4, 31}, {1900, 2, 29}, {10000, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { makeDate(c[0], c[1], c[2]); }), ErrorKind::Overflow)
            << c[0] << "-" << c[1] << "-" << c[2];
    EXPECT_NO_THROW(makeDate(2000, 2, 29));
}

TEST(DateTest, TodayIsTheSystemsDate) {
    EXPECT_EQ(today(), makeDate(2026, 1, 5));
    // The second expectation holds only if today() asks the services on each call, so a date kept
    // from the first call would fail here. The assignments at the end put the common date back,
    // and they run even after a failed check because EXPECT does not leave the test.
    testSystem.year = 2024;
    testSystem.month = 2;
    testSystem.day = 29;
    EXPECT_EQ(today(), makeDate(2024, 2, 29));
    testSystem.year = 2026;
    testSystem.month = 1;
    testSystem.day = 5;
}

struct LocaleCase {
    const char* locale;
    const char* format;   // the locale's short date format, as the locale writes it
    const char* pattern;  // the short date form
    const char* jan5;     // 5 January 2026 in it
    const char* dec31;    // 31 December 1999 in it
};

class ShortDateTest : public ::testing::TestWithParam<LocaleCase> {
protected:
    // The format is set before each test and put back in TearDown, which googletest also runs when
    // the test has failed, so a failure in one locale does not spread to the others.
    void SetUp() override { testSystem.shortDateFormat = GetParam().format; }
    void TearDown() override { testSystem.shortDateFormat = "d MMM yyyy"; }
};

TEST_P(ShortDateTest, PatternHasAFourDigitYear) {
    // Without an argument the format comes from the installed services; with one it is taken as
    // given. Both ways must agree. A two-digit year is widened, dd.MM.yy to dd.MM.yyyy, while the
    // order, the separators and the number of day and month digits stay.
    EXPECT_EQ(shortDatePattern(), GetParam().pattern);
    EXPECT_EQ(shortDatePattern(GetParam().format), GetParam().pattern);
}

TEST_P(ShortDateTest, FormatsByShortDateAndByPicture) {
    Date jan5 = makeDate(2026, 1, 5);
    EXPECT_EQ(formatDate(jan5, "Short Date"), GetParam().jan5);
    EXPECT_EQ(formatDate(makeDate(1999, 12, 31), "Short Date"), GetParam().dec31);
    EXPECT_EQ(Cell(jan5).toText(), GetParam().jan5);
    // Pictures are the same in every locale.
    EXPECT_EQ(formatDate(jan5, "d-m-yy"), "5-1-26");
    EXPECT_EQ(formatDate(makeDate(1999, 12, 31), "d-m-yy"), "31-12-99");
    EXPECT_EQ(formatDate(makeDate(2003, 11, 9), "dd/mm/yyyy"), "09/11/2003");
    EXPECT_EQ(formatDate(makeDate(2003, 11, 9), "yyyy-mm-dd"), "2003-11-09");
}

TEST_P(ShortDateTest, ReadsWhatItWritesAndTheIsoForm) {
    // Text written in the locale's form must read back as the same day, whatever the order of its
    // parts. The ISO form is accepted beside it in each locale, with blanks around it and with
    // single-digit months and days.
    EXPECT_EQ(parseDate(GetParam().jan5), makeDate(2026, 1, 5));
    EXPECT_EQ(parseDate(GetParam().dec31), makeDate(1999, 12, 31));
    EXPECT_EQ(parseDate(std::string("  ") + GetParam().jan5 + " \t"), makeDate(2026, 1, 5));
    EXPECT_EQ(parseDate("2026-01-05"), makeDate(2026, 1, 5));
    EXPECT_EQ(parseDate("2026-1-5"), makeDate(2026, 1, 5));
    EXPECT_EQ(parseDate(" 1999-12-31 "), makeDate(1999, 12, 31));
    EXPECT_EQ(parseDate(formatDate(makeDate(2024, 2, 29), "Short Date")), makeDate(2024, 2, 29));
}

TEST_P(ShortDateTest, RejectsWhatIsNoDate) {
    // None of these may be read in any of the locales below. parseDate answers with an empty
    // optional and raises no error, unlike makeDate, which raises Overflow for an impossible day
    // such as 30 February.
    const char* cases[] = {"",         "abc",           "2026-13-01",  "2026-02-30",  "2025-02-29",
                           "2026-01",  "2026-01-05-01", "2026-01-05x", "x2026-01-05", "1/5",
                           "20260105", "-2026-01-05",   "2026-001-05"};
    for (const char* text : cases) EXPECT_FALSE(parseDate(text).has_value()) << "'" << text << "'";
}

// The last argument names the cases after their locale. googletest needs these names to be unique
// and free of blanks and punctuation, so a new entry must have a locale text of its own made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Locales, ShortDateTest,
                         ::testing::Values(LocaleCase{"en_US", "M/d/yy", "M/d/yyyy", "1/5/2026", "12/31/1999"},
                                           LocaleCase{"en_GB", "dd/MM/yyyy", "dd/MM/yyyy", "05/01/2026", "31/12/1999"},
                                           LocaleCase{"de_DE", "dd.MM.yy", "dd.MM.yyyy", "05.01.2026", "31.12.1999"},
                                           LocaleCase{"C", "d MMM yyyy", "yyyy-MM-dd", "2026-01-05", "1999-12-31"},
                                           LocaleCase{"hu_HU", "yyyy. MM. dd.", "yyyy. MM. dd.", "2026. 01. 05.",
                                                      "1999. 12. 31."},
                                           // Egypt's format marks its separators right to left: the marks go.
                                           LocaleCase{"ar_EG", "d\u200F/M\u200F/yyyy", "d/M/yyyy", "5/1/2026",
                                                      "31/12/1999"},
                                           LocaleCase{"directionMarks", "\u200Edd\u061C-MM\u200E-yy", "dd-MM-yyyy",
                                                      "05-01-2026", "31-12-1999"}),
                         [](const auto& info) { return std::string(info.param.locale); });

class LocaleFixture : public ::testing::Test {
protected:
    // The short date format of the locale the test needs.
    void use(const char* format) { testSystem.shortDateFormat = format; }
    void TearDown() override { testSystem.shortDateFormat = "d MMM yyyy"; }
};

using DateParseTest = LocaleFixture;

TEST_F(DateParseTest, UnitedStatesForms) {
    use("M/d/yy");
    // Two-digit years fall in the hundred years from 1930 to 2029: 29 gives 2029 and 30 gives
    // 1930. A text that starts with a four-digit year is read as year, month, day even though the
    // locale puts the month first.
    const std::pair<const char*, std::array<int, 3>> cases[] = {
        {"1/5/2026", {2026, 1, 5}},   {"01/05/2026", {2026, 1, 5}}, {"1/5/26", {2026, 1, 5}},
        {"12/31/99", {1999, 12, 31}}, {"1/5/00", {2000, 1, 5}},     {"1/5/29", {2029, 1, 5}},
        {"1/5/30", {1930, 1, 5}},     {"2/29/2024", {2024, 2, 29}}, {"2026/1/5", {2026, 1, 5}},
    };
    for (const auto& [text, ymd] : cases) EXPECT_EQ(parseDate(text), makeDate(ymd[0], ymd[1], ymd[2])) << text;
    // 13/1/2026 would be a valid date with the day first, but the parts are never swapped to make
    // a text fit. Guessing would turn a typing error into a different day without notice.
    const char* rejects[] = {"13/1/2026",  "2/30/2026", "2/29/2025", "1/5/202",    "1/5/2026/3", "1/5/2026 x",
                             "31/12/1999", "1/5/",      "/1/5/2026", "1/05/20266", "Jan 5 2026"};
    for (const char* text : rejects) EXPECT_FALSE(parseDate(text).has_value()) << text;
}

TEST_F(DateParseTest, DayFirstForms) {
    use("dd/MM/yyyy");
    // With the month first this same text would be 1 May; the order comes from the format alone.
    // The next line shows that a two-digit year is also taken where the format has four digits.
    EXPECT_EQ(parseDate("05/01/2026"), makeDate(2026, 1, 5));
    EXPECT_EQ(parseDate("5/1/26"), makeDate(2026, 1, 5));
    EXPECT_EQ(parseDate("31/12/99"), makeDate(1999, 12, 31));
    EXPECT_FALSE(parseDate("12/31/1999").has_value());
    use("dd.MM.yy");
    EXPECT_EQ(parseDate("5.1.26"), makeDate(2026, 1, 5));
    EXPECT_EQ(parseDate("31.12.1930"), makeDate(1930, 12, 31));
    EXPECT_FALSE(parseDate("29.02.2025").has_value());
}

TEST_F(DateParseTest, NamesOfMonthsGiveTheIsoPattern) {
    use("d MMM yyyy");
    EXPECT_EQ(shortDatePattern(), "yyyy-MM-dd");
    // With the ISO pattern in force there is no order for a text with slashes, so it is refused.
    EXPECT_FALSE(parseDate("05/01/2026").has_value());
}

// ---------------------------------------------------------------- cells

TEST(CellTest, KeepsTheKindStored) {
    // The constructor's argument type decides the kind, and a cell keeps it: the text "3" does not
    // become a number, and 3.0f and 3.0 stay apart. Arithmetic and toText both depend on the kind.
    EXPECT_EQ(Cell().kind(), Cell::Kind::Empty);
    EXPECT_EQ(Cell(std::int16_t{3}).kind(), Cell::Kind::Integer);
    EXPECT_EQ(Cell(Currency::fromInt(3)).kind(), Cell::Kind::Currency);
    EXPECT_EQ(Cell(3.0f).kind(), Cell::Kind::Single);
    EXPECT_EQ(Cell(3.0).kind(), Cell::Kind::Double);
    EXPECT_EQ(Cell(Date{3}).kind(), Cell::Kind::Date);
    EXPECT_EQ(Cell("3").kind(), Cell::Kind::Text);
}

TEST(CellTest, ToDouble) {
    // A text counts as a number only if the whole of it is one, apart from blanks around it.
    // Grouping commas are allowed, so "1,000" is 1000 here, whereas leadingNumber stops at the
    // comma and gives 1.
    const std::pair<Cell, double> cases[] = {
        {Cell(), 0},
        {Cell(std::int16_t{-7}), -7},
        {Cell(Currency::fromTicks(12345)), 1.2345},
        {Cell(0.5f), 0.5},
        {Cell(2.25), 2.25},
        {Cell(Date{36526}), 36526},
        {Cell("12.5"), 12.5},
        {Cell("  -3 "), -3},
        {Cell("1,000"), 1000},
        {Cell("1e3"), 1000},
        {Cell(".5"), 0.5},
    };
    for (const auto& [cell, value] : cases) EXPECT_DOUBLE_EQ(cell.toDouble(), value) << cell.toText();
    const char* mismatches[] = {"", "abc", "12abc", "1.2.3", "1e", "$5", "1/5/2026", ",5"};
    for (const char* text : mismatches)
        EXPECT_EQ(errorOf([&] { Cell(text).toDouble(); }), ErrorKind::TypeMismatch) << text;
}

TEST(CellTest, ToCurrency) {
    EXPECT_EQ(Cell().toCurrency().ticks(), 0);
    EXPECT_EQ(Cell(std::int16_t{-7}).toCurrency().ticks(), -70000);
    EXPECT_EQ(Cell(0.00005).toCurrency().ticks(), 0);
    EXPECT_EQ(Cell(0.1f).toCurrency().ticks(), 1000);
    EXPECT_EQ(Cell("1.23455").toCurrency().ticks(), 12346);
    // The amount must come through without a detour by double: the nearest double to the largest
    // amount is 922337203685477.625, which is already out of range.
    EXPECT_EQ(Cell(Currency::fromTicks(kMax)).toCurrency().ticks(), kMax);
    EXPECT_EQ(errorOf([] { Cell(1e20).toCurrency(); }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { Cell("x").toCurrency(); }), ErrorKind::TypeMismatch);
}

TEST(CellTest, ToText) {
    // A Double is written with up to 15 significant digits and a Single with up to 7, without
    // trailing zeros, so 0.1 + 0.2 reads 0.3. A whole number of 15 digits is written out, and
    // 1e15, which has 16, takes the exponent form. Currency is exact to its four decimals at any
    // size.
    const std::pair<Cell, const char*> cases[] = {
        {Cell(), ""},
        {Cell(std::int16_t{-7}), "-7"},
        {Cell(0.1), "0.1"},
        {Cell(0.5), "0.5"},
        {Cell(-0.5), "-0.5"},
        {Cell(1234.5), "1234.5"},
        {Cell(100.0), "100"},
        {Cell(0.0), "0"},
        {Cell(0.1 + 0.2), "0.3"},
        {Cell(1.0 / 3), "0.333333333333333"},
        {Cell(2.0 / 3), "0.666666666666667"},
        {Cell(123456789012345.0), "123456789012345"},
        {Cell(1e15), "1E+15"},
        {Cell(1e20), "1E+20"},
        {Cell(-1.5e20), "-1.5E+20"},
        {Cell(0.0001), "0.0001"},
        {Cell(0.1f), "0.1"},
        {Cell(1.0f / 3), "0.3333333"},
        {Cell(1234567.0f), "1234567"},
        {Cell(Currency::fromDouble(1234.5)), "1234.5"},
        {Cell(Currency::fromTicks(1)), "0.0001"},
        {Cell(Currency::fromTicks(-5000)), "-0.5"},
        {Cell(Currency::fromInt(-2)), "-2"},
        {Cell(Currency::fromTicks(kMin)), "-922337203685477.5808"},
        {Cell("as it is "), "as it is "},
    };
    for (const auto& [cell, text] : cases) EXPECT_EQ(cell.toText(), text);
}

TEST(CellTest, ArithmeticFollowsTheKinds) {
    using K = Cell::Kind;
    Cell cur(Currency::fromDouble(1.25));
    Cell in(std::int16_t{2});
    struct Case {
        const char* name;
        Cell result;
        K kind;
        double value;
    };
    // Currency stays Currency with an Integer or an empty cell, but any Single or Double beside it
    // makes the result a Double. Two Singles stay Single, and a Single with an Integer becomes
    // Double. Integer sums that leave 16 bits widen to Double: 32767 + 2 is 32769. A date moved by
    // a number is a date, and the difference of two dates is a number of days.
    const Case cases[] = {
        {"cur + cur", cur + cur, K::Currency, 2.5},
        {"cur + in", cur + in, K::Currency, 3.25},
        {"in - cur", in - cur, K::Currency, 0.75},
        {"cur + Cell(0.5)", cur + Cell(0.5), K::Double, 1.75},
        {"cur - Cell(0.5f)", cur - Cell(0.5f), K::Double, 0.75},
        {"in + Cell(0.5f)", in + Cell(0.5f), K::Double, 2.5},
        {"Cell(0.5f) + Cell(0.25f)", Cell(0.5f) + Cell(0.25f), K::Single, 0.75},
        {"Cell(0.5f) + Cell(0.25)", Cell(0.5f) + Cell(0.25), K::Double, 0.75},
        {"in + in", in + in, K::Integer, 4},
        {"Cell(std::int16_t{32767}) + in", Cell(std::int16_t{32767}) + in, K::Double, 32769},
        {"Cell(std::int16_t{-32768}) - in", Cell(std::int16_t{-32768}) - in, K::Double, -32770},
        {"Cell() + cur", Cell() + cur, K::Currency, 1.25},
        {"Cell() - cur", Cell() - cur, K::Currency, -1.25},
        {"cur - Cell()", cur - Cell(), K::Currency, 1.25},
        {"Cell() + Cell()", Cell() + Cell(), K::Integer, 0},
        {"Cell(Date{100}) + Cell(std::int16_t{7})", Cell(Date{100}) + Cell(std::int16_t{7}), K::Date, 107},
        {"Cell(Date{100}) - Cell(std::int16_t{7})", Cell(Date{100}) - Cell(std::int16_t{7}), K::Date, 93},
        {"Cell(Date{100}) - Cell(Date{93})", Cell(Date{100}) - Cell(Date{93}), K::Double, 7},
        {"Cell(\"5\") + in", Cell("5") + in, K::Double, 7},
        {"in - Cell(\"0.5\")", in - Cell("0.5"), K::Double, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kind is checked as well as the value, because 2.5 as Currency and 2.5 as Double
        // would pass the comparison of values alike.
        EXPECT_EQ(c.result.kind(), c.kind) << c.result.toText();
        EXPECT_DOUBLE_EQ(c.result.toDouble(), c.value);
    }
    // Only two texts are joined by +. A text beside a number is converted, as in the table, and
    // minus always needs numbers, so "abc" is a type mismatch there.
    EXPECT_EQ(Cell("ab") + Cell("cd"), Cell("abcd"));
    EXPECT_EQ((cur + cur).toCurrency().ticks(), 25000);
    EXPECT_EQ(errorOf([] { Cell("abc") - Cell(std::int16_t{1}); }), ErrorKind::TypeMismatch);
    // Currency does not widen to Double the way Integer does; past its range it raises an error.
    // The same goes for a date moved past 31 December 9999.
    EXPECT_EQ(errorOf([] { Cell(Currency::fromTicks(kMax)) + Cell(Currency::fromTicks(1)); }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { Cell(makeDate(9999, 12, 31)) + Cell(std::int16_t{1}); }), ErrorKind::Overflow);
}

// ---------------------------------------------------------------- leading number

TEST(LeadingNumberTest, ReadsTheNumberAtTheStart) {
    // Blanks, tabs and line ends are skipped even between digits, so "1 000" is 1000 and "1e 2" is
    // 100. Reading stops at the first character that cannot continue the number, and an exponent
    // without digits is dropped: "1.2E+" gives 1.2. A text without a number at its start gives 0,
    // not an error.
    const std::pair<const char*, double> cases[] = {
        {"1,000", 1},
        {"$5", 0},
        {"   20.00%", 20},
        {"", 0},
        {"1 000", 1000},
        {"12.5.3", 12.5},
        {"-5", -5},
        {"1e3", 1000},
        {"+7", 7},
        {".5", 0.5},
        {"1.2E", 1.2},
        {"1.2E+", 1.2},
        {"- 5", -5},
        {"\t1\n2\r3", 123},
        {"2.5e-1", 0.25},
        {"1 . 5", 1.5},
        {"1e 2", 100},
        {"-.5", -0.5},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"abc", 0},
        {"+-5", 0},
        {"7abc", 7},
        {"0.1", 0.1},
        {"1e-999", 0},
        {"00012", 12},
        {"3.14159265358979", 3.14159265358979},
        {"123456789012345678", 123456789012345678.0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(leadingNumber(text), value) << "'" << text << "'";
    // The table cannot show this, because -0.0 and 0.0 compare equal. The sign bit has to be
    // looked at directly.
    EXPECT_FALSE(std::signbit(leadingNumber("-0"))) << "no negative zero";
}

TEST(LeadingNumberTest, IsTheNearestDoubleToTheDecimalText) {
    // The comparisons are exact, with no tolerance. Building the value digit by digit with
    // multiplications by ten can end one step away from the nearest double, which is the value the
    // compiler gives the literal on the right.
    EXPECT_EQ(leadingNumber("0.3"), 0.3);
    EXPECT_EQ(leadingNumber("1 234 567.891"), 1234567.891);
    EXPECT_EQ(leadingNumber("9007199254740993"), 9007199254740992.0);  // ties to even
    EXPECT_EQ(leadingNumber("2.2250738585072014e-308"), 2.2250738585072014e-308);
}

TEST(LeadingNumberTest, TooLargeForADoubleOverflows) {
    // Only the large side is an error; a number too small for a double, such as "1e-999" in the
    // table above, quietly becomes 0.
    EXPECT_EQ(errorOf([] { leadingNumber("1e999"); }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { leadingNumber("-1e400"); }), ErrorKind::Overflow);
}

// ---------------------------------------------------------------- number pictures

struct PictureCase {
    const char* picture;
    double value;
    const char* text;
};

TEST(FormatNumberTest, DoubleThroughEveryPicture) {
    // Pictures round a half away from zero, unlike the conversions to Currency and to 16 bits: 2.5
    // gives 3 and -2.5 gives -3. Surplus digits are all shown, commas group by threes wherever
    // they stand, and the minus sign goes when the rounded figure is zero. A percent picture
    // multiplies by 100 before it rounds: 0.0000015 is 0.00015 percent, shown as .0002%.
    const PictureCase cases[] = {
        {"####,,###.00", 1234.5, "1,234.50"},
        {"####,,###.00", 0, ".00"},
        {"####,,###.00", 0.5, ".50"},
        {"####,,###.00", -1234.5, "-1,234.50"},
        {"####,,###.00", 1234567.891, "1,234,567.89"},
        {"####,,###.00", 999.995, "1,000.00"},
        {"####,,###.00", -0.004, ".00"},
        {"####,,###.00", 123456789012.5, "123,456,789,012.50"},
        {"###,,###.00", 123456.785, "123,456.79"},
        {"###,,###.00", 999999.999, "1,000,000.00"},
        {"##,,###.00", 12345.6, "12,345.60"},
        {"##,,###.00", 100, "100.00"},
        {"#,,###.00", 1000, "1,000.00"},
        {"#,,###.00", 0.07, ".07"},
        {"####,,##0.00", 0, "0.00"},
        {"####,,##0.00", 0.5, "0.50"},
        {"####,,##0.00", -0.5, "-0.50"},
        {"####,,##0.00", -0.001, "0.00"},
        {"####,,##0.00", 1234567, "1,234,567.00"},
        {"#####,,##0.00", 12345678.9, "12,345,678.90"},
        {"#####,,##0.00", 0.125, "0.13"},
        {"###.00", 1.005, "1.01"},
        {"###.00", 2.675, "2.68"},
        {"###.00", -2.675, "-2.68"},
        {"###.00", 0, ".00"},
        {"###.00", 12345.5, "12345.50"},
        {"##.00", 5.5, "5.50"},
        {"##.00", 0.994, ".99"},
        {"###", 25, "25"},
        {"###", 0, ""},
        {"###", 0.4, ""},
        {"###", 0.5, "1"},
        {"###", 2.5, "3"},
        {"###", -2.5, "-3"},
        {"###", -0.4, ""},
        {"###", 12345, "12345"},
        {"##", 99.5, "100"},
        {"####", 7, "7"},
        {"####", 1234567, "1234567"},
        {"#,,###", 1234, "1,234"},
        {"#,,###", 999, "999"},
        {"#,,###", 12345678, "12,345,678"},
        {"#,,###", -1234567.5, "-1,234,568"},
        {"###.00%", 0.2, "20.00%"},
        {"###.00%", 0, ".00%"},
        {"###.00%", -0.055, "-5.50%"},
        {"###.00%", 0.123456, "12.35%"},
        {"####.00%", 12.3456, "1234.56%"},
        {"#,,###.00%", 123.456789, "12,345.68%"},
        {"###,,###.00%", 10000, "1,000,000.00%"},
        {"#,,###.000%", 0.12345, "12.345%"},
        {"#,,###.000%", 0.0000005, ".000%"},
        {"#,,###.000%", 0.000005, ".001%"},
        {"#,,###.0000%", 0.123456789, "12.3457%"},
        {"#,,###.0000%", 0.0000015, ".0002%"},
    };
    for (const PictureCase& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.picture), c.text) << c.picture << " " << c.value;
}

TEST(FormatNumberTest, DoubleIsTakenToFifteenDigitsFirst) {
    // 0.285 is a little below the half as a double; its 15-digit form is the half.
    EXPECT_EQ(formatNumber(0.285, "###.00"), ".29");
    // The double just below 0.115 reads 0.11499999999999999 in full; at 15 digits it is the half.
    EXPECT_EQ(formatNumber(std::nextafter(0.115, 0.0), "###.00"), ".12");
    EXPECT_EQ(formatNumber(-std::nextafter(0.115, 0.0), "###.00"), "-.12");
    EXPECT_EQ(formatNumber(1.0 / 3 * 3 - 1e-16, "###.00"), "1.00");
    EXPECT_EQ(formatNumber(0.1 + 0.2, "###.00"), ".30");
    EXPECT_EQ(formatNumber(4.35 * 100, "###"), "435");
}

TEST(FormatNumberTest, SingleIsTakenToSevenDigits) {
    // 2.675f is 2.67499995...; to seven digits it is the half, which goes up.
    EXPECT_EQ(formatNumber(2.675f, "###.00"), "2.68");
    EXPECT_EQ(formatNumber(0.125f, "###.00%"), "12.50%");
    EXPECT_EQ(formatNumber(1234.5f, "####,,###.00"), "1,234.50");
    EXPECT_EQ(formatNumber(-0.001f, "####,,##0.00"), "0.00");
}

// Currency must be formatted from its ticks. The largest amount has 19 digits; cut to 15 like a
// Double it would lose its decimals, and the .58 expected here could not appear.
TEST(FormatNumberTest, CurrencyIsExact) {
    struct Case {
        std::int64_t ticks;
        const char* picture;
        const char* text;
    };
    const Case cases[] = {
        {12345000, "####,,###.00", "1,234.50"},
        {50, "####,,###.00", ".01"},  // 0.005 goes away from zero
        {-50, "####,,###.00", "-.01"},
        {49, "####,,###.00", ".00"},
        {-49, "####,,##0.00", "0.00"},
        {kMax, "####,,###.00", "922,337,203,685,477.58"},
        {kMin, "####,,###.00", "-922,337,203,685,477.58"},
        {1234, "#,,###.0000%", "12.3400%"},  // 0.1234
        {1, "#,,###.000%", ".010%"},         // 0.0001
        {25000, "###", "3"},
        {0, "####,,##0.00", "0.00"},
        {0, "###", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(Currency::fromTicks(c.ticks), c.picture), c.text) << c.ticks << " " << c.picture;
}

TEST(FormatNumberTest, WholeNumbers) {
    EXPECT_EQ(formatNumber(7, "####"), "7");
    EXPECT_EQ(formatNumber(0, "####"), "");
    EXPECT_EQ(formatNumber(-1234, "#,,###"), "-1,234");
    EXPECT_EQ(formatNumber(25, "###.00%"), "2500.00%");
    // The magnitude of the least int, 2147483648, does not fit in an int, so the sign cannot be
    // removed by negating the value in its own type.
    EXPECT_EQ(formatNumber(std::numeric_limits<int>::min(), "#,,###"), "-2,147,483,648");
}

TEST(FormatNumberTest, ThePictureLanguage) {
    // In the escaped case the C++ literal holds one backslash and four # signs: the first # is
    // made literal and the other three are digit places, which gives "#5". Text in quotes is
    // copied in the same way.
    const PictureCase cases[] = {
        {"000", 7, "007"},  // '0' places always show
        {"#0.00", 0.25, "0.25"},
        {"0.##", 1.5, "1.5"},  // '#' decimals drop trailing zeros
        {"0.##", 1.25, "1.25"},
        {"0.0#", 2, "2.0"},
        {"#,##0", 1234567, "1,234,567"},  // a single comma groups as well
        {"$#,,##0.00", 1234.5, "$1,234.50"},
        {"$#,,##0.00", -5, "-$5.00"},  // the sign comes first
        {"#.00 kg", 12.5, "12.50 kg"},
        {"%###", 0.25, "%25"},  // '%' anywhere scales
        {"(###)", 42, "(42)"},
        {"\\####", 5, "#5"},  // an escaped character is literal
        {"\"Total \"###", 5, "Total 5"},
        {".00", 12.5, "12.50"},  // no integer places still shows the digits
        {"", 1234.5, "1234.5"},
        {"", 1e20, "1E+20"},
    };
    for (const PictureCase& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.picture), c.text) << c.picture << " " << c.value;
}

// ---------------------------------------------------------------- cells through pictures

TEST_F(LocaleFixture, FormatCellByKind) {
    // The format is set before the table is built and used, because texts such as "1/5/2026" are
    // read by the locale: here it is 5 January, with the day first it would be 1 May.
    use("M/d/yy");
    Date jan5 = makeDate(2026, 1, 5);
    struct Case {
        Cell cell;
        const char* picture;
        const char* text;
    };
    // The picture decides how the cell is read. A date picture takes a number as a serial day, so
    // 46027 becomes 1/5/2026, and a number picture shows a date as its serial. Text is converted
    // if it can be; "no date" and "abc" come back unchanged and raise no error.
    const Case cases[] = {
        {Cell(), "Short Date", ""},
        {Cell(), "d-m-yy", ""},
        {Cell(), "####,,###.00", ""},
        {Cell(), "####", ""},
        {Cell(jan5), "Short Date", "1/5/2026"},
        {Cell(jan5), "d-m-yy", "5-1-26"},
        {Cell(Date{7}), "####", "7"},
        {Cell("1/5/2026"), "d-m-yy", "5-1-26"},
        {Cell("2026-01-05"), "Short Date", "1/5/2026"},
        {Cell("01/05/26"), "Short Date", "1/5/2026"},
        {Cell("no date"), "Short Date", "no date"},
        {Cell(""), "Short Date", ""},
        {Cell(""), "####,,###.00", ""},
        {Cell("abc"), "####,,###.00", "abc"},
        {Cell("1234.5"), "####,,###.00", "1,234.50"},
        {Cell(" 0.5 "), "###.00%", "50.00%"},
        {Cell(1234.5), "####,,###.00", "1,234.50"},
        {Cell(Currency::fromDouble(0.005)), "###.00", ".01"},
        {Cell(std::int16_t{7}), "####", "7"},
        {Cell(2.5f), "###.00%", "250.00%"},
        {Cell(46027.0), "Short Date", "1/5/2026"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatCell(c.cell, c.picture), c.text) << c.cell.toText() << " " << c.picture;
}

// ---------------------------------------------------------------- helpers

TEST(RightJustifyTest, FixedField) {
    struct Case {
        const char* text;
        int width;
        const char* field;
    };
    // Text too long for the field loses its right end: "12345" in 3 columns is "123". Columns are
    // counted in characters, not bytes; "€" takes several bytes in UTF-8, and cutting by bytes
    // could split it.
    const Case cases[] = {
        {"25", 5, "   25"}, {"12345", 3, "123"}, {"", 4, "    "},   {"abc", 0, ""},      {"", 0, ""},
        {"abc", 3, "abc"},  {"abc", -1, ""},     {"£5", 4, "  £5"}, {"€1234", 3, "€12"},
    };
    for (const Case& c : cases) EXPECT_EQ(RightJustify(c.text, c.width), c.field) << c.text << " " << c.width;
}

TEST(PlaceFieldTest, AFigureWiderThanItsFieldStaysWholeAndClearOfTheOneBefore) {
    // A line so far, then a figure into the field of `width` columns at `at`.
    struct Case {
        const char* line;
        int at, width;
        const char* figure;
        const char* placed;
    };
    // A figure ends in column at + width - 1 if it can. For "ab", 4 and 6 that is column 9, and
    // "1,234,567" would have to start in column 1, over the "ab". It starts in column 4 instead,
    // one blank after the text, and runs on to column 12. What follows on the line must allow for
    // such a shift.
    const Case cases[] = {
        {"", 1, 5, "25", "   25"},                  // right-justified
        {"", 1, 3, "12345", "12345"},               // whole, from column 1
        {"ab", 4, 6, "1,234", "ab  1,234"},         // ends where its field ends
        {"ab", 4, 6, "1,234,567", "ab 1,234,567"},  // reaches left, one blank after "ab"
        {"ab", 6, 3, "12345", "ab 12345"},          // two columns into the blanks on its left
        {"ab   ", 4, 2, "99", "ab 99"},             // trailing blanks are no figure
        {"€1", 3, 4, "€12,345", "€1 €12,345"},      // a "€" is one column
        {"€1", 3, 10, "€12,345", "€1   €12,345"},
    };
    for (const Case& c : cases) {
        // PlaceField changes the line it is given, so it works on a copy and the message can still
        // show the line as it was.
        std::string line = c.line;
        PlaceField(line, c.at, c.width, c.figure);
        EXPECT_EQ(line, c.placed) << c.line << " + " << c.figure;
    }
    EXPECT_EQ(JustifyWhole("$1,000.00", 12), "   $1,000.00");
    // The figure has 21 characters and the field 14. RightJustify would cut it to
    // "$1,000,000,000", a believable but wrong amount; JustifyWhole lets it run over the field.
    EXPECT_EQ(JustifyWhole("$1,000,000,000,000.00", 14), "$1,000,000,000,000.00");
}

TEST(KeyFilterTest, DigitsAndEditingKeysPassOthersBeep) {
    struct Case {
        int key;
        int digit;    // what DigitKeyFilter gives
        int decimal;  // what DecimalKeyFilter gives
    };
    // A result of 0 means the key is swallowed. Codes 8 and 127 are backspace and delete and must
    // pass, or a typing error could not be corrected. '/' and ':' stand directly before '0' and
    // after '9' in the character set, so they catch a range that is one too wide.
    const Case cases[] = {
        {'0', '0', '0'}, {'7', '7', '7'}, {'9', '9', '9'}, {8, 8, 8},   {127, 127, 127}, {'.', 0, '.'}, {'-', 0, 0},
        {'a', 0, 0},     {13, 0, 0},      {',', 0, 0},     {' ', 0, 0}, {'/', 0, 0},     {':', 0, 0},   {0, 0, 0},
    };
    for (const Case& c : cases) {
        // The beep count is shared and never set back to zero, so each check compares it with the
        // count just before the call. It is taken again before the second filter; otherwise a beep
        // of the first would be counted twice.
        int before = testSystem.beeps;
        EXPECT_EQ(DigitKeyFilter(c.key), c.digit) << c.key;
        EXPECT_EQ(testSystem.beeps - before, c.digit == 0 ? 1 : 0) << "digit filter, key " << c.key;
        before = testSystem.beeps;
        EXPECT_EQ(DecimalKeyFilter(c.key), c.decimal) << c.key;
        EXPECT_EQ(testSystem.beeps - before, c.decimal == 0 ? 1 : 0) << "decimal filter, key " << c.key;
    }
}

}  // namespace
