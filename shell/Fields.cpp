/*
 * Reads separated fields out of a text and writes them back in the same form. FieldReader cuts the
 * text into fields and notes only how each was marked; numberSyntax and fieldCell then decide what
 * a bare one means, and the conversions raise an error for a value they cannot hold. FieldWriter
 * appends to the caller's string, with one flag telling whether the current line already has a
 * field. The fields read are views into the text given to the reader, so that text must outlive
 * them.
 */
#include "shell/Fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

#include "values/RuntimeError.h"
#include "values/detail/TextScan.h"

namespace zel {

using namespace values;

using detail::isDigit;

// ---------------------------------------------------------------- reading

std::size_t FieldReader::fieldEndFrom(std::size_t at) const {
    while (at < text_.size() && !isFieldEnd(text_[at])) ++at;
    return at;
}

// Steps over exactly one separator or line end, with CR LF counting as one, so a blank line still
// reads as one Empty field. The end of the text counts as a line end.
bool FieldReader::skipFieldEnd() {
    if (pos_ >= text_.size()) return true;
    const char c = text_[pos_++];
    if (c == syntax_.separator) return false;
    if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    return true;
}

Field FieldReader::next() {
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    // A separator that is the last character of the text is followed by End, not Empty: "a," gives
    // one field, while "a,\r\n" gives two.
    if (pos_ >= text_.size()) return {};
    Field field;
    const char first = text_[pos_];
    if (first == '"') {
        const std::size_t close = text_.find('"', pos_ + 1);
        if (close == std::string_view::npos) {
            field.kind = FieldKind::OpenQuote;
            field.text = text_.substr(pos_ + 1);
            // An unclosed quote uses up the whole text, so the call after it returns End.
            pos_ = text_.size();
            return field;
        }
        field = {FieldKind::Quoted, text_.substr(pos_ + 1, close - pos_ - 1)};
        pos_ = fieldEndFrom(close + 1);
    } else if (first == '#' && syntax_.dates) {
        // Unlike a quoted text, a date stops at the field's end, so a missing mark spoils this
        // field alone and reading goes on with the next.
        std::size_t close = pos_ + 1;
        while (close < text_.size() && text_[close] != '#' && !isFieldEnd(text_[close])) ++close;
        const bool closed = close < text_.size() && text_[close] == '#';
        field = {closed ? FieldKind::Date : FieldKind::OpenDate, text_.substr(pos_ + 1, close - pos_ - 1)};
        pos_ = fieldEndFrom(closed ? close + 1 : close);
    } else {
        const std::size_t end = fieldEndFrom(pos_);
        std::string_view bare = text_.substr(pos_, end - pos_);
        while (!bare.empty() && (bare.back() == ' ' || bare.back() == '\t')) bare.remove_suffix(1);
        field = {bare.empty() ? FieldKind::Empty : FieldKind::Bare, bare};
        pos_ = end;
    }
    field.lineEnd = skipFieldEnd();
    return field;
}

// Digits may stand on either side of the point, so "5." and ".5" are numbers but "." is not. "1e3"
// is a number without being whole, and "1e" is no number at all.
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

namespace {

template <class T>
T numberOf(std::string_view text) {
    // std::from_chars takes a leading "-" but refuses "+", which numberSyntax accepts.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number beyond the range of its kind (or too close to 0 for it) is no number of these fields.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        raise(ErrorKind::Overflow);
    return value;
}

}  // namespace

double fieldDouble(std::string_view text) {
    return numberOf<double>(text);
}

float fieldFloat(std::string_view text) {
    return numberOf<float>(text);
}

Date fieldDate(std::string_view text) {
    int parts[3] = {0, 0, 0};
    // The fewest and the most digits of year, month and day: "2024-3-7" passes, "24-3-7" fails on
    // its year.
    const std::size_t widths[3][2] = {{4, 4}, {1, 2}, {1, 2}};
    std::size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            if (i >= text.size() || text[i] != '-') raise(ErrorKind::TypeMismatch);
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) {
            // Checked before the digit is added, so a part never grows past four digits and cannot
            // overflow.
            if (i - start == widths[k][1]) raise(ErrorKind::TypeMismatch);  // too many digits
            parts[k] = parts[k] * 10 + (text[i++] - '0');
        }
        if (i - start < widths[k][0]) raise(ErrorKind::TypeMismatch);
    }
    if (i != text.size()) raise(ErrorKind::TypeMismatch);
    // Parts of the right width can still name no day, as 2023-02-30 does; that failure is turned
    // into the same error as a badly written date.
    try {
        return makeDate(parts[0], parts[1], parts[2]);
    } catch (const RuntimeError&) {
        raise(ErrorKind::TypeMismatch);
    }
}

