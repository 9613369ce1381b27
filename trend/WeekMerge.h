// The records of a price history added to those of a database by calendar
// week (Monday to Sunday), as the import reads weeks: what the database has
// of a week stays, what it lacks comes from the file. Plain data in and out;
// the database applies the result (addWeeks, trend/Database.h).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "values/Values.h"

namespace zel {

using namespace values;

// The calendar week of a date, by the serial of its Monday.
int weekOf(Date date);

// A record of the database (its cells as held) or of the file (a date value
// and a double).
struct WeekRecord {
    Cell date, value;
    std::optional<Date> when;  // the date, when it reads as one
    bool own = true;           // the database's, not the file's
};

// What adding a file's records did, each count in the file's records (one a
// week, but for the program's own sheet, which gives every record).
struct WeeksAdded {
    int added = 0;        // of weeks the database did not have
    int alreadyHeld = 0;  // of weeks it has: its own records stay
    int otherPrice = 0;   // of those, the ones whose value is not the database's for that week
    int leftOut = 0;      // the records of the oldest dates, beyond the room there is
    int ownLeftOut = 0;   // of those, the database's own
};

// The database's records (in their order) with the file's (newest first)
// added: a file's record of a week that none of the database's falls in goes
// above the first of the database's records, from the top, that is older, so
// the database's keep their order; a week the database has keeps its records,
// and the file's value is compared with the database's record of the same
// date, else its latest of that week, to four decimals. Beyond `room` the
// records of the oldest dates go; one whose date does not read stays.
std::vector<WeekRecord> mergeByWeek(std::vector<WeekRecord> own, const std::vector<WeekRecord>& file, std::size_t room,
                                    WeeksAdded& counts);

}  // namespace zel
