// What the calculators' year tables and grids have in common: the growth of
// one year, a grid row as texts, the grid's layout, the row count that grows
// with the years, the messages a calculation ends with, the checked
// arithmetic of the steps and the system's Str of a whole number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/SharedState.h"
#include "values/Values.h"

namespace zel {

using namespace values;

// ---------------------------------------------------------------- shared texts and limits

// Shown titled with the form's caption when more than 50 years are asked.
inline constexpr const char* kYearsLimitMessage = "Wrong entry, 50 Years limit.";
inline constexpr int kMaxYears = 50;
// The chart title of the calculators that chart the value at the end of each year.
inline constexpr const char* kEndOfYearChartTitle = "Investment value at end of each Year";
// A grid holds at most this many rows.
inline constexpr int kMaxGridRows = 32767;
// The pictures of a year table's amounts and of its totals: an amount of 0
// shows as ".00", a total of 0 as "0.00".
inline constexpr const char* kAmountPicture = "####,,###.00";
inline constexpr const char* kTotalPicture = "####,,##0.00";

// ---------------------------------------------------------------- the year tables' columns

// The columns of a calculator's year table in TrendData, indexed (column,
// row): the year number, the value at the end of the year (what the charts
// form draws of every year chart), and the column the charts form writes its
// bars into.
inline constexpr int kYearColumn = 1;
inline constexpr int kEndValueColumn = 4;
inline constexpr int kChartColumn = 5;
// In the tables of money invested each year: what was invested in the year
// and the interest/growth of the year.
inline constexpr int kInvestedColumn = 2;
inline constexpr int kGrowthColumn = 3;

// The comparison entries, indexed (column, row) from row 1: the label of an
// entry (CompareLabels) and the value the comparison chart draws (CompareValues).
inline constexpr int kCompareLabelColumn = 0;
inline constexpr int kCompareValueColumn = 5;

// ---------------------------------------------------------------- arithmetic of the steps

// The growth of one year: base × rate formed in double precision, then turned
// into currency (4 decimals, a half to even). Overflow outside the currency range.
Currency YearGrowth(double base, float rate);

// a / b as the steps divide: a divisor of 0 raises Division by zero.
double checkedDivide(double a, double b);
// A result too large for a double (an infinity or no number) raises Overflow.
double checkedFinite(double value);

// A whole number as the system's Str writes it: a leading blank for the sign.
std::string strNumber(int value);

// ---------------------------------------------------------------- how a calculation ends

// A message that ends a calculation. No text: the calculation ran to its end.
// No title: the message is titled with the form's caption.
struct CalcMessage {
    const char* text = nullptr;
    const char* title = nullptr;
    explicit operator bool() const { return text != nullptr; }
};

// ---------------------------------------------------------------- the result grid

// The text of one grid row, columns 0 .. n-1.
struct GridRowText {
    int row = 0;
    std::vector<std::string> cells;
};

// A calculator grid's set-up: column and row counts, the height of the title
// row, what each column's initial width grows by, the titles of row 0, and
// how many columns from the left the body centres (the others are
// right-aligned). Every title is centred.
struct CalcGridLayout {
    int cols = 0;
    int rows = 0;
    int titleRowHeight = 0;           // twips
    std::vector<int> widthAdditions;  // added to each column's initial width, twips
    std::vector<std::string> titles;  // row 0
    int centredColumns = 1;
};

// A grid column after the year that shows a column of the year table.
// Without inTotal the Total line leaves it blank.
struct YearGridColumn {
    int tableColumn = 0;
    bool inTotal = true;
};

// The rows a year table fills in its grid. Table rows 1 .. years stand in
// grid rows firstRow on: the year (table column 1) as written, then the
// columns given in kAmountPicture. After one empty grid row the Total line:
// "Total:", then for each column the currency symbol and the total (table row
// years + 1) in kTotalPicture.
std::vector<GridRowText> yearGridRows(const SharedState& state, int years, const std::vector<YearGridColumn>& columns,
                                      int firstRow = 1);

// The grid's row count for a year table: 25 while years + extraRows is at most
// 25, else years + extraRows. More rows than a grid holds raise Overflow.
int resultGridRowCount(Currency years, int extraRows);

}  // namespace zel
