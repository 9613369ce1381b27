// The entry form's grid of records (number, date, value), filled from the
// records in memory, and the form's help text beside it.
#pragma once

#include <string>

#include "platform/Grid.h"
#include "shell/SharedState.h"

namespace zel {

using namespace values;

// A record's date as the grid and the entry row show it: the short date,
// or the cell as it stands when it holds no date.
std::string recordDateText(const Cell& cell);

// The grid's three columns, their widths and its title row's height.
void setUpRecordGrid(platform::Grid& grid);

// Room for the records and 23 empty rows, the body emptied and the titles written.
void clearRecordGrid(platform::Grid& grid, int recordCount);

// One row a record; each record's week column takes its row number.
void fillRecordRows(platform::Grid& grid, SharedState& state);

// The help text shown beside the grid; todayText is today's date as the
// dates are to be typed.
std::string entryFormHelp(const std::string& todayText);

}  // namespace zel
