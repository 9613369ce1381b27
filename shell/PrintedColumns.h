// A printed table laid out by one list of its columns: each column names the
// words over it in the head and where they start, and the field its figures
// are right-justified into. The head line and the underline come from that
// list, so head, underline and fields cannot drift apart.
//
//     const PrintedColumn columns[] = {{.head = "Week", .headAt = 10, .at = 10, .width = 3}, ...};
//     p.tab(10);
//     p.printLine(headLine(columns, 10));     // "Week          Date ..."
//     p.tab(10);
//     p.printLine(underline(columns, 10));    // from the first head to the last field's end
#pragma once

#include <algorithm>
#include <iterator>
#include <string>

namespace zel {

struct PrintedColumn {
    const char* head = "";  // the words over the column
    int headAt = 0;         // the print column where they start
    int at = 0;             // the field: its print column (counted from 1)
    int width = 0;          // and its width
    const char* picture = "";
    int end() const { return at + width - 1; }
};

// The head as printed from column `from`: each column's words at their column.
// Works on any list of columns with head, headAt, at and width.
template <class Columns>
std::string headLine(const Columns& columns, int from) {
    std::string line;
    for (const auto& c : columns) {
        const auto start = static_cast<std::size_t>(std::max(0, c.headAt - from));
        if (line.size() < start) line.resize(start, ' ');
        line += c.head;
    }
    return line;
}

// The underline as printed from column `from`: blanks up to the first
// column's head, then underscores to the end of the last field.
template <class Columns>
std::string underline(const Columns& columns, int from) {
    if (std::empty(columns)) return {};
    const int start = std::begin(columns)->headAt;
    const auto& last = *std::prev(std::end(columns));
    const int end = last.at + last.width - 1;
    return std::string(static_cast<std::size_t>(std::max(0, start - from)), ' ') +
           std::string(static_cast<std::size_t>(std::max(0, end - start + 1)), '_');
}

}  // namespace zel
