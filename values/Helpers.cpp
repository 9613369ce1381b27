/*
 * Lays out texts and figures in fixed-width fields and filters what is typed or pasted into
 * numeric boxes. Widths and columns count UTF-8 characters, not bytes, and PlaceField, FieldStart
 * and TextCharacters share that count. Locale marks come from the value services at the time of
 * the call, except where a caller passes its own.
 */
#include "values/Helpers.h"

#include <algorithm>

#include "values/NumberText.h"
#include "values/ValueServices.h"
#include "values/detail/FigureScan.h"
#include "values/detail/TextScan.h"

namespace values {

using detail::isContinuationByte;

std::string RightJustify(std::string_view text, int width) {
    if (width <= 0) return "";
    // Characters, not bytes: a "£" or "€" is one character of the field.
    std::size_t characters = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        // Continuation bytes are passed over before the width is tested, so the cut falls in front
        // of a whole character: "€12" in a width of 2 gives "€1".
        if (isContinuationByte(text[i])) continue;
        if (characters == static_cast<std::size_t>(width)) break;
        ++characters;
    }
    if (i < text.size()) return std::string(text.substr(0, i));
    return std::string(static_cast<std::size_t>(width) - characters, ' ') + std::string(text);
}

int TextCharacters(std::string_view text) {
    int count = 0;
    for (const char c : text) count += !isContinuationByte(c);
    return count;
}

// Eight characters in a field of 6 at column 10 end at column 15 and so start at 8; when column 7
// is taken they start at 9.
int FieldStart(int at, int width, std::string_view figure, int taken) {
    const int justified = at + width - TextCharacters(figure);
    return std::max(justified, taken > 0 ? taken + 2 : 1);
}

void PlaceField(std::string& line, int at, int width, std::string_view figure) {
    // Blanks at the end of the line are free room, so they go before the taken column is counted.
    std::size_t end = line.size();
    while (end > 0 && line[end - 1] == ' ') --end;
    line.resize(end);
    const int taken = TextCharacters(line);
    // The count cannot fall below zero: FieldStart gives at least taken + 2, or 1 on an empty
    // line.
    line.append(static_cast<std::size_t>(FieldStart(at, width, figure, taken) - 1 - taken), ' ');
    line += figure;
}

std::string JustifyWhole(std::string_view figure, int width) {
    std::string line;
    PlaceField(line, 1, width, figure);
    return line;
}

std::string Str(const Cell& number) {
    std::string text = number.toText();
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t digits = negative ? 1 : 0;
    // Done while the point is still ".", before localeFigure changes it: "-0.5" becomes "-.5",
    // while "0" keeps its digit.
    if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
    text = localeFigure(text);
    return negative ? text : " " + text;
}

int DigitKeyFilter(int keyAscii) {
    if (keyAscii == 8 || keyAscii == 127) return keyAscii;
    if (keyAscii >= '0' && keyAscii <= '9') return keyAscii;
    services::beep();
    return 0;
}

int decimalMarkCode() {
    // The cast to unsigned char keeps a mark above 127 from becoming a negative code.
    const std::string mark = services::localeNumberMarks().decimal;
    // A mark beyond one byte cannot be typed as one character code: the point stands for it.
    return mark.size() == 1 ? static_cast<unsigned char>(mark[0]) : '.';
}

int DecimalKeyFilter(int keyAscii) {
    // Tested first, because DigitKeyFilter would beep at the mark.
    if (keyAscii == decimalMarkCode()) return keyAscii;
    return DigitKeyFilter(keyAscii);
}

PastedFigure pastedFigure(std::string_view pasted, bool wholeNumbers) {
    return pastedFigure(pasted, services::localeNumberMarks(), wholeNumbers);
}

PastedFigure pastedFigure(std::string_view pasted, const NumberMarks& marks, bool wholeNumbers) {
    // first and last close in on the text without its outer spaces, which do not count as cut; a
    // text of blanks gives an empty figure and no beep.
    std::size_t first = 0, last = pasted.size();
    while (first < last) {
        const std::size_t space = detail::spaceAt(pasted, first);
        if (space == 0) break;
        first += space;
    }
    // Spaces at the end, taken off from the right: the last character of each.
    while (last > first) {
        // Steps back to the first byte of the last character. It goes when it is a space that
        // reaches exactly to `last`.
        std::size_t start = last - 1;
        while (start > first && isContinuationByte(pasted[start])) --start;
        if (detail::spaceAt(pasted, start) != last - start) break;
        last = start;
    }
    // What stands in front of the first digit or decimal mark (a currency
    // symbol, a sign) is refused as its keys would be.
    std::size_t start = first;
    while (start < last && detail::digitAt(pasted, start).size == 0 &&
           detail::decimalMarkAt(pasted, start, marks) == 0) {
        ++start;
        while (start < last && isContinuationByte(pasted[start])) ++start;
    }
    const std::string_view text = pasted.substr(start, last - start);
    const detail::LeadingFigure figure = detail::leadingFigure(text, marks, wholeNumbers);
    // With English marks "€ 1,234.50" types "1234.50" and reports a cut, because the symbol was
    // passed over.
    return {localeFigure(figure.plain, marks), start > first || figure.end < text.size()};
}

}  // namespace values
