/*
 * Formats a currency value first and justifies the text after, so the width counts the currency
 * symbol but not the percent sign.
 */
#include "calculators/frame/Figures.h"

#include "values/Helpers.h"
#include "values/NumberText.h"

namespace zel {

std::string moneyText(const std::string& currencySymbol, Currency v, const char* picture, int width) {
    return JustifyWhole(currencySymbol + formatNumber(v, picture), width);
}

std::string percentText(Currency v, const char* picture, int width) {
    // A figure that fits width 14 gives 15 characters, matching kPercentInputWidth.
    return JustifyWhole(formatNumber(v, picture), width) + "%";
}

std::string plainText(Currency v, const char* picture, int width) {
    return JustifyWhole(formatNumber(v, picture), width);
}

}  // namespace zel
