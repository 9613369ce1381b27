/*
 * Turns a finished year table into grid texts and guards the arithmetic of the calculation steps.
 * A zero divisor or a result that is not finite raises an error at once, so no infinity is carried
 * on into later years. yearGridRows only reads the shared state.
 */
#include "calculators/frame/CalcTables.h"

#include <cmath>
#include <utility>

namespace zel {

using namespace values;

Currency YearGrowth(double base, float rate) {
    return toCurrency(base * static_cast<double>(rate));
}

double checkedDivide(double a, double b) {
    // Tested first because 5 / 0 would otherwise give an infinity, which checkedFinite reports as
    // Overflow.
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

std::vector<GridRowText> yearGridRows(const SharedState& state, int years, const std::vector<YearGridColumn>& columns,
                                      int firstRow) {
    const Array2<Cell>& table = state.TrendData;
    std::vector<GridRowText> rows;
    for (int i = 1; i <= years; ++i) {
        GridRowText row{firstRow + i - 1, {table(kYearColumn, i).toText()}};
        for (const YearGridColumn& column : columns)
            row.cells.push_back(formatCell(table(column.tableColumn, i), kAmountPicture));
        rows.push_back(std::move(row));
    }
    // With 10 years and firstRow 1, the years take grid rows 1 to 10, and table row 11 supplies
    // the total in grid row 12.
    const int totalRow = years + 1;
    GridRowText total{firstRow + years + 1, {"Total:"}};
    for (const YearGridColumn& column : columns)
        total.cells.push_back(column.inTotal ? state.CurrencySymbol +
                                                   formatCell(table(column.tableColumn, totalRow), kTotalPicture)
                                             : "");
    rows.push_back(std::move(total));
    return rows;
}

int resultGridRowCount(Currency years, int extraRows) {
    const Currency wanted = years + Currency::fromInt(extraRows);
    if (wanted <= Currency::fromInt(25)) return 25;
    // A half rounds to even in the default rounding mode: 30.5 years and 2 extra rows give 32. The
    // limit is tested before the cast to int.
    const double rows = std::nearbyint(wanted.toDouble());
    if (rows > kMaxGridRows) raise(ErrorKind::Overflow);
    return static_cast<int>(rows);
}

}  // namespace zel
