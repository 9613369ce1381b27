/*
 * Turns the user's choice of columns into an answer held by column names, and keeps such answers
 * as lines of text. answerOf makes an answer from a table and a choice, keepAnswer puts it at the
 * front of the list, and writeKeptColumns saves the list. On the way back readKeptColumns loads
 * it, answerFor finds the answer for a layout, and choiceOf turns the names into column numbers
 * again. Names are used only where they occur once in the layout, so that each leads to a single
 * column.
 */
#include "trend/KeptColumns.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zel {

using namespace values;

namespace {

// keptColumnsFrom wants exactly this first line; a file with any other gives an empty list.
constexpr std::string_view kHeading = "Zelvora 95 price columns";
// Also the index of the first column title in a line, so a new fixed field must go before the
// titles and be counted here.
constexpr std::size_t kFixedFields = 4;  // separator, order, date column, price column

// Looked up both ways: by character when writing, by name when reading.
struct Name {
    char character;
    std::string_view name;
};
constexpr Name kSeparators[] = {{',', "comma"}, {';', "semicolon"}, {'\t', "tab"}};

// The characters written with a backslash inside a field, and the letter that follows it.
constexpr Name kEscapes[] = {{'\\', "\\"}, {'\t', "t"}, {'\r', "r"}, {'\n', "n"}};

// Keeps a tab or line break in a title from being taken for the end of a field or a line. The
// backslash is doubled too, so a title that really holds "\t" as two characters comes back as
// those two and not as a tab.
std::string escaped(std::string_view field) {
    std::string out;
    for (const char c : field) {
        const auto escape =
            std::find_if(std::begin(kEscapes), std::end(kEscapes), [&](const Name& e) { return e.character == c; });
        if (escape == std::end(kEscapes))
            out += c;
        else
            out += "\\" + std::string(escape->name);
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        // Steps to the letter after the backslash; a field that ends in a lone backslash does not
        // read.
        if (++i == field.size()) return std::nullopt;
        const auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                         [&](const Name& e) { return e.name == field.substr(i, 1); });
        if (escape == std::end(kEscapes)) return std::nullopt;
        out += escape->character;
    }
    return out;
}

// A line with n tabs gives n + 1 fields, empty ones included. The fields are views into the line,
// so its text must outlive them.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string_view::npos; from = tab + 1)
        fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    return fields;
}

// The column of that name, when the names have it once.
std::optional<int> onlyColumnNamed(const std::vector<std::string>& titles, const std::string& name) {
    if (std::count(titles.begin(), titles.end(), name) != 1) return std::nullopt;
    return static_cast<int>(std::find(titles.begin(), titles.end(), name) - titles.begin());
}

// Reads one line written by lineOf, or gives nothing if any part is wrong. The line is split
// before the fields are unescaped; the other way round, an escaped tab in a title would split it
// in two.
std::optional<KeptColumns> answerOfLine(std::string_view line) {
    const std::vector<std::string_view> raw = splitTabs(line);
    // At least two titles must follow the fixed fields, as the date and the price need a column
    // each: six fields in all.
    if (raw.size() < kFixedFields + 2) return std::nullopt;
    std::vector<std::string> fields;
    for (const std::string_view field : raw) {
        std::optional<std::string> text = unescaped(field);
        if (!text) return std::nullopt;
        fields.push_back(std::move(*text));
    }
    KeptColumns answer;
    const auto separator = std::find_if(std::begin(kSeparators), std::end(kSeparators),
                                        [&](const Name& s) { return s.name == fields[0]; });
    if (separator == std::end(kSeparators)) return std::nullopt;
    answer.layout.separator = separator->character;
    if (fields[1] == "day first")
        answer.order = pricedates::Order::DayFirst;
    else if (fields[1] == "month first")
        answer.order = pricedates::Order::MonthFirst;
    else
        return std::nullopt;
    answer.dateTitle = fields[2];
    answer.priceTitle = fields[3];
    answer.layout.titles.assign(fields.begin() + kFixedFields, fields.end());
    // Equal names are tested on their own, because one title that occurs once would pass both
    // lookups and serve as date and price alike.
    if (answer.dateTitle == answer.priceTitle || !onlyColumnNamed(answer.layout.titles, answer.dateTitle) ||
        !onlyColumnNamed(answer.layout.titles, answer.priceTitle))
        return std::nullopt;
    return answer;
}

// The field order here is the one answerOfLine reads. keepAnswer also measures this line against
// kLongestKeptLine.
std::string lineOf(const KeptColumns& answer) {
    const auto separator = std::find_if(std::begin(kSeparators), std::end(kSeparators),
                                        [&](const Name& s) { return s.character == answer.layout.separator; });
    std::string line = std::string(separator == std::end(kSeparators) ? "comma" : separator->name);
    line += answer.order == pricedates::Order::MonthFirst ? "\tmonth first" : "\tday first";
    line += "\t" + escaped(answer.dateTitle) + "\t" + escaped(answer.priceTitle);
    for (const std::string& title : answer.layout.titles) line += "\t" + escaped(title);
    return line;
}

}  // namespace

