/*
 * Recognises the pieces of a written figure in UTF-8 text: digits, spaces, decimal marks and group
 * marks. The small scanners give the byte length of what stands at a position, or 0, so a caller
 * can test and step on with one value. leadingFigure builds on them, asking groupsDigits about
 * each group mark before it passes over one.
 */
#include "values/detail/FigureScan.h"

#include "values/detail/TextScan.h"

namespace values::detail {

DigitAt digitAt(std::string_view text, std::size_t i) {
    if (i >= text.size()) return {};
    if (isDigit(text[i])) return {text[i], 1};
    // The other digits take two bytes, so a lone last byte cannot be one.
    if (i + 1 >= text.size()) return {};
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto next = static_cast<unsigned char>(text[i + 1]);
    // U+0660-U+0669 are D9 A0-A9 in UTF-8, U+06F0-U+06F9 DB B0-B9.
    if (lead == 0xD9 && next >= 0xA0 && next <= 0xA9) return {static_cast<char>('0' + (next - 0xA0)), 2};
    if (lead == 0xDB && next >= 0xB0 && next <= 0xB9) return {static_cast<char>('0' + (next - 0xB0)), 2};
    return {};
}

// The position may be the end of the text but not beyond it, where substr throws.
std::size_t spaceAt(std::string_view text, std::size_t i) {
    for (std::string_view space : {"\u00A0", "\u202F", "\u2009"})
        if (text.substr(i, space.size()) == space) return space.size();
    return i < text.size() && isBlank(text[i]) ? 1 : 0;
}

bool isSpaceMark(std::string_view mark) {
    return !mark.empty() && spaceAt(mark, 0) == mark.size();
}

namespace {

std::size_t markAt(std::string_view text, std::size_t i, std::string_view mark) {
    return !mark.empty() && text.substr(i, mark.size()) == mark ? mark.size() : 0;
}

// The number of digits from text[at] on; `at` moves past them.
int digitRun(std::string_view text, std::size_t& at) {
    int count = 0;
    for (DigitAt d = digitAt(text, at); d.size > 0; d = digitAt(text, at)) {
        at += d.size;
        ++count;
    }
    return count;
}

}  // namespace

// The Arabic decimal mark is accepted under any locale, after the locale's own.
std::size_t decimalMarkAt(std::string_view text, std::size_t i, const NumberMarks& marks) {
    if (const std::size_t size = markAt(text, i, marks.decimal)) return size;
    return markAt(text, i, kArabicDecimalMark);
}

std::size_t groupMarkAt(std::string_view text, std::size_t i, const NumberMarks& marks) {
    if (const std::size_t size = markAt(text, i, marks.group)) return size;
    if (const std::size_t size = markAt(text, i, kArabicGroupMark)) return size;
    // Where the locale groups with a space, any space known to spaceAt will do, so a plain blank
    // can stand in for U+202F.
    return isSpaceMark(marks.group) ? spaceAt(text, i) : 0;
}

// Tells whether the digits from `after` on make a proper group. The run is counted to its end, so
// four digits fail as well as two: the comma in "1,2345" groups nothing.
bool groupsDigits(std::string_view text, std::size_t after, const NumberMarks& marks) {
    std::size_t at = after;
    int run = digitRun(text, at);
    if (run == 3) return true;
    if (!marks.twoDigitGroups) return false;
    // Pairs, each followed by a group mark, up to the last three digits.
    while (run == 2) {
        const std::size_t mark = groupMarkAt(text, at, marks);
        if (mark == 0) return false;
        at += mark;
        run = digitRun(text, at);
        if (run == 3) return true;
    }
    return false;
}

// Collects the figure with ASCII digits and "." as its point, and leaves in `end` the byte where
// reading stopped. With German marks "1.234.56" gives "1234" and end 5, since 56 is no group.
LeadingFigure leadingFigure(std::string_view text, const NumberMarks& marks, bool wholeNumber) {
    LeadingFigure figure;
    bool point = false, digitBefore = false;
    std::size_t i = 0;
    while (i < text.size()) {
        if (const DigitAt d = digitAt(text, i); d.size > 0) {
            figure.plain += d.digit;
            i += d.size;
            digitBefore = true;
            continue;
        }
        if (const std::size_t size = point || wholeNumber ? 0 : decimalMarkAt(text, i, marks)) {
            figure.plain += '.';
            i += size;
            point = true;
            continue;
        }
        // A group mark counts directly after a digit and in front of the decimal mark; elsewhere
        // it ends the figure.
        const std::size_t group = point || !digitBefore ? 0 : groupMarkAt(text, i, marks);
        if (group == 0 || !groupsDigits(text, i + group, marks)) break;
        i += group;
        digitBefore = false;
    }
    figure.end = i;
    return figure;
}

}  // namespace values::detail
