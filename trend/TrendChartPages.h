// The trend chart's pages: which records a page shows, 26 to a page with
// the newest first, how Back and Forward move between them, and the date
// under each point. Plain functions over record numbers, without a window.
#pragma once

#include <optional>
#include <string>

#include "values/Cells.h"

namespace zel {

using namespace values;

inline constexpr int kTrendPageRows = 26;

// One page of the chart: rows PageFirst (the newest) .. PageLast (the oldest)
// and the number of points drawn. Rows are whole numbers well inside a
// single's exact range, so they are kept as int.
struct TrendPage {
    int PageFirst = 1, PageLast = 1, PagePoints = 2;
    friend bool operator==(const TrendPage&, const TrendPage&) = default;
};

// The newest page of n records (n >= 1): one record still gives two points,
// the second left empty.
TrendPage firstTrendPage(int n);
// The next older page, or none when the page already reaches record n. A last
// page of one record also takes the empty row after it, for two points.
std::optional<TrendPage> olderTrendPage(const TrendPage& page, int n);
// The next newer page, or none on the first page.
std::optional<TrendPage> newerTrendPage(const TrendPage& page);

// The axis label of a record: its date as "d-m-yy"; an empty row gives "",
// a text that is no date stands as it is.
std::string trendDateLabel(const Cell& date);

}  // namespace zel
