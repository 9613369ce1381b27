#include "calculators/growth/YearEnd.h"

#include <cmath>

namespace zel {

using namespace values;

Currency CalculateYearEnd(Currency a, Currency p, int n) {
    if (p.isZero()) return Currency{};
    const double q = p.toDouble() / 100.0 / n;  // the rate of one period
    double sum = 0;
    for (int i = 1; i <= n; ++i) sum += i * (q * a.toDouble());
    Currency amount = toCurrency((a * n).toDouble() + sum);
    // To cents, a half upward: the whole part of amount x 100 + 0.5, over 100.
    amount = toCurrency(std::floor((amount * 100).toDouble() + 0.5) / 100.0);
    return amount;
}

}  // namespace zel
