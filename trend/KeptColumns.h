// The columns chosen in the import assistant, kept for the layout of the file
// they were chosen for (the names of its columns and its separator), so that
// the next file of that layout is read without asking. They are kept in the
// settings folder, in "price-columns": plain text, a first line that names
// the file, then a layout a line, its fields separated by tabs (a tab, line
// break or backslash inside a field written \t, \r, \n, \\):
//
//   separator (comma, semicolon, tab), order (day first, month first), the
//   name of the date column, the name of the price column, then the names of
//   all the columns in their order
//
// A file that does not read so, whole, keeps nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextFiles.h"
#include "shell/App.h"
#include "trend/PriceDates.h"
#include "trend/PriceHistory.h"
#include "trend/PriceTable.h"

namespace zel {

using namespace values;

inline constexpr const char* kKeptColumnsFileName = "price-columns";
// The answers kept, the latest first; an older one beyond these is forgotten.
inline constexpr std::size_t kMostKeptLayouts = 50;
// A layout whose line would be longer (a header of hundreds of columns) is not kept.
inline constexpr std::size_t kLongestKeptLine = 4096;

struct PriceLayout {
    char separator = ',';
    std::vector<std::string> titles;
    friend bool operator==(const PriceLayout&, const PriceLayout&) = default;
};

struct KeptColumns {
    PriceLayout layout;
    std::string dateTitle, priceTitle;
    pricedates::Order order = pricedates::Order::DayFirst;
};

PriceLayout layoutOf(const PriceTable& table);

// The answers of the file's text, the latest first; none when any line of it
// does not read.
std::vector<KeptColumns> keptColumnsFrom(std::string_view text);
std::string keptColumnsText(const std::vector<KeptColumns>& kept);

// The answer kept for the layout, or nothing.
std::optional<KeptColumns> answerFor(const std::vector<KeptColumns>& kept, const PriceLayout& layout);

// The user's choice for the table as an answer by the columns' names;
// nothing when the names cannot say it (a name the table has twice, a
// choice outside the table, no order).
std::optional<KeptColumns> answerOf(const PriceTable& table, const PriceChoice& choice);

// The choice an answer makes of the columns of its layout.
PriceChoice choiceOf(const KeptColumns& answer);

// Puts the answer first, in place of the one for its layout; the oldest
// beyond kMostKeptLayouts go. A layout too long to keep changes nothing.
void keepAnswer(std::vector<KeptColumns>& kept, const KeptColumns& answer);

// The file in the settings folder, read (nothing when it is missing or
// damaged) and written by the safe write.
std::string keptColumnsPath(const App& app);
std::vector<KeptColumns> readKeptColumns(const App& app);
platform::FileResult writeKeptColumns(const App& app, const std::vector<KeptColumns>& kept);

}  // namespace zel
