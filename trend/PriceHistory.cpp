#include "trend/PriceHistory.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "shell/Fields.h"
#include "values/detail/TextScan.h"
#include "trend/Database.h"
#include "trend/PriceDates.h"
#include "trend/TrendFile.h"

namespace zel {

using namespace values;

using detail::isAsciiLetter;
using detail::isDigit;
using detail::lower;
using detail::trimBlanks;
using pricedates::dateInOrder;
using pricedates::DateText;
using pricedates::dateTextOf;
using pricedates::localeOrder;
using pricedates::Order;
using pricedates::RowDate;
using pricedates::rowDateOf;

namespace {

// ---------------------------------------------------------------- lines and fields

// The next line of the text (without its CR LF, LF or CR); pos moves past it.
std::string_view nextLine(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
    return text.substr(start, end - start);
}

// The fields of the next row of a reader: up to the end of its line.
void rowOf(FieldReader& reader, std::vector<std::string_view>& fields) {
    fields.clear();
    for (Field field = reader.next(); field.kind != FieldKind::End; field = reader.next()) {
        fields.push_back(field.text);
        if (field.lineEnd) break;
    }
}

// The separator of the file: the one of comma, semicolon and tab that the
// header row uses most (outside quotes), or 0 when it uses none.
char separatorOf(std::string_view header) {
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char c : header) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        commas += c == ',';
        semicolons += c == ';';
        tabs += c == '\t';
    }
    if (tabs > 0 && tabs >= semicolons && tabs >= commas) return '\t';
    if (semicolons > 0 && semicolons >= commas) return ';';
    return commas > 0 ? ',' : '\0';
}

// ---------------------------------------------------------------- the header

// A column name in lower case, every run of other characters than letters and
// digits a single blank: "Adj. Close" gives "adj close", "Close/Last" "close last".
std::string nameOf(std::string_view title) {
    std::string name;
    bool gap = false;
    for (char c : title) {
        if (isAsciiLetter(c) || isDigit(c)) {
            if (gap && !name.empty()) name += ' ';
            gap = false;
            name += lower(c);
        } else {
            gap = true;
        }
    }
    return name;
}

bool hasWord(std::string_view name, std::string_view word) {
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find(' ', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == word) return true;
        start = end + 1;
    }
    return false;
}

bool isDateName(const std::string& name) {
    return hasWord(name, "date") || hasWord(name, "datum") || name == "day" || name == "time" || name == "timestamp";
}

// How well a column name says "closing price": 1 the close itself, 2 the
// adjusted close, 3 a price or value of another name, 0 none.
int priceRank(const std::string& name) {
    const bool close = hasWord(name, "close") || hasWord(name, "closing");
    const bool adjusted = hasWord(name, "adj") || hasWord(name, "adjusted");
    if (close && !hasWord(name, "prev") && !hasWord(name, "previous")) return adjusted ? 2 : 1;
    static constexpr std::string_view kOthers[] = {"price", "last",       "last price", "value",
                                                   "nav",   "unit price", "kurs",       "schlusskurs"};
    for (std::string_view other : kOthers)
        if (name == other) return 3;
    return 0;
}

struct Columns {
    int date = -1, price = -1;
};

Columns columnsOf(const std::vector<std::string_view>& titles) {
    Columns columns;
    int bestRank = 0;
    for (std::size_t c = 0; c < titles.size(); ++c) {
        const std::string name = nameOf(titles[c]);
        if (columns.date < 0 && isDateName(name)) {
            columns.date = static_cast<int>(c);
            continue;
        }
        const int rank = priceRank(name);
        if (rank > 0 && (bestRank == 0 || rank < bestRank)) {
            bestRank = rank;
            columns.price = static_cast<int>(c);
        }
    }
    return columns;
}

// ---------------------------------------------------------------- prices

