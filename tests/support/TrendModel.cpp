/*
 * Fills the shared state's arrays and counts directly from vectors, and turns label texts into a
 * map that tests can look up by name.
 */
#include "support/TrendModel.h"

#include <cstdint>

namespace zeltest {

using namespace values;

void loadModel(zel::SharedState& s, const std::vector<Cell>& values, const std::vector<EarningsRow>& earnings,
               float factor, const std::string& title) {
    s.CurrencySymbol = "$";
    s.TrendData.dim(0, 2, 0, 1000);
    s.EarningsData.dim(0, 1, 0, 5);
    const Date newest = makeDate(1996, 3, 15);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Values start at row 1, so the count set below is also the last row used. For i = 2 the
        // row is 3 and the date 14 days before 15 March, 1 March 1996.
        const int row = static_cast<int>(i) + 1;
        s.TrendData(0, row) = Cell(static_cast<std::int16_t>(row));
        s.TrendData(1, row) = Cell(Date{newest.serial - 7 * static_cast<int>(i)});
        s.TrendData(2, row) = values[i];
    }
    for (std::size_t j = 0; j < earnings.size(); ++j) {
        s.EarningsData(0, static_cast<int>(j) + 1) = earnings[j].year;
        s.EarningsData(1, static_cast<int>(j) + 1) = earnings[j].earnings;
    }
    s.RecordCount = static_cast<std::int16_t>(values.size());
    s.EarningsCount = static_cast<std::int16_t>(earnings.size());
    s.EarningsFactor = factor;
    s.DatabaseTitle = title;
}

std::vector<Cell> numbers(const std::vector<double>& values) {
    return {values.begin(), values.end()};
}

std::map<std::string, std::string> shown(const zel::LabelTexts& texts) {
    std::map<std::string, std::string> result;
    // Assignment overwrites, so a label written twice keeps its later text.
    for (const zel::LabelText& t : texts) result[zel::labelName(t.label)] = t.text;
    return result;
}

}  // namespace zeltest
