// The columns of the trend database's two tables, by name: a record of
// TrendData is (week number, date, data value) and a row of EarningsData is
// (year, earnings per share). Both tables are indexed (column, row).
#pragma once

namespace zel {

// TrendData, rows 1 .. RecordCount (row 0 stages a new record).
inline constexpr int kWeekColumn = 0;
inline constexpr int kDateColumn = 1;
inline constexpr int kValueColumn = 2;
inline constexpr int kLastRecordColumn = kValueColumn;

// EarningsData, rows 1 .. EarningsCount, the latest year first.
inline constexpr int kEarningsYearColumn = 0;
inline constexpr int kEarningsColumn = 1;
inline constexpr int kLastEarningsColumn = kEarningsColumn;

}  // namespace zel
