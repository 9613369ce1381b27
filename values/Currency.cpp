/*
 * Does exact money arithmetic on 64-bit ticks. Whole numbers, products and decimals are worked out
 * in 128 bits and pass one range check on the way back, while sums and differences test for
 * overflow directly. Floating-point input is rounded from its decimal digits, not by multiplying
 * the binary value.
 */
#include "values/Currency.h"

#include <cmath>
#include <limits>
#include <string>

#include "values/detail/Decimal.h"

namespace values {

namespace {

using detail::Decimal;

constexpr std::int64_t kMaxTicks = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinTicks = std::numeric_limits<std::int64_t>::min();

Currency checkedTicks(__int128 ticks) {
    if (ticks > kMaxTicks || ticks < kMinTicks) raise(ErrorKind::Overflow);
    return Currency::fromTicks(static_cast<std::int64_t>(ticks));
}

Currency currencyFromDecimal(const Decimal& d) {
    if (d.isZero()) return Currency{};
    // A coarse limit that keeps the loop below within 128 bits; checkedTicks still applies the
    // exact range.
    if (d.leadingPower() > 16) raise(ErrorKind::Overflow);
    // Bounded above, so the digits fit in 128 bits.
    __int128 m = 0;
    // 12.34565 gives the digits 123456, as the half goes to the even 6.
    for (char c : detail::scaledDigits(d, 4, detail::Rounding::HalfEven)) m = m * 10 + (c - '0');
    return checkedTicks(d.negative ? -m : m);
}

}  // namespace

Currency Currency::fromDouble(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e16) raise(ErrorKind::Overflow);
    return currencyFromDecimal(detail::decimalOf(value, 0));
}

Currency Currency::fromSingle(float value) {
    if (!std::isfinite(value)) raise(ErrorKind::Overflow);
    return currencyFromDecimal(detail::decimalOf(value, 0));
}

Currency Currency::fromInt(std::int64_t whole) {
    return checkedTicks(static_cast<__int128>(whole) * 10000);
}

Currency Currency::operator-() const {
    // The lowest count has no positive counterpart in 64 bits.
    if (ticks_ == kMinTicks) raise(ErrorKind::Overflow);
    return fromTicks(-ticks_);
}

Currency& Currency::operator+=(Currency other) {
    std::int64_t result;
    // The sum goes to a local first, so ticks_ is unchanged when Overflow is raised.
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
    // The product carries eight decimals: 1.5 * 2.25 is 15000 * 22500 = 337500000, and dividing by
    // 10000 leaves 33750 ticks, 3.375.
    __int128 product = static_cast<__int128>(a.ticks()) * b.ticks();
    return checkedTicks(detail::divideHalfEven(product, 10000));
}

Currency operator*(Currency a, std::int64_t b) {
    // b is a plain count, not ticks, so nothing needs scaling back or rounding.
    return checkedTicks(static_cast<__int128>(a.ticks()) * b);
}

Currency toCurrency(double value) {
    return Currency::fromDouble(value);
}

}  // namespace values
