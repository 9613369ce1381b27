#include "trend/PriceHistory.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>

#include "shell/Fields.h"
#include "values/detail/TextScan.h"
#include "trend/Database.h"
#include "trend/PriceColumnNames.h"
#include "trend/PriceDates.h"
#include "trend/RecordColumns.h"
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

// The Latin letters of the two-byte UTF-8 forms from U+00C0 to U+00FF
// without their accents, in lower case ("ß" is "ss", "×" and "÷" are none).
std::string_view plainLatin(unsigned char second) {
    static constexpr std::string_view kPlain[64] = {
        "a", "a", "a", "a", "a",  "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
        "d", "n", "o", "o", "o",  "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
        "a", "a", "a", "a", "a",  "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
        "d", "n", "o", "o", "o",  "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",
    };
    return second >= 0x80 && second <= 0xBF ? kPlain[second - 0x80] : std::string_view();
}

// A column name in its plain form (pricenames): "Adj. Close" gives "adj
// close", "Clôture" "cloture", "Close/Last" "close last".
std::string nameOf(std::string_view title) {
    std::string name;
    bool gap = false;
    const auto letter = [&](std::string_view plain) {
        if (gap && !name.empty()) name += ' ';
        gap = false;
        name += plain;
    };
    for (std::size_t i = 0; i < title.size(); ++i) {
        const char c = title[i];
        const auto byte = static_cast<unsigned char>(c);
        if (isAsciiLetter(c) || isDigit(c)) {
            letter(std::string_view(&c, 1) == std::string_view() ? "" : std::string(1, lower(c)));
        } else if ((byte == 0xC3) && i + 1 < title.size() && !plainLatin(static_cast<unsigned char>(title[i + 1])).empty()) {
            letter(plainLatin(static_cast<unsigned char>(title[++i])));
        } else if (byte >= 0xC4 && byte < 0xF0 && i + 1 < title.size()) {
            // A letter of another script or with another mark: kept as it stands.
            std::size_t end = i + 1;
            while (end < title.size() && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80) ++end;
            letter(title.substr(i, end - i));
            i = end - 1;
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

template <std::size_t N>
bool hasAnyWord(std::string_view name, const std::string_view (&words)[N]) {
    return std::any_of(std::begin(words), std::end(words), [&](std::string_view w) { return hasWord(name, w); });
}

template <std::size_t N>
bool isAnyName(std::string_view name, const std::string_view (&names)[N]) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool isDateName(const std::string& name) {
    return hasAnyWord(name, pricenames::kDateWords) || isAnyName(name, pricenames::kDateNames);
}

// How well a column name says "closing price": 1 the close itself, 2 the
// adjusted close, 3 a price of another name, 0 none.
int priceRank(const std::string& name) {
    if (hasAnyWord(name, pricenames::kCloseWords) && !hasAnyWord(name, pricenames::kEarlierWords))
        return hasAnyWord(name, pricenames::kAdjustedWords) ? 2 : 1;
    return isAnyName(name, pricenames::kPriceNames) ? 3 : 0;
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

// The fields of one line, read with the separator given.
std::vector<std::string_view> fieldsOfLine(std::string_view line, char separator) {
    FieldReader reader(line, FieldSyntax{separator, false});
    std::vector<std::string_view> fields;
    rowOf(reader, fields);
    return fields;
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
    char buffer[64] = {};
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

// What one price says of the decimal mark: +1 a comma, -1 a point, 0 it
// leaves it open ("1,234" and "1.234", a whole number).
int decimalMarkVote(std::string_view price) {
    const std::size_t comma = price.rfind(','), point = price.rfind('.');
    if (comma != std::string_view::npos && point != std::string_view::npos) return comma > point ? 1 : -1;
    const std::size_t at = comma != std::string_view::npos ? comma : point;
    if (at == std::string_view::npos) return 0;
    const char mark = price[at];
    // A mark written twice groups thousands: the other one is the decimal mark.
    if (price.find(mark) != at) return mark == ',' ? -1 : 1;
    std::size_t digits = 0;
    while (at + 1 + digits < price.size() && isDigit(price[at + 1 + digits])) ++digits;
    if (digits == 3) return 0;
    return mark == ',' ? 1 : -1;
}

// The decimal mark the prices of a file show; where they leave it open, a
// file separated by commas has the point, another the comma when a price
// has one.
char decimalMarkOf(char separator, int votes, bool commaSeen) {
    if (votes > 0) return ',';
    if (votes < 0) return '.';
    return separator != ',' && commaSeen ? ',' : '.';
}

int floorMod(int a, int b) {
    const int r = a % b;
    return r < 0 ? r + b : r;
}

}  // namespace

// ---------------------------------------------------------------- the table

namespace {

constexpr int kHeaderSearchLines = 50;

struct Line {
    std::string_view text;
    std::size_t at = 0, next = 0;
};

// The first lines of the text that are not blank.
std::vector<Line> firstLines(std::string_view text, int count) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size() && static_cast<int>(lines.size()) < count) {
        Line line;
        line.at = pos;
        line.text = nextLine(text, pos);
        line.next = pos;
        if (!trimBlanks(line.text).empty()) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> copies(const std::vector<std::string_view>& fields) {
    std::vector<std::string> out;
    for (std::string_view f : fields) out.emplace_back(trimBlanks(f));
    return out;
}

bool blankRow(const std::vector<std::string_view>& fields) {
    return std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return trimBlanks(f).empty(); });
}

// The first rows from where the table's rows begin, blank lines passed over.
std::vector<std::vector<std::string_view>> rowsFrom(std::string_view text, const PriceTable& table, int count) {
    std::vector<std::vector<std::string_view>> rows;
    FieldReader reader(text.substr(std::min(table.rowsAt, text.size())), FieldSyntax{table.separator, false});
    std::vector<std::string_view> fields;
    while (!reader.atEnd() && static_cast<int>(rows.size()) < count) {
        rowOf(reader, fields);
        if (!blankRow(fields)) rows.push_back(fields);
    }
    return rows;
}

// The columns of the first rows that look like a date and a price, for the
// user to confirm: the first column of dates, the last column of numbers
// (a close stands after the open, the high and the low).
void guessColumns(std::string_view text, PriceTable& table) {
    const auto rows = rowsFrom(text, table, 5);
    if (rows.empty()) return;
    const std::size_t width = table.titles.size();
    const auto all = [&](std::size_t c, auto test) {
        return std::all_of(rows.begin(), rows.end(), [&](const auto& row) { return c < row.size() && test(row[c]); });
    };
    for (std::size_t c = 0; c < width && table.dateColumn < 0; ++c)
        if (all(c, [](std::string_view f) { return dateTextOf(f).has_value(); })) table.dateColumn = static_cast<int>(c);
    for (std::size_t c = width; c-- > 0;) {
        if (static_cast<int>(c) == table.dateColumn) continue;
        if (all(c, [](std::string_view f) { return priceOf(f, '.') || priceOf(f, ','); })) {
            table.priceColumn = static_cast<int>(c);
            break;
        }
    }
}

}  // namespace

PriceTable priceTableOf(std::string_view text) {
    PriceTable table;
    const std::vector<Line> lines = firstLines(text, kHeaderSearchLines);
    for (const Line& line : lines) {
        const char separator = separatorOf(line.text);
        if (separator == 0) continue;
        const std::vector<std::string_view> fields = fieldsOfLine(line.text, separator);
        const Columns columns = columnsOf(fields);
        if (columns.date < 0 || columns.price < 0) continue;
        table.found = true;
        table.separator = separator;
        table.rowsAt = line.next;
        table.titles = copies(fields);
        table.dateColumn = columns.date;
        table.priceColumn = columns.price;
        table.named = true;
        table.ownSheet = fields.size() == 2 && trimBlanks(fields[0]) == pricenames::kSheetDate &&
                         trimBlanks(fields[1]) == pricenames::kSheetValue;
        return table;
    }
    // No names known: the separator that gives the most lines of one width of
    // two columns or more, and the first line of that width (a title line
    // above it has another).
    std::size_t bestLines = 0;
    for (char separator : {'\t', ';', ','}) {
        std::vector<std::size_t> widths;
        for (const Line& line : lines) widths.push_back(fieldsOfLine(line.text, separator).size());
        for (std::size_t i = 0; i < widths.size(); ++i) {
            if (widths[i] < 2) continue;
            const auto same = static_cast<std::size_t>(std::count(widths.begin(), widths.end(), widths[i]));
            if (same <= bestLines) continue;
            bestLines = same;
            table.found = true;
            table.separator = separator;
            const std::vector<std::string_view> fields = fieldsOfLine(lines[i].text, separator);
            table.hasHeader =
                std::none_of(fields.begin(), fields.end(), [](std::string_view f) { return dateTextOf(f).has_value(); });
            table.rowsAt = table.hasHeader ? lines[i].next : lines[i].at;
            table.titles = copies(fields);
            if (!table.hasHeader)
                for (std::size_t c = 0; c < fields.size(); ++c) table.titles[c] = "Column " + std::to_string(c + 1);
        }
    }
    // A table without names is a price history only when a column of it holds dates.
    if (table.found) guessColumns(text, table);
    table.found = table.found && table.dateColumn >= 0;
    return table;
}

std::vector<std::vector<std::string>> firstRowsOf(std::string_view text, const PriceTable& table, int count) {
    std::vector<std::vector<std::string>> rows;
    if (!table.found) return rows;
    for (const auto& row : rowsFrom(text, table, count)) rows.push_back(copies(row));
    return rows;
}

// ---------------------------------------------------------------- reading

namespace {

// The prices kept as the rows come: the last of each calendar week, or every
// record of the program's own sheet (the newest kMaxRecords, so that a long
// file never takes more memory than a few databases).
class Prices {
public:
    explicit Prices(bool everyRecord) : everyRecord_(everyRecord) {}

    void add(const TrendRecord& price) {
        if (!everyRecord_) {
            // Day 2 of the serials (1 January 1900) is a Monday. Of two
            // prices of one day the later one in the file counts.
            const int monday = price.date.serial - floorMod(price.date.serial - 2, 7);
            auto [at, added] = weeks_.try_emplace(monday, price);
            if (!added && !(price.date < at->second.date)) at->second = price;
            return;
        }
        records_.push_back(price);
        if (records_.size() >= 2 * static_cast<std::size_t>(kMaxRecords)) keepNewest();
    }

    // Newest first; the oldest beyond what a database holds are counted in leftOut.
    std::vector<TrendRecord> take(int& leftOut) {
        if (!everyRecord_) {
            for (const auto& week : weeks_) records_.push_back(week.second);
            std::reverse(records_.begin(), records_.end());
        }
        keepNewest();
        leftOut = leftOut_;
        return std::move(records_);
    }

private:
    void keepNewest() {
        // Records of one day keep the order of the file.
        std::stable_sort(records_.begin(), records_.end(),
                         [](const TrendRecord& a, const TrendRecord& b) { return b.date < a.date; });
        if (records_.size() > static_cast<std::size_t>(kMaxRecords)) {
            leftOut_ += static_cast<int>(records_.size()) - kMaxRecords;
            records_.resize(kMaxRecords);
        }
    }

    bool everyRecord_;
    std::map<int, TrendRecord> weeks_;  // by the Monday of the week
    std::vector<TrendRecord> records_;
    int leftOut_ = 0;
};

}  // namespace

PriceHistory readPriceHistory(std::string_view text, const PriceChoice& choice, std::optional<Date> today) {
    PriceHistory history;
    const PriceTable table = priceTableOf(text);
    if (!table.found) return history;
    const bool chosen = choice.dateColumn >= 0 && choice.priceColumn >= 0;
    if (!chosen && !table.named) {
        history.outcome = PriceHistory::Outcome::NeedsChoice;
        history.columnsUnknown = true;
        return history;
    }
    const int dateColumn = chosen ? choice.dateColumn : table.dateColumn;
    const int priceColumn = chosen ? choice.priceColumn : table.priceColumn;
    if (dateColumn == priceColumn) return history;
    const auto needed = static_cast<std::size_t>(std::max(dateColumn, priceColumn));
    const Date lastDay = today ? *today : values::today();

    // The rows are read twice: first for what the whole file says of the
    // order of day and month and of the decimal mark, then for the prices.
    // Nothing of a row is kept but its price.
    const std::string_view rows = text.substr(std::min(table.rowsAt, text.size()));
    const auto eachRow = [&](auto use) {
        FieldReader reader(rows, FieldSyntax{table.separator, false});
        std::vector<std::string_view> fields;
        while (!reader.atEnd()) {
            rowOf(reader, fields);
            if (blankRow(fields)) continue;
            if (fields.size() <= needed)
                use(std::string_view(), std::string_view(), false);
            else
                use(fields[static_cast<std::size_t>(dateColumn)], fields[static_cast<std::size_t>(priceColumn)], true);
        }
    };

    int needDayFirst = 0, needMonthFirst = 0, either = 0, votes = 0;
    bool commaSeen = false;
    eachRow([&](std::string_view date, std::string_view price, bool complete) {
        if (!complete) return;
        votes += decimalMarkVote(trimBlanks(price));
        commaSeen = commaSeen || price.find(',') != std::string_view::npos;
        const std::optional<DateText> d = dateTextOf(date);
        if (!d) return;
        const RowDate row = rowDateOf(*d);
        if (row.fixed) return;
        if (row.dayFirst && row.monthFirst)
            either += row.same ? 0 : 1;
        else if (row.dayFirst)
            ++needDayFirst;
        else if (row.monthFirst)
            ++needMonthFirst;
    });
    // Day first or month first, where the values leave no doubt; the user's
    // choice where they leave it open or contradict each other, never a guess.
    Order order = needMonthFirst > 0 ? Order::MonthFirst : Order::DayFirst;
    const bool shown = (needDayFirst > 0) != (needMonthFirst > 0);
    if (!shown && (either > 0 || needDayFirst > 0)) {
        if (!choice.order) {
            history.outcome = PriceHistory::Outcome::NeedsChoice;
            history.datesAmbiguous = true;
            return history;
        }
        order = *choice.order;
    }

    const char mark = decimalMarkOf(table.separator, votes, commaSeen);
    Prices prices(table.ownSheet);
    bool any = false;
    eachRow([&](std::string_view dateText, std::string_view priceText, bool complete) {
        std::optional<double> value;
        std::optional<Date> date;
        if (complete) {
            value = priceOf(priceText, mark);
            if (const std::optional<DateText> d = dateTextOf(dateText)) {
                const RowDate row = rowDateOf(*d);
                if (row.fixed)
                    date = row.fixed;
                else if (order == Order::DayFirst ? row.dayFirst : row.monthFirst)
                    date = dateInOrder(*d, order);
            }
        }
        if (!value || !date || *value > kLargestValue || lastDay < *date) {
            ++history.skippedRows;
            return;
        }
        prices.add({*date, *value});
        any = true;
    });
    if (!any) return history;
    history.everyRecord = table.ownSheet;
    history.weeks = prices.take(history.leftOutWeeks);
    history.outcome = PriceHistory::Outcome::Read;
    return history;
}

std::string priceHistoryNotes(const PriceHistory& history) {
    std::string notes;
    const std::string unit = history.everyRecord ? "record" : "week";
    if (history.leftOutWeeks > 0)
        notes += (history.leftOutWeeks == 1
                      ? "The oldest " + unit + " of the file was"
                      : "The oldest " + std::to_string(history.leftOutWeeks) + " " + unit + "s of the file were") +
                 " left out: a database holds " + std::to_string(kMaxRecords) + " " + unit + "s.";
    if (history.skippedRows > 0) {
        if (!notes.empty()) notes += "\n\n";
        notes += std::to_string(history.skippedRows) + (history.skippedRows == 1 ? " row was" : " rows were") +
                 " skipped: a date or price that does not read, a price that is not above 0 or more than "
                                 "9999999999999, or a date after today.";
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
        const std::optional<Date> date = cellDate(state.TrendData(kDateColumn, r));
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
        writer.cell(state.TrendData(kValueColumn, row.row));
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

namespace zel {

bool looksLikeDataFile(std::string_view text) {
    std::size_t pos = 0;
    std::string_view line;
    while (pos < text.size() && trimBlanks(line).empty()) line = nextLine(text, pos);
    FieldReader reader(line);
    for (int k = 0; k < 2; ++k) {
        const std::string_view field = trimBlanks(reader.next().text);
        const std::size_t start = !field.empty() && field[0] == '-' ? 1 : 0;
        if (field.size() <= start || field.size() - start > 5 ||
            !std::all_of(field.begin() + static_cast<std::ptrdiff_t>(start), field.end(), isDigit))
            return false;
    }
    return true;
}

}  // namespace zel
