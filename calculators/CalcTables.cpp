/*
 * Small helpers for table arithmetic: growth amounts, checked division, number text with a place
 * for the sign, and the row count of a result grid.
 */
#include "calculators/CalcTables.h"

#include <cmath>

namespace zel {

Currency YearGrowth(double base, float rate) {
    return toCurrency(base * static_cast<double>(rate));
}

double checkedDivide(double a, double b) {
    // Tested first, so that 1 / 0 raises DivisionByZero and not the Overflow that checkedFinite
    // would raise for an infinity.
    if (b == 0) raise(ErrorKind::DivisionByZero);
    return checkedFinite(a / b);
}

double checkedFinite(double value) {
    if (!std::isfinite(value)) raise(ErrorKind::Overflow);
    return value;
}

std::string strNumber(int value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

int resultGridRowCount(Currency years, int extraRows) {
    const Currency wanted = years + Currency::fromInt(extraRows);
    // 10 years with 2 extra rows still give 25 rows; 40 years with 2 give 42.
    if (wanted <= Currency::fromInt(25)) return 25;
    const double rows = std::nearbyint(wanted.toDouble());
    if (rows > kMaxGridRows) raise(ErrorKind::Overflow);
    return static_cast<int>(rows);
}

}  // namespace zel
