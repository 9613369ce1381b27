/*
 * Adds file records to a database's list by comparing the Monday serials of their dates. The own
 * records are first indexed by week; a dated file record then either meets own records of its week
 * and is only counted, or waits among the additions. One pass weaves the additions, newest first,
 * between the own records, and the cut to the room comes last, on the woven list. A record counted
 * as added can therefore be counted as left out too.
 */
#include "trend/WeekMerge.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <utility>

namespace zel {

using namespace values;

int weekOf(Date date) {
    // Day 2 of the serials (1 January 1900) is a Monday.
    const int sinceMonday = (date.serial - 2) % 7;
    // The remainder takes the sign of the dividend, so days before serial 2 need 7 added: serial
    // 1, a Sunday, gives -1, then 6, and its Monday is -5.
    return date.serial - (sinceMonday < 0 ? sinceMonday + 7 : sinceMonday);
}

namespace {

// inWeek must name at least one record, and only records with a date, since both are read
// unchecked; mergeByWeek fills its index that way.
const WeekRecord& recordToCompare(const std::vector<WeekRecord>& own, const std::vector<std::size_t>& inWeek,
                                  Date date) {
    const WeekRecord* latest = &own[inWeek.front()];
    for (const std::size_t i : inWeek) {
        if (*own[i].when == date) return own[i];
        if (*latest->when < *own[i].when) latest = &own[i];
    }
    return *latest;
}

// A text that is no number is no value the file can have.
bool sameValue(const Cell& held, const Cell& value) {
    try {
        // The tolerance is half a unit of the fourth decimal: 12.34 and 12.34004 agree, 12.34 and
        // 12.3401 do not. An empty cell counts as 0.
        return std::fabs(held.toDouble() - value.toDouble()) < 0.00005;
    } catch (const RuntimeError&) {
        return false;
    }
}

void keepNewest(std::vector<WeekRecord>& records, std::size_t room, WeeksAdded& counts) {
    if (records.size() <= room) return;
    std::vector<std::size_t> byAge(records.size());
    std::iota(byAge.begin(), byAge.end(), std::size_t{0});
    // Newest first, those without a date before all; of one date the upper stays.
    std::stable_sort(byAge.begin(), byAge.end(), [&](std::size_t a, std::size_t b) {
        const std::optional<Date>& x = records[a].when;
        const std::optional<Date>& y = records[b].when;
        // Two records without a date compare as equal, which the sort needs for a consistent
        // order.
        if (!x || !y) return !x && y;
        return *y < *x;
    });
    std::vector<bool> leaves(records.size(), false);
    for (std::size_t k = room; k < byAge.size(); ++k) {
        leaves[byAge[k]] = true;
        ++counts.leftOut;
        if (records[byAge[k]].own) ++counts.ownLeftOut;
    }
    std::vector<WeekRecord> kept;
    kept.reserve(room);
    // Walks in list order, not by age, so the survivors keep their places.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!leaves[i]) kept.push_back(std::move(records[i]));
    records = std::move(kept);
}

}  // namespace

std::vector<WeekRecord> mergeByWeek(std::vector<WeekRecord> own, const std::vector<WeekRecord>& file, std::size_t room,
                                    WeeksAdded& counts) {
    counts = WeeksAdded{};
    std::map<int, std::vector<std::size_t>> ownWeeks;
    for (std::size_t i = 0; i < own.size(); ++i)
        if (own[i].when) ownWeeks[weekOf(*own[i].when)].push_back(i);

    std::vector<const WeekRecord*> added;
    for (const WeekRecord& record : file) {
        if (!record.when) continue;
        const auto held = ownWeeks.find(weekOf(*record.when));
        if (held == ownWeeks.end()) {
            // The index is not extended here, so several file records of one new week are all
            // added.
            added.push_back(&record);
            continue;
        }
        ++counts.alreadyHeld;
        if (!sameValue(recordToCompare(own, held->second, *record.when).value, record.value)) ++counts.otherPrice;
    }
    counts.added = static_cast<int>(added.size());
    std::stable_sort(added.begin(), added.end(),
                     [](const WeekRecord* a, const WeekRecord* b) { return *b->when < *a->when; });

    std::vector<WeekRecord> merged;
    merged.reserve(own.size() + added.size());
    auto next = added.begin();
    const auto fromFile = [](const WeekRecord* r) {
        WeekRecord record = *r;
        // A WeekRecord counts as own by default, and keepNewest relies on the flag.
        record.own = false;
        return record;
    };
    for (WeekRecord& record : own) {
        // With own serials 30 and 16 and additions 23 and 9, 23 goes in before 16 and 9 is left
        // for the loop below. An own record without a date draws nothing in above it.
        for (; next != added.end() && record.when && *record.when < *(*next)->when; ++next)
            merged.push_back(fromFile(*next));
        merged.push_back(std::move(record));
    }
    for (; next != added.end(); ++next) merged.push_back(fromFile(*next));
    keepNewest(merged, room, counts);
    return merged;
}

}  // namespace zel
