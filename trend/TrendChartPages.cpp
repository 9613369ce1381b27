/*
 * Splits the records into chart pages of at most kTrendPageRows rows and gives the date text of a
 * point. firstTrendPage yields the starting page, and the older and newer functions each derive
 * the next from the page passed in, so nothing is remembered between calls.
 */
#include "trend/TrendChartPages.h"

#include "trend/Database.h"
#include "values/Dates.h"

namespace zel {

using namespace values;

TrendPage firstTrendPage(int n) {
    if (n <= 1) return {1, 1, 2};
    if (n < kTrendPageRows) return {1, n, n};
    return {1, kTrendPageRows, kTrendPageRows};
}

std::optional<TrendPage> olderTrendPage(const TrendPage& page, int n) {
    if (page.PageLast >= n) return std::nullopt;
    TrendPage older;
    if (n > page.PageLast + kTrendPageRows) {
        older.PageFirst = page.PageLast + 1;
        older.PageLast = older.PageFirst + kTrendPageRows - 1;
        older.PagePoints = kTrendPageRows;
    } else {
        older.PagePoints = n - page.PageLast;
        older.PageFirst = page.PageLast + 1;
        older.PageLast = n;
    }
    // A chart needs two points: the empty row after the last record joins it.
    if (older.PagePoints == 1) {
        // With 27 records the second page starts as 27 .. 27 and becomes 27 .. 28.
        older.PagePoints = 2;
        older.PageLast += 1;
    }
    return older;
}

std::optional<TrendPage> newerTrendPage(const TrendPage& page) {
    if (page.PageFirst == 1) return std::nullopt;
    TrendPage newer;
    // Only the oldest page can be short, so the page before is a full one: 27 leads back to 1 ..
    // 26.
    newer.PageFirst = page.PageFirst - kTrendPageRows;
    newer.PageLast = newer.PageFirst + kTrendPageRows - 1;
    newer.PagePoints = kTrendPageRows;
    return newer;
}

std::string trendDateLabel(const Cell& date) {
    if (date.isEmpty()) return "";
    if (const std::optional<Date> day = cellDate(date)) return formatDate(*day, "d-m-yy");
    return date.toText();
}

}  // namespace zel