// The marks decide before the content does: a quoted "12" stays text, while a bare 12 becomes a
// number.
Cell fieldCell(const Field& field) {
    switch (field.kind) {
        case FieldKind::End:
        case FieldKind::OpenQuote:
            raise(ErrorKind::InputPastEndOfFile);
        case FieldKind::OpenDate:
            raise(ErrorKind::TypeMismatch);
        case FieldKind::Empty:
            return Cell();
        case FieldKind::Quoted:
            return Cell(std::string(field.text));
        case FieldKind::Date:
            return Cell(fieldDate(field.text));
        case FieldKind::Bare:
            break;
    }
    const NumberSyntax syntax = numberSyntax(field.text);
    if (!syntax.number) return Cell(std::string(field.text));
    // Five characters always fit an int, so this path needs no overflow check. "99999" passes here
    // but is beyond 16 bits and goes on to become a double; a leading "+" is left to fieldDouble,
    // which strips it.
    if (syntax.whole && field.text.size() <= 5 && field.text.front() != '+') {
        // A short whole number, as the week numbers and years are.
        int value = 0;
        std::from_chars(field.text.data(), field.text.data() + field.text.size(), value);
        if (value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max())
            return Cell(static_cast<std::int16_t>(value));
    }
    const double value = fieldDouble(field.text);
    // Catches whole numbers too long for the short path, such as "-32768" with its six characters.
    if (syntax.whole && value >= std::numeric_limits<std::int16_t>::min() &&
        value <= std::numeric_limits<std::int16_t>::max())
        return Cell(static_cast<std::int16_t>(value));
    return Cell(value);
}

// ---------------------------------------------------------------- writing

void FieldWriter::beginField() {
    // The separator is written ahead of a field, never after one, so a blank field adds nothing
    // but that separator, and nothing at all when it opens the line.
    if (lineStarted_) out_ += separator_;
    lineStarted_ = true;
}

void FieldWriter::beginFigure() {
    beginField();
    // fieldCell gives a figure quoted this way back as text, not as a number.
    if (decimalMark_ == ',') out_ += '"';
}

void FieldWriter::endFigure() {
    if (decimalMark_ == ',') out_ += '"';
}

void FieldWriter::endLine() {
    out_ += "\r\n";
    lineStarted_ = false;
}

void FieldWriter::blank() {
    beginField();
}

void FieldWriter::bare(std::string_view text) {
    beginField();
    out_ += text;
}

void FieldWriter::text(std::string_view text) {
    beginField();
    out_ += '"';
    for (char c : text) out_ += c == '"' ? '\'' : c;
    out_ += '"';
}

void FieldWriter::whole(long long value) {
    beginFigure();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
    endFigure();
}

template <class T>
void FieldWriter::appendDecimal(T value) {
    // Both checks come before beginFigure, so a value that raises leaves no separator or half
    // field in the output.
    if (!std::isfinite(value)) raise(ErrorKind::Overflow);
    // Negative zero compares equal to 0, and the assignment drops its sign.
    if (value == 0) value = 0;  // no "-0"
    // Fixed notation gets long at the extremes: about 310 characters for the largest double and
    // some 330 for the smallest ones.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) raise(ErrorKind::Overflow);
    std::replace(buffer, result.ptr, '.', decimalMark_);
    beginFigure();
    out_.append(buffer, result.ptr);
    endFigure();
}

void FieldWriter::decimal(double value) {
    appendDecimal(value);
}

void FieldWriter::decimal(float value) {
    appendDecimal(value);
}

void FieldWriter::currency(Currency value) {
    beginFigure();
    const std::int64_t ticks = value.ticks();
    if (ticks < 0) out_ += '-';
    // Adding 1 before negating keeps the lowest 64-bit value from overflowing, as its positive
    // counterpart does not fit the signed type.
    const std::uint64_t magnitude =
        ticks < 0 ? static_cast<std::uint64_t>(-(ticks + 1)) + 1 : static_cast<std::uint64_t>(ticks);
    out_ += std::to_string(magnitude / 10000);
    std::string fraction = std::to_string(magnitude % 10000);
    // A tick is a ten-thousandth, so the remainder needs its leading zeros back before the
    // trailing ones go: -500 ticks gives "500", then "0500", then "05", written as -0.05.
    fraction.insert(0, 4 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) out_ += decimalMark_ + fraction;
    endFigure();
}

void FieldWriter::date(Date date) {
    beginField();
    int year = 0, month = 0, day = 0;
    splitDate(date, year, month, day);
    char buffer[12];
    const auto two = [](char* at, int v) {
        at[0] = static_cast<char>('0' + v / 10);
        at[1] = static_cast<char>('0' + v % 10);
    };
    buffer[0] = '#';
    // Filled from the last digit backwards, so a short year gets leading zeros; fieldDate accepts
    // nothing but four digits.
    for (int k = 3, y = year; k >= 0; --k, y /= 10) buffer[1 + k] = static_cast<char>('0' + y % 10);
    buffer[5] = '-';
    two(buffer + 6, month);
    buffer[8] = '-';
    two(buffer + 9, day);
    buffer[11] = '#';
    out_.append(buffer, 12);
}

// The kind may change on the way back through fieldCell: a double of 5.0 is written as 5 and
// returns as a 16-bit integer, and a float with a fraction returns as a double.
void FieldWriter::cell(const Cell& cell) {
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Empty>) {
                blank();
            } else if constexpr (std::is_same_v<T, std::int16_t>) {
                whole(v);
            } else if constexpr (std::is_same_v<T, Currency>) {
                currency(v);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                decimal(v);
            } else if constexpr (std::is_same_v<T, Date>) {
                date(v);
            } else {
                // Takes every kind without a branch of its own, so such a kind must convert to a
                // string view.
                text(v);
            }
        },
        cell.value());
}

}  // namespace zel
