#include "trend/PriceSheet.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/Fields.h"
#include "values/detail/TextScan.h"
#include "trend/Database.h"
#include "trend/PriceTable.h"
#include "trend/RecordColumns.h"
#include "trend/TrendFile.h"

namespace zel {

using namespace values;

using detail::isDigit;
using detail::trimBlanks;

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
    // and "," in the figures, which go in quotes for the spreadsheets that
    // take a comma for a separator too; the dates are ISO in every locale.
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

namespace {

// A count of a data file's header: a whole number of at most five digits.
bool isCount(const Field& field) {
    const std::string_view text = trimBlanks(field.text);
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    return field.kind == FieldKind::Bare && text.size() > start && text.size() - start <= 5 &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), isDigit);
}

// A field that may hold a number: a bare one or an empty one.
bool mayBeNumber(const Field& field) {
    return field.kind == FieldKind::Empty || (field.kind == FieldKind::Bare && numberSyntax(field.text).number);
}

// The fields of one line.
std::vector<Field> fieldsOf(std::string_view line) {
    std::vector<Field> fields;
    FieldReader reader(line);
    for (Field field = reader.next(); field.kind != FieldKind::End; field = reader.next()) {
        fields.push_back(field);
        if (reader.atEnd() && field.lineEnd) break;
    }
    return fields;
}

// The next line that is not blank; false at the end of the text.
bool nextFilledLine(std::string_view text, std::size_t& pos, std::string_view& line) {
    while (pos < text.size()) {
        line = pricetable::nextLine(text, pos);
        if (!trimBlanks(line).empty()) return true;
    }
    return false;
}

}  // namespace

bool looksLikeDataFile(std::string_view text) {
    std::size_t pos = 0;
    std::string_view line;
    if (!nextFilledLine(text, pos, line)) return false;
    // The header: two counts, the title and the factor, and nothing more.
    const std::vector<Field> header = fieldsOf(line);
    if (header.size() != 4 || !isCount(header[0]) || !isCount(header[1])) return false;
    if (header[2].kind != FieldKind::Quoted && header[2].kind != FieldKind::Empty && header[2].kind != FieldKind::Bare)
        return false;
    if (!mayBeNumber(header[3])) return false;
    // The lines after it as the header announces them: its earnings rows of
    // two figures, then records of three fields. A file that ends before
    // them is a data file all the same, one its reader says is cut short.
    const long earnings = std::strtol(std::string(trimBlanks(header[1].text)).c_str(), nullptr, 10);
    const long records = std::strtol(std::string(trimBlanks(header[0].text)).c_str(), nullptr, 10);
    for (long row = 0; row < std::min(earnings, static_cast<long>(kMaxEarnings) + 1); ++row) {
        if (!nextFilledLine(text, pos, line)) return true;
        const std::vector<Field> fields = fieldsOf(line);
        if (fields.size() != 2 || !mayBeNumber(fields[0]) || !mayBeNumber(fields[1])) return false;
    }
    if (records <= 0 || !nextFilledLine(text, pos, line)) return true;
    return fieldsOf(line).size() == 3;
}

}  // namespace zel
