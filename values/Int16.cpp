#include "values/Int16.h"

#include <cmath>

#include "values/detail/Decimal.h"

namespace values {

std::int16_t toInt16(double value) {
    // -32768.5 goes to the even -32768; 32767.5 to 32768, which does not fit.
    if (!(value >= -32768.5 && value < 32767.5)) raise(ErrorKind::Overflow);
    double down = std::floor(value);
    double rest = value - down;  // exact at this size
    double whole = down;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) whole = down + 1;
    return static_cast<std::int16_t>(whole);
}

std::int16_t toInt16(Currency value) {
    __int128 whole = detail::divideHalfEven(value.ticks(), 10000);
    if (whole < -32768 || whole > 32767) raise(ErrorKind::Overflow);
    return static_cast<std::int16_t>(whole);
}

}  // namespace values
