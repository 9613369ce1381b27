#include "trend/TrendFile.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace zel {

// ---------------------------------------------------------------- reading

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

enum class FieldKind { Empty, Quoted, Date, Bare };

struct Field {
    FieldKind kind = FieldKind::Empty;
    std::string_view text;  // inside the quotes or the "#" marks; a bare field without its trailing blanks
};

// Reads the fields one after the other. A field ends at a comma or a line
// end (CR LF, LF or CR); blanks in front of it are skipped.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : text_(text) {}

    Field next() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
        if (pos_ >= text_.size()) raise(ErrorKind::InputPastEndOfFile);
        Field field;
        const char first = text_[pos_];
        if (first == '"') {
            const std::size_t close = text_.find('"', pos_ + 1);
            if (close == std::string_view::npos) raise(ErrorKind::InputPastEndOfFile);
            field = {FieldKind::Quoted, text_.substr(pos_ + 1, close - pos_ - 1)};
            pos_ = close + 1;
            skipToDelimiter();  // anything between the closing quote and the comma is dropped
        } else if (first == '#') {
            std::size_t close = pos_ + 1;
            while (close < text_.size() && text_[close] != '#' && !isDelimiter(text_[close])) ++close;
            if (close == text_.size() || text_[close] != '#') raise(ErrorKind::TypeMismatch);
            field = {FieldKind::Date, text_.substr(pos_ + 1, close - pos_ - 1)};
            pos_ = close + 1;
            skipToDelimiter();
        } else {
            const std::size_t end = delimiterFrom(pos_);
            std::string_view bare = text_.substr(pos_, end - pos_);
            while (!bare.empty() && isBlank(bare.back())) bare.remove_suffix(1);
            field = {bare.empty() ? FieldKind::Empty : FieldKind::Bare, bare};
            pos_ = end;
        }
        // The delimiter that ends the field.
        if (pos_ < text_.size()) {
            if (text_[pos_] == ',') {
                ++pos_;
            } else if (text_[pos_] == '\r') {
                ++pos_;
                if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
            } else if (text_[pos_] == '\n') {
                ++pos_;
            }
        }
        return field;
    }

private:
    static bool isDelimiter(char c) { return c == ',' || c == '\r' || c == '\n'; }
    // The place of the next comma or line end, or the end of the text.
    std::size_t delimiterFrom(std::size_t at) const {
        while (at < text_.size() && !isDelimiter(text_[at])) ++at;
        return at;
    }
    void skipToDelimiter() { pos_ = delimiterFrom(pos_); }
    std::string_view text_;
    std::size_t pos_ = 0;
};

// A number as the file writes it: an optional sign, digits with an optional
// point (a leading zero may be left out) and an optional exponent.
struct NumberSyntax {
    bool number = false;
    bool whole = false;  // no point and no exponent
};

NumberSyntax numberSyntax(std::string_view text) {
    std::size_t i = 0, n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && isDigit(text[i])) ++i, ++digits;
    bool whole = true;
    if (i < n && text[i] == '.') {
        whole = false;
        ++i;
        while (i < n && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return {};
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        whole = false;
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && isDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return {};
    }
    if (i != n) return {};
    return {true, whole};
}

template <class T>
T numberOf(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number beyond the range of its kind (or too close to 0 for it) is no number of this file.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        raise(ErrorKind::Overflow);
    return value;
}

// A count of the header: a whole number 0 .. 32767 (an empty field is 0).
std::int16_t countOf(const Field& field) {
    if (field.kind == FieldKind::Empty) return 0;
    if (field.kind != FieldKind::Bare) raise(ErrorKind::TypeMismatch);
    const NumberSyntax syntax = numberSyntax(field.text);
    if (!syntax.number) raise(ErrorKind::TypeMismatch);
    const double value = numberOf<double>(field.text);
    // A fraction or a negative count has no meaning here.
    if (value != std::floor(value) || value < 0) raise(ErrorKind::TypeMismatch);
    if (value > std::numeric_limits<std::int16_t>::max()) raise(ErrorKind::Overflow);
    return static_cast<std::int16_t>(value);
}