PriceLayout layoutOf(const PriceTable& table) {
    return PriceLayout{table.separator, table.titles};
}

std::vector<KeptColumns> keptColumnsFrom(std::string_view text) {
    std::vector<KeptColumns> kept;
    std::size_t pos = 0;
    if (pricetable::nextLine(text, pos) != kHeading) return {};
    while (pos < text.size()) {
        const std::string_view line = pricetable::nextLine(text, pos);
        if (line.empty()) continue;
        std::optional<KeptColumns> answer = answerOfLine(line);
        // One bad line drops the answers already read as well. Lines beyond kMostKeptLayouts are
        // still parsed, so a bad one among them has the same effect.
        if (!answer) return {};
        if (kept.size() < kMostKeptLayouts) kept.push_back(std::move(*answer));
    }
    return kept;
}

std::string keptColumnsText(const std::vector<KeptColumns>& kept) {
    std::string text = std::string(kHeading) + "\n";
    for (const KeptColumns& answer : kept) text += lineOf(answer) + "\n";
    return text;
}

std::optional<KeptColumns> answerFor(const std::vector<KeptColumns>& kept, const PriceLayout& layout) {
    for (const KeptColumns& answer : kept)
        if (answer.layout == layout) return answer;
    return std::nullopt;
}

std::optional<KeptColumns> answerOf(const PriceTable& table, const PriceChoice& choice) {
    const int columns = static_cast<int>(table.titles.size());
    // The range tests come before the titles are indexed with these numbers below.
    if (choice.dateColumn < 0 || choice.priceColumn < 0 || choice.dateColumn >= columns ||
        choice.priceColumn >= columns || choice.dateColumn == choice.priceColumn || !choice.order)
        return std::nullopt;
    KeptColumns answer;
    answer.layout = layoutOf(table);
    answer.dateTitle = table.titles[static_cast<std::size_t>(choice.dateColumn)];
    answer.priceTitle = table.titles[static_cast<std::size_t>(choice.priceColumn)];
    answer.order = *choice.order;
    // With the titles Date, Close, Close and priceColumn 1, "Close" occurs twice, so the lookup
    // gives nothing. That differs from 1, and no answer is made.
    if (onlyColumnNamed(answer.layout.titles, answer.dateTitle) != choice.dateColumn ||
        onlyColumnNamed(answer.layout.titles, answer.priceTitle) != choice.priceColumn)
        return std::nullopt;
    return answer;
}

// A name that is missing from the titles or repeated gives -1, the mark for no column.
PriceChoice choiceOf(const KeptColumns& answer) {
    PriceChoice choice;
    choice.dateColumn = onlyColumnNamed(answer.layout.titles, answer.dateTitle).value_or(-1);
    choice.priceColumn = onlyColumnNamed(answer.layout.titles, answer.priceTitle).value_or(-1);
    choice.order = answer.order;
    return choice;
}

void keepAnswer(std::vector<KeptColumns>& kept, const KeptColumns& answer) {
    // Measured after escaping and without the line break. Returning before the erase leaves an
    // earlier answer for the same layout in place.
    if (lineOf(answer).size() > kLongestKeptLine) return;
    // Erasing before inserting keeps one answer for a layout, and inserting at the front keeps the
    // latest first, so the resize below cuts off the oldest.
    std::erase_if(kept, [&](const KeptColumns& k) { return k.layout == answer.layout; });
    kept.insert(kept.begin(), answer);
    if (kept.size() > kMostKeptLayouts) kept.resize(kMostKeptLayouts);
}

std::string keptColumnsPath(const App& app) {
    // Only the folder of the settings file is used; the answers lie beside it under their own
    // name.
    return (std::filesystem::path(app.places().settingsFile).parent_path() / kKeptColumnsFileName).string();
}

std::vector<KeptColumns> readKeptColumns(const App& app) {
    const platform::TextFileRead read = platform::readTextFile(keptColumnsPath(app));
    // A file that can't be read counts as no answers, so a first run needs no special case.
    if (!read) return {};
    return keptColumnsFrom(read.text);
}

platform::FileResult writeKeptColumns(const App& app, const std::vector<KeptColumns>& kept) {
    const std::string path = keptColumnsPath(app);
    std::error_code ignored;
    // The error is dropped here; the result handed back is that of the write alone.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    return platform::writeTextFile(path, keptColumnsText(kept));
}

}  // namespace zel
