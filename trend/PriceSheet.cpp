#include "trend/PriceSheet.h"

#include <algorithm>
#include <vector>

#include "shell/Fields.h"
#include "values/detail/TextScan.h"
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

bool looksLikeDataFile(std::string_view text) {
    std::size_t pos = 0;
    std::string_view line;
    while (pos < text.size() && trimBlanks(line).empty()) line = pricetable::nextLine(text, pos);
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
