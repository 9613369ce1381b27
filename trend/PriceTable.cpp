#include "trend/PriceTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "shell/Fields.h"
#include "values/detail/FigureScan.h"
#include "values/detail/TextScan.h"
#include "trend/PriceColumnNames.h"
#include "trend/PriceDates.h"

namespace zel {

using namespace values;

using detail::isAsciiLetter;
using detail::isDigit;
using detail::lower;
using detail::trimBlanks;
using pricedates::dateTextOf;

namespace pricetable {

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

bool blankRow(const std::vector<std::string_view>& fields) {
    return std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return trimBlanks(f).empty(); });
}

// ---------------------------------------------------------------- prices

// The length of a mark that groups the digits of a price at text[i] beside
// the other of "." and "," (`group`): a space of any kind, an apostrophe of
// either form (Switzerland) or the Arabic group mark; 0 when none stands there.
std::size_t priceGroupMarkAt(std::string_view text, std::size_t i, char group) {
    if (text[i] == group || text[i] == '\'') return 1;
    for (std::string_view mark : {std::string_view("\u2019"), detail::kArabicGroupMark})
        if (text.substr(i, mark.size()) == mark) return mark.size();
    return detail::spaceAt(text, i);
}

// A price as written, its decimal mark given: an optional currency sign in
// front, digits perhaps grouped by the other mark (or a space, an apostrophe
// or the Arabic group mark), the decimal mark and more digits; the Arabic
// decimal mark and the Arabic-Indic and Persian digits read as what they
// are. Nothing when it is no number above 0.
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
    for (std::size_t i = 0; i < text.size();) {
        if (n + 1 >= sizeof buffer) return std::nullopt;
        if (const detail::DigitAt d = detail::digitAt(text, i); d.size > 0) {
            buffer[n++] = d.digit;
            digitBefore = true;
            i += d.size;
            continue;
        }
        if (text[i] == '-' && i == 0) {
            buffer[n++] = '-';
            ++i;
            continue;
        }
        const bool arabicPoint = text.substr(i, detail::kArabicDecimalMark.size()) == detail::kArabicDecimalMark;
        if ((text[i] == mark || arabicPoint) && !point) {
            buffer[n++] = '.';
            point = true;
            i += arabicPoint ? detail::kArabicDecimalMark.size() : 1;
            continue;
        }
        // A thousands separator stands between digits in front of the point.
        const std::size_t groupMark = point || !digitBefore ? 0 : priceGroupMarkAt(text, i, group);
        if (groupMark == 0 || detail::digitAt(text, i + groupMark).size == 0) return std::nullopt;
        i += groupMark;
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

}  // namespace pricetable

using namespace pricetable;

namespace {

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

// The Latin letters of the two-byte UTF-8 forms from U+0100 to U+017F (lead
// byte C4 or C5) without their marks, in lower case, whatever the locale:
// "İ" and "ı" are "i", "Ş" "s", "ę" "e", "ł" "l", "ě" "e".
std::string_view plainLatinExtended(unsigned char lead, unsigned char second) {
    static constexpr std::string_view kPlain[128] = {
        "a", "a", "a",  "a",  "a", "a", "c", "c", "c", "c", "c", "c", "c", "c", "d", "d",  // U+0100
        "d", "d", "e",  "e",  "e", "e", "e", "e", "e", "e", "e", "e", "g", "g", "g", "g",  // U+0110
        "g", "g", "g",  "g",  "h", "h", "h", "h", "i", "i", "i", "i", "i", "i", "i", "i",  // U+0120
        "i", "i", "ij", "ij", "j", "j", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l",  // U+0130
        "l", "l", "l",  "n",  "n", "n", "n", "n", "n", "n", "n", "n", "o", "o", "o", "o",  // U+0140
        "o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s", "s", "s", "s", "s",  // U+0150
        "s", "s", "t",  "t",  "t", "t", "t", "t", "u", "u", "u", "u", "u", "u", "u", "u",  // U+0160
        "u", "u", "u",  "u",  "w", "w", "y", "y", "y", "z", "z", "z", "z", "z", "z", "s",  // U+0170
    };
    if ((lead != 0xC4 && lead != 0xC5) || second < 0x80 || second > 0xBF) return {};
    return kPlain[(lead - 0xC4) * 64 + (second - 0x80)];
}

// A column name in its plain form (pricenames): "Adj. Close" gives "adj
// close", "Clôture" "cloture", "Close/Last" "close last", "KAPANIŞ" "kapanis".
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
        } else if (i + 1 < title.size() &&
                   !plainLatinExtended(byte, static_cast<unsigned char>(title[i + 1])).empty()) {
            letter(plainLatinExtended(byte, static_cast<unsigned char>(title[++i])));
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

// ---------------------------------------------------------------- the table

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
    const auto rows = rowsFrom(text, table, kGuessRows);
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

}  // namespace zel
