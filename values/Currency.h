// Currency: a signed 64-bit count of ten-thousandths, for money and for rates
// held as typed.
#pragma once

#include <compare>
#include <cstdint>

#include "values/RuntimeError.h"

namespace values {

// Arithmetic outside the range raises Overflow; a product is rounded back to
// 4 decimals, a half to even.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromTicks(std::int64_t ticks) {
        Currency c;
        c.ticks_ = ticks;
        return c;
    }
    // Rounds the shortest decimal form of the value to 4 decimals, a half to
    // the even neighbour (789.01 × 1.015 is 800.84515 and goes to 800.8452);
    // Overflow outside the range.
    static Currency fromDouble(double value);
    static Currency fromSingle(float value);      // as fromDouble, on the single's shortest form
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

// As Currency::fromDouble, the way the calculations write it.
Currency toCurrency(double value);

}  // namespace values
