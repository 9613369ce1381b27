// Numbers as text: the leading number of a typed text and the number
// pictures ("####,,###.00", "###.00%", "#,,###.000%", ...) that show a value.
#pragma once

#include <string>
#include <string_view>

#include "values/Currency.h"

namespace values {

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
// "-" unless it rounds to zero. An empty picture gives the number's general form.
std::string formatNumber(Currency value, std::string_view picture);
std::string formatNumber(double value, std::string_view picture);
std::string formatNumber(float value, std::string_view picture);
std::string formatNumber(int value, std::string_view picture);

}  // namespace values