// A price as written, its decimal mark given: an optional currency sign in
// front, digits perhaps grouped by the other mark (or blanks), the decimal
// mark and more digits. Nothing when it is no number above 0.
std::optional<double> priceOf(std::string_view text, char mark) {
    text = trimBlanks(text);
    for (std::string_view sign :
         {std::string_view("$"), std::string_view("\xE2\x82\xAC"), std::string_view("\xC2\xA3")})
        if (text.substr(0, sign.size()) == sign) {
            text = trimBlanks(text.substr(sign.size()));
            break;
        }
    const char group = mark == ',' ? '.' : ',';
    char buffer[64];
    std::size_t n = 0;
    bool point = false, digitBefore = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (n + 1 >= sizeof buffer) return std::nullopt;
        if (isDigit(c)) {
            buffer[n++] = c;
            digitBefore = true;
        } else if (c == '-' && i == 0) {
            buffer[n++] = c;
        } else if (c == mark && !point) {
            buffer[n++] = '.';
            point = true;
        } else if ((c == group || c == ' ') && !point && digitBefore && i + 1 < text.size() && isDigit(text[i + 1])) {
            // a thousands separator
        } else {
            return std::nullopt;
        }
    }
    double value = 0;
    const auto result = std::from_chars(buffer, buffer + n, value);
    if (n == 0 || result.ec != std::errc() || result.ptr != buffer + n || !std::isfinite(value) || !(value > 0))
        return std::nullopt;
    return value;
}

// A file not separated by commas may write its prices with a decimal comma:
// it does when one of them has a comma and none has a point after a comma.
char decimalMarkOf(char separator, const std::vector<std::string_view>& prices) {
    if (separator == ',') return '.';
    bool comma = false;
    for (std::string_view price : prices) {
        const std::size_t at = price.find(',');
        if (at == std::string_view::npos) continue;
        if (price.find('.', at) != std::string_view::npos) return '.';
        comma = true;
    }
    return comma ? ',' : '.';
}

int floorMod(int a, int b) {
    const int r = a % b;
    return r < 0 ? r + b : r;
}

}  // namespace

// ---------------------------------------------------------------- reading

PriceHistory readPriceHistory(std::string_view text) {
    PriceHistory history;
    std::size_t pos = 0, headerAt = 0;
    std::string_view header;
    while (pos < text.size() && header.empty()) {
        headerAt = pos;
        header = trimBlanks(nextLine(text, pos));
    }
    const char separator = separatorOf(header);
    if (separator == 0) return history;
    FieldReader reader(text.substr(headerAt), FieldSyntax{separator, false});
    std::vector<std::string_view> fields;
    rowOf(reader, fields);
    const Columns columns = columnsOf(fields);
    if (columns.date < 0 || columns.price < 0) return history;
    const auto needed = static_cast<std::size_t>(std::max(columns.date, columns.price));

    // The rows' dates and prices as written, for the order of the dates and
    // the decimal mark are the file's, not a row's.
    std::vector<std::string_view> dates, prices;
    while (!reader.atEnd()) {
        rowOf(reader, fields);
        if (std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return trimBlanks(f).empty(); }))
            continue;  // a blank line
        if (fields.size() <= needed) {
            ++history.skippedRows;
            continue;
        }
        dates.push_back(fields[static_cast<std::size_t>(columns.date)]);
        prices.push_back(fields[static_cast<std::size_t>(columns.price)]);
    }

    std::vector<std::optional<DateText>> texts(dates.size());
    std::vector<RowDate> rowDates(dates.size());
    int needDayFirst = 0, needMonthFirst = 0, either = 0;
    char separatorSeen = 0;
    for (std::size_t r = 0; r < dates.size(); ++r) {
        texts[r] = dateTextOf(dates[r]);
        if (!texts[r]) continue;
        const RowDate& row = rowDates[r] = rowDateOf(*texts[r]);
        if (row.fixed) continue;
        if (row.dayFirst && row.monthFirst) {
            if (!row.same) ++either;
            if (separatorSeen == 0) separatorSeen = texts[r]->separator;
        } else if (row.dayFirst) {
            ++needDayFirst;
        } else if (row.monthFirst) {
            ++needMonthFirst;
        }
    }
    // Day first or month first, where the values leave no doubt; the
    // locale's own short form where they leave it open.
    Order order = Order::DayFirst;
    if (needDayFirst > 0 && needMonthFirst > 0) {
        history.outcome = PriceHistory::Outcome::AmbiguousDates;
        return history;
    }
    if (needMonthFirst > 0) {
        order = Order::MonthFirst;
    } else if (needDayFirst == 0 && either > 0) {
        const auto local = localeOrder();
        if (!local || local->second != separatorSeen) {
            history.outcome = PriceHistory::Outcome::AmbiguousDates;
            return history;
        }
        order = local->first;
    }

    const char mark = decimalMarkOf(separator, prices);
    std::vector<TrendRecord> points;
    points.reserve(dates.size());
    for (std::size_t r = 0; r < dates.size(); ++r) {
        const std::optional<double> value = priceOf(prices[r], mark);
        std::optional<Date> date;
        if (texts[r]) {
            const RowDate& row = rowDates[r];
            if (row.fixed)
                date = row.fixed;
            else if (order == Order::DayFirst ? row.dayFirst : row.monthFirst)
                date = dateInOrder(*texts[r], order);
        }
        if (!value || !date) {
            ++history.skippedRows;
            continue;
        }
        points.push_back({*date, *value});
    }
    if (points.empty()) return history;

    history.weeks = lastOfEachWeek(std::move(points));
    if (history.weeks.size() > static_cast<std::size_t>(kMaxRecords)) {
        history.leftOutWeeks = static_cast<int>(history.weeks.size()) - kMaxRecords;
        history.weeks.resize(kMaxRecords);
    }
    history.outcome = PriceHistory::Outcome::Read;
    return history;
}