// The day of a "#yyyy-mm-dd#" field.
Date dateOf(std::string_view text) {
    int parts[3] = {0, 0, 0};
    const std::size_t widths[3][2] = {{4, 4}, {1, 2}, {1, 2}};
    std::size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            if (i >= text.size() || text[i] != '-') raise(ErrorKind::TypeMismatch);
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) {
            if (i - start == widths[k][1]) raise(ErrorKind::TypeMismatch);  // too many digits
            parts[k] = parts[k] * 10 + (text[i++] - '0');
        }
        if (i - start < widths[k][0]) raise(ErrorKind::TypeMismatch);
    }
    if (i != text.size()) raise(ErrorKind::TypeMismatch);
    try {
        return makeDate(parts[0], parts[1], parts[2]);
    } catch (const RuntimeError&) {
        raise(ErrorKind::TypeMismatch);
    }
}

Cell cellOf(const Field& field) {
    switch (field.kind) {
        case FieldKind::Empty:
            return Cell();
        case FieldKind::Quoted:
            return Cell(std::string(field.text));
        case FieldKind::Date:
            return Cell(dateOf(field.text));
        case FieldKind::Bare:
            break;
    }
    const NumberSyntax syntax = numberSyntax(field.text);
    if (!syntax.number) return Cell(std::string(field.text));
    if (syntax.whole && field.text.size() <= 5 && field.text.front() != '+') {
        // A short whole number, as the week numbers and years are.
        int value = 0;
        std::from_chars(field.text.data(), field.text.data() + field.text.size(), value);
        if (value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max())
            return Cell(static_cast<std::int16_t>(value));
    }
    const double value = numberOf<double>(field.text);
    if (syntax.whole && value >= std::numeric_limits<std::int16_t>::min() &&
        value <= std::numeric_limits<std::int16_t>::max())
        return Cell(static_cast<std::int16_t>(value));
    return Cell(value);
}

}  // namespace

void readTrendFile(std::string_view text, SharedState& state) {
    DimTrendTables(state, kFileLastRow);
    FieldReader reader(text);

    const std::int16_t records = countOf(reader.next());
    const std::int16_t earnings = countOf(reader.next());
    if (records > kMaxRecords || earnings > kMaxEarnings) raise(ErrorKind::SubscriptOutOfRange);

    const Field title = reader.next();
    if (title.kind == FieldKind::Date) raise(ErrorKind::TypeMismatch);
    std::string databaseTitle(title.text);

    const Field factor = reader.next();
    float earningsFactor = 0;
    if (factor.kind == FieldKind::Bare) {
        if (!numberSyntax(factor.text).number) raise(ErrorKind::TypeMismatch);
        earningsFactor = numberOf<float>(factor.text);
    } else if (factor.kind != FieldKind::Empty) {
        raise(ErrorKind::TypeMismatch);
    }

    state.RecordCount = records;
    state.EarningsCount = earnings;
    state.DatabaseTitle = std::move(databaseTitle);
    state.EarningsFactor = earningsFactor;

    for (int row = 1; row <= earnings; ++row) {
        state.EarningsData(0, row) = cellOf(reader.next());
        state.EarningsData(1, row) = cellOf(reader.next());
    }
    for (int row = 1; row <= records; ++row)
        for (int column = 0; column <= 2; ++column) state.TrendData(column, row) = cellOf(reader.next());
}

int firstUnwritableDate(const SharedState& state) {
    for (int row = 1; row <= state.RecordCount; ++row)
        if (!cellDate(state.TrendData(1, row))) return row;
    return 0;
}

bool firstDatesReadable(const SharedState& state) {
    const int last = std::min<int>(3, state.RecordCount);
    for (int row = 1; row <= last; ++row)
        if (!cellDate(state.TrendData(1, row))) return false;
    return true;
}

// ---------------------------------------------------------------- writing

