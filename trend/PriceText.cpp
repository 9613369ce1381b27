#include "trend/PriceText.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "shell/Fields.h"
#include "values/RuntimeError.h"
#include "values/detail/TextScan.h"

namespace zel {

using namespace values;

using detail::trimBlanks;
using pricetable::blankRow;
using pricetable::nextLine;
using pricetable::rowOf;

bool PriceTextInMemory::more(std::string& out) {
    if (at_ >= text_.size()) return false;
    const std::string_view piece = text_.substr(at_, pieceBytes_);
    out.append(piece);
    at_ += piece.size();
    return true;
}

PriceFile::PriceFile(const std::string& path) : opened_(stream_.open(path, kMaxPriceFileBytes)) {}

bool PriceFile::more(std::string& out) {
    if (stream_.read(out)) return true;
    if (!stream_.failure().empty()) raise(ErrorKind::DeviceIOError);
    return false;
}

namespace {

// Whether the start of a text holds all that priceTableOf reads of the whole
// text, and `rows` rows of its table after that: the first lines that are
// not blank, each with its line end (an LF may follow a CR), and the rows
// each with its line end, so that none of them goes on in what follows.
bool holdsTable(std::string_view start, int rows) {
    std::size_t pos = 0;
    int lines = 0;
    while (pos < start.size() && lines < kHeaderSearchLines)
        if (!trimBlanks(nextLine(start, pos)).empty()) ++lines;
    if (lines < kHeaderSearchLines || pos >= start.size()) return false;
    const PriceTable table = priceTableOf(start);
    FieldReader reader(start.substr(std::min(table.rowsAt, start.size())), FieldSyntax{table.separator, false});
    std::vector<std::string_view> fields;
    for (int found = 0; found < rows;) {
        if (reader.atEnd()) return false;
        rowOf(reader, fields);
        if (!blankRow(fields)) ++found;
    }
    return !reader.atEnd();
}

}  // namespace

std::string priceTextStart(PriceText& text, int rows) {
    text.rewind();
    std::string start;
    while (text.more(start))
        if (holdsTable(start, std::max(rows, kGuessRows))) break;
    return start;
}

FileStart readFileStart(const std::string& path) {
    FileStart start;
    // Decoded, a data file has at most kMaxTextFileBytes: in UTF-16 that is
    // twice as many bytes, and the byte-order mark.
    constexpr long long kMostDataFileBytes = 2 * platform::kMaxTextFileBytes + 2;
    platform::TextFileRead whole = platform::readTextFile(path, kMostDataFileBytes);
    if (whole || !whole.tooLarge) {
        static_cast<platform::TextFileRead&>(start) = std::move(whole);
        start.size = static_cast<long long>(start.text.size());
        return start;
    }
    PriceFile file(path);
    static_cast<platform::TextFileRead&>(start) = file.opened();
    if (!start) return start;
    start.whole = false;
    std::error_code error;
    start.size = static_cast<long long>(std::filesystem::file_size(path, error));
    try {
        start.text = priceTextStart(file);
    } catch (const RuntimeError&) {
        start.ok = false;
        start.text.clear();
        start.reason = file.failure();
    }
    return start;
}

}  // namespace zel