std::vector<TrendRecord> lastOfEachWeek(std::vector<TrendRecord> prices) {
    std::stable_sort(prices.begin(), prices.end(),
                     [](const TrendRecord& a, const TrendRecord& b) { return a.date < b.date; });
    // Day 2 of the serials (1 January 1900) is a Monday.
    const auto monday = [](Date d) { return d.serial - floorMod(d.serial - 2, 7); };
    std::vector<TrendRecord> weeks;
    for (const TrendRecord& price : prices) {
        if (!weeks.empty() && monday(weeks.back().date) == monday(price.date))
            weeks.back() = price;
        else
            weeks.push_back(price);
    }
    std::reverse(weeks.begin(), weeks.end());
    return weeks;
}

std::string priceHistoryNotes(const PriceHistory& history) {
    std::string notes;
    if (history.leftOutWeeks > 0)
        notes += (history.leftOutWeeks == 1
                      ? std::string("The oldest week of the file was")
                      : "The oldest " + std::to_string(history.leftOutWeeks) + " weeks of the file were") +
                 " left out: a database holds " + std::to_string(kMaxRecords) + " weeks.";
    if (history.skippedRows > 0) {
        if (!notes.empty()) notes += "\n\n";
        notes += std::to_string(history.skippedRows) + (history.skippedRows == 1 ? " row was" : " rows were") +
                 " skipped: a date or price that does not read, or a price that is not above 0.";
    }
    return notes;
}

// ---------------------------------------------------------------- writing

std::string writePriceHistory(const SharedState& state) {
    struct Row {
        Date date;
        int row;
    };
    std::vector<Row> rows;
    for (int r = 1; r <= state.RecordCount; ++r) {
        const std::optional<Date> date = cellDate(state.TrendData(1, r));
        if (!date) raise(ErrorKind::TypeMismatch);
        rows.push_back({*date, r});
    }
    // Oldest first, whatever order the records are in; records of one day
    // keep theirs.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.date < b.date; });
    // A spreadsheet of a decimal-comma locale takes ";" between the fields
    // and "," in the figures; the dates are ISO in every locale.
    const bool decimalComma = services::localeNumberMarks().decimal == ",";
    std::string out;
    FieldWriter writer(out, decimalComma ? ';' : ',', decimalComma ? ',' : '.');
    writer.bare("Date");
    writer.bare("Value");
    writer.endLine();
    for (const Row& row : rows) {
        writer.bare(formatDate(row.date, "yyyy-mm-dd"));
        writer.cell(state.TrendData(2, row.row));
        writer.endLine();
    }
    return out;
}

bool isPriceHistoryPath(std::string_view path) {
    const std::string name = fileNamePart(path);
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && detail::equalsIgnoreCase(std::string_view(name).substr(dot), ".csv");
}

std::string fileStem(std::string_view path) {
    std::string name = fileNamePart(path);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

}  // namespace zel