namespace {

template <class T>
void appendDecimal(std::string& out, T value) {
    if (!std::isfinite(value)) raise(ErrorKind::Overflow);
    if (value == 0) value = 0;  // no "-0"
    // The shortest digits that read back as the same number, without an exponent.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) raise(ErrorKind::Overflow);
    out.append(buffer, result.ptr);
}

void appendCurrency(std::string& out, Currency value) {
    std::int64_t ticks = value.ticks();
    if (ticks < 0) out += '-';
    const std::uint64_t magnitude =
        ticks < 0 ? static_cast<std::uint64_t>(-(ticks + 1)) + 1 : static_cast<std::uint64_t>(ticks);
    out += std::to_string(magnitude / 10000);
    std::string fraction = std::to_string(magnitude % 10000);
    fraction.insert(0, 4 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) out += '.' + fraction;
}

void appendDate(std::string& out, Date date) {
    int year = 0, month = 0, day = 0;
    splitDate(date, year, month, day);
    char buffer[16];
    const auto two = [](char* at, int v) {
        at[0] = static_cast<char>('0' + v / 10);
        at[1] = static_cast<char>('0' + v % 10);
    };
    buffer[0] = '#';
    for (int k = 3, y = year; k >= 0; --k, y /= 10) buffer[1 + k] = static_cast<char>('0' + y % 10);
    buffer[5] = '-';
    two(buffer + 6, month);
    buffer[8] = '-';
    two(buffer + 9, day);
    buffer[11] = '#';
    out.append(buffer, 12);
}

void appendText(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) out += c == '"' ? '\'' : c;
    out += '"';
}

void appendCell(std::string& out, const Cell& cell) {
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Empty>) {
            } else if constexpr (std::is_same_v<T, std::int16_t>) {
                out += std::to_string(v);
            } else if constexpr (std::is_same_v<T, Currency>) {
                appendCurrency(out, v);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                appendDecimal(out, v);
            } else if constexpr (std::is_same_v<T, Date>) {
                appendDate(out, v);
            } else {
                appendText(out, v);
            }
        },
        cell.value());
}

}  // namespace

std::string writeTrendFile(const SharedState& state) {
    std::string out;
    out.reserve(64 + 32 * static_cast<std::size_t>(std::max<int>(0, state.RecordCount)));
    out += std::to_string(state.RecordCount);
    out += ',';
    out += std::to_string(state.EarningsCount);
    out += ',';
    appendText(out, state.DatabaseTitle);
    out += ',';
    appendDecimal(out, state.EarningsFactor);
    out += "\r\n";
    for (int row = 1; row <= state.EarningsCount; ++row) {
        appendCell(out, state.EarningsData(0, row));
        out += ',';
        appendCell(out, state.EarningsData(1, row));
        out += "\r\n";
    }
    for (int row = 1; row <= state.RecordCount; ++row) {
        appendCell(out, state.TrendData(0, row));
        out += ',';
        const std::optional<Date> date = cellDate(state.TrendData(1, row));
        if (!date) raise(ErrorKind::TypeMismatch);
        appendDate(out, *date);
        out += ',';
        appendCell(out, state.TrendData(2, row));
        out += "\r\n";
    }
    return out;
}

// ---------------------------------------------------------------- sorting

void sortRecordsByDate(SharedState& state) {
    const int n = state.RecordCount;
    if (n < 2) return;
    Array2<Cell>& data = state.TrendData;
    // The exchanges are made on the row numbers; the rows are moved into the
    // order reached once the sort ends or stops. Each row's date is read once,
    // when a comparison first needs it.
    const auto count = static_cast<std::size_t>(n) + 1;
    std::vector<int> order(count);
    for (std::size_t r = 0; r < count; ++r) order[r] = static_cast<int>(r);
    std::vector<std::optional<Date>> keys(count);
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
        for (int gap = n / 2; gap > 0; gap /= 2) {
            for (int i = gap; i <= n - 1; ++i) {
                for (int j = i - gap + 1; j > 0; j -= gap) {
                    const Date d1 = key(j);
                    const Date d2 = key(j + gap);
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
    moveRows();
}

bool isBadFileName(const std::string& path) {
    // The longest name a folder entry may have on the file systems the program meets.
    constexpr std::size_t kLongestName = 255;
    const std::string name = fileNamePart(path);
    std::error_code error;
    return name.empty() || name.size() > kLongestName || std::filesystem::is_directory(path, error);
}

std::string fileNamePart(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace zel
