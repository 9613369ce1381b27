/*
 * Turns the text of a trend database into the tables and header values of SharedState and back,
 * and sorts the records newest first. Reading takes the fields in the order writing gives them:
 * two counts, title, earnings factor, the earnings rows, then the records. The header is checked
 * in full before its values are stored, while the rows are stored as they are read, so an error
 * part way leaves the earlier rows in place. Failures go to the caller as raised errors.
 */
#include "trend/TrendFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "shell/Fields.h"
#include "trend/RecordColumns.h"

namespace zel {

using namespace values;

// ---------------------------------------------------------------- reading

namespace {

// The next field of the file; a file that ends before it, or inside a quoted
// text, ends too soon, and a "#" without its closing mark is no date.
Field nextField(FieldReader& reader) {
    const Field field = reader.next();
    if (field.kind == FieldKind::End || field.kind == FieldKind::OpenQuote) raise(ErrorKind::InputPastEndOfFile);
    if (field.kind == FieldKind::OpenDate) raise(ErrorKind::TypeMismatch);
    return field;
}

// A count of the header: a whole number 0 .. 32767 (an empty field is 0).
std::int16_t countOf(const Field& field) {
    if (field.kind == FieldKind::Empty) return 0;
    if (field.kind != FieldKind::Bare) raise(ErrorKind::TypeMismatch);
    const NumberSyntax syntax = numberSyntax(field.text);
    if (!syntax.number) raise(ErrorKind::TypeMismatch);
    const double value = fieldDouble(field.text);
    // A fraction or a negative count has no meaning here.
    if (value != std::floor(value) || value < 0) raise(ErrorKind::TypeMismatch);
    // 32768 raises Overflow here, where 2.5 and -1 have already raised Type mismatch; what passes
    // fits the cast exactly.
    if (value > std::numeric_limits<std::int16_t>::max()) raise(ErrorKind::Overflow);
    return static_cast<std::int16_t>(value);
}

}  // namespace

void readTrendFile(std::string_view text, SharedState& state) {
    dimensionTrendTables(state, kFileLastRow);
    FieldReader reader(text);

    const std::int16_t records = countOf(nextField(reader));
    const std::int16_t earnings = countOf(nextField(reader));
    // The counts drive the loops that index the tables, so they are held to the limits before any
    // row is stored.
    if (records > kMaxRecords || earnings > kMaxEarnings) raise(ErrorKind::SubscriptOutOfRange);

    const Field title = nextField(reader);
    // Only a date is refused: a title of bare digits is taken as its text, and an empty field
    // gives an empty title.
    if (title.kind == FieldKind::Date) raise(ErrorKind::TypeMismatch);
    std::string databaseTitle(title.text);

    const Field factor = nextField(reader);
    // An empty field leaves the factor at 0; a quoted one raises Type mismatch even when it holds
    // digits.
    float earningsFactor = 0;
    if (factor.kind == FieldKind::Bare) {
        if (!numberSyntax(factor.text).number) raise(ErrorKind::TypeMismatch);
        earningsFactor = fieldFloat(factor.text);
    } else if (factor.kind != FieldKind::Empty) {
        raise(ErrorKind::TypeMismatch);
    }

    state.RecordCount = records;
    state.EarningsCount = earnings;
    state.DatabaseTitle = std::move(databaseTitle);
    state.EarningsFactor = earningsFactor;

    for (int row = 1; row <= earnings; ++row) {
        state.EarningsData(kEarningsYearColumn, row) = fieldCell(nextField(reader));
        state.EarningsData(kEarningsColumn, row) = fieldCell(nextField(reader));
    }
    for (int row = 1; row <= records; ++row)
        for (int column = 0; column <= 2; ++column) state.TrendData(column, row) = fieldCell(nextField(reader));
}

int firstUnwritableDate(const SharedState& state) {
    for (int row = 1; row <= state.RecordCount; ++row)
        if (!cellDate(state.TrendData(kDateColumn, row))) return row;
    // Records count from 1, so 0 is free to mean that every date reads.
    return 0;
}

bool firstDatesReadable(const SharedState& state) {
    // At most three records are looked at, and an empty database passes.
    const int last = std::min<int>(3, state.RecordCount);
    for (int row = 1; row <= last; ++row)
        if (!cellDate(state.TrendData(kDateColumn, row))) return false;
    return true;
}

// ---------------------------------------------------------------- writing

std::string writeTrendFile(const SharedState& state) {
    std::string out;
    // Only a first guess at the size, 3264 characters for 100 records; the string still grows as
    // needed. The max keeps a negative count from turning into a huge unsigned size.
    out.reserve(64 + 32 * static_cast<std::size_t>(std::max<int>(0, state.RecordCount)));
    FieldWriter line(out);
    line.whole(state.RecordCount);
    line.whole(state.EarningsCount);
    line.text(state.DatabaseTitle);
    line.decimal(state.EarningsFactor);
    line.endLine();
    for (int row = 1; row <= state.EarningsCount; ++row) {
        line.cell(state.EarningsData(kEarningsYearColumn, row));
        line.cell(state.EarningsData(kEarningsColumn, row));
        line.endLine();
    }
    for (int row = 1; row <= state.RecordCount; ++row) {
        line.cell(state.TrendData(kWeekColumn, row));
        const std::optional<Date> date = cellDate(state.TrendData(kDateColumn, row));
        // The text is handed over only at the end, so a date that does not read leaves the caller
        // with no partial text.
        if (!date) raise(ErrorKind::TypeMismatch);
        line.date(*date);
        line.cell(state.TrendData(kValueColumn, row));
        line.endLine();
    }
    return out;
}

// ---------------------------------------------------------------- sorting

void sortRecordsByDate(SharedState& state) {
    const int n = state.RecordCount;
    // With fewer than two records nothing is compared, so a lone unreadable date raises no error
    // here.
    if (n < 2) return;
    Array2<Cell>& data = state.TrendData;
    // The exchanges are made on the row numbers; the rows are moved into the
    // order reached once the sort ends or stops. Each row's date is read once,
    // when a comparison first needs it.
    const auto count = static_cast<std::size_t>(n) + 1;
    // order[place] is the row that now stands at that place. Entry 0 is filled only so that places
    // and rows both count from 1; row 0 of the table is never moved.
    std::vector<int> order(count);
    for (std::size_t r = 0; r < count; ++r) order[r] = static_cast<int>(r);
    std::vector<std::optional<Date>> keys(count);
    // An empty key can mean a date not yet read or one that does not read, so the two are told
    // apart here.
    std::vector<char> known(count, 0);
    const auto key = [&](int place) {
        const auto row = static_cast<std::size_t>(order[static_cast<std::size_t>(place)]);
        if (!known[row]) {
            keys[row] = cellDate(data(1, static_cast<int>(row)));
            known[row] = 1;
        }
        if (!keys[row]) raise(ErrorKind::TypeMismatch);
        return *keys[row];
    };
    const auto moveRows = [&] {
        // The rows go through a buffer because writing them straight into place would overwrite
        // rows still to be moved.
        std::vector<Cell> moved(3 * static_cast<std::size_t>(n));
        for (int r = 1; r <= n; ++r)
            for (int column = 0; column <= 2; ++column)
                moved[3 * static_cast<std::size_t>(r - 1) + static_cast<std::size_t>(column)] =
                    std::move(data(column, order[static_cast<std::size_t>(r)]));
        for (int r = 1; r <= n; ++r)
            for (int column = 0; column <= 2; ++column)
                data(column, r) =
                    std::move(moved[3 * static_cast<std::size_t>(r - 1) + static_cast<std::size_t>(column)]);
    };
    try {
        // A Shell sort: 10 records are compared at distances 5, 2 and 1, and the last pass, over
        // neighbours, completes the order.
        for (int gap = n / 2; gap > 0; gap /= 2) {
            for (int i = gap; i <= n - 1; ++i) {
                // The pair compared first is j and i + 1, so i stops at n - 1 to stay within the
                // records: with n = 10 and gap = 5, the pairs run from 1 and 6 to 5 and 10.
                for (int j = i - gap + 1; j > 0; j -= gap) {
                    const Date d1 = key(j);
                    const Date d2 = key(j + gap);
                    // The later date belongs in front. Equal dates are not exchanged, yet a swap
                    // over a wider gap can still carry one record past another of the same day.
                    if (d1 >= d2) break;
                    std::swap(order[static_cast<std::size_t>(j)], order[static_cast<std::size_t>(j + gap)]);
                }
            }
        }
    } catch (const RuntimeError&) {
        // The exchanges made before the date that is no date stay.
        moveRows();
        throw;
    }
    // Swaps keep order a permutation, so no record is lost or doubled. The move must run just once
    // on each way out, since a second one would shuffle the sorted rows again.
    moveRows();
}

bool isBadFileName(const std::string& path) {
    // The longest name a folder entry may have on the file systems the program meets.
    constexpr std::size_t kLongestName = 255;
    const std::string name = fileNamePart(path);
    std::error_code error;
    // The name is empty for an empty path and for one that ends in a separator. With the error
    // code passed, a path that cannot be looked up counts as no directory instead of throwing.
    return name.empty() || name.size() > kLongestName || std::filesystem::is_directory(path, error);
}

std::string fileNamePart(std::string_view path) {
    // Either slash separates, whatever the platform, and the last one of either kind decides.
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace zel
