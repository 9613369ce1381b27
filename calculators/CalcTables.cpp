#include "calculators/CalcTables.h"

#include <cmath>

namespace zel {

Currency YearGrowth(double base, float rate) {
    return toCurrency(base * static_cast<double>(rate));
}

double checkedDivide(double a, double b) {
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
    if (wanted <= Currency::fromInt(25)) return 25;
    const double rows = std::nearbyint(wanted.toDouble());
    if (rows > kMaxGridRows) raise(ErrorKind::Overflow);
    return static_cast<int>(rows);
}

std::string helpEndLine() {
    return std::string(50, ' ') + "End";
}

void addHelpLine(std::vector<std::string>& lines, std::string text, int emptyLinesAfter) {
    lines.push_back(std::move(text));
    lines.insert(lines.end(), static_cast<std::size_t>(emptyLinesAfter), std::string());
}

std::string joinHelpLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

}  // namespace zel
