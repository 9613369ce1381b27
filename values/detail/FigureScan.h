// The characters of a figure as people write it: the digits of the Latin,
// Arabic-Indic and Persian scripts, the locale's decimal and group marks and
// the Arabic ones, and whether a group mark groups the digits after it as the
// locale does. The readers of typed and pasted figures and of price files
// share them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "values/ValueServices.h"

namespace values::detail {

// The Arabic decimal separator (U+066B) and thousands separator (U+066C):
// the marks of Egypt, Iran and their neighbours, read as what they are in
// every locale.
inline constexpr std::string_view kArabicDecimalMark = "\u066B";
inline constexpr std::string_view kArabicGroupMark = "\u066C";

// A digit at a place of a text: its value as an ASCII digit and its length
// in bytes (0 when no digit stands there). The Arabic-Indic (U+0660-U+0669)
// and Persian (U+06F0-U+06F9) digits are the digits they stand for.
struct DigitAt {
    char digit = 0;
    std::size_t size = 0;
};
DigitAt digitAt(std::string_view text, std::size_t i);

// The length of a space of any kind at text[i] (a blank, a tab, a no-break
// space, a narrow no-break space, a thin space), or 0.
std::size_t spaceAt(std::string_view text, std::size_t i);
// Whether a group mark is a space of some kind (France, Sweden, Poland).
bool isSpaceMark(std::string_view mark);

// The length of the decimal mark at text[i] (the locale's or the Arabic one), or 0.
std::size_t decimalMarkAt(std::string_view text, std::size_t i, const NumberMarks& marks);
// The length of the group mark at text[i]: the locale's, the Arabic one, or
// a space of any kind where the locale groups by a space; 0 when none.
std::size_t groupMarkAt(std::string_view text, std::size_t i, const NumberMarks& marks);

// Whether a group mark that ends at `after` groups the digits that follow it
// as the locale does: exactly three digits follow (no fourth), or, where the
// locale groups by twos, pairs of digits parted by group marks and then the
// last three ("34,567" after the first mark of "12,34,567").
bool groupsDigits(std::string_view text, std::size_t after, const NumberMarks& marks);

// The figure a text opens with, read with the locale's marks: digits, group
// marks between them that group them as the locale does, and one decimal
// mark with the digits after it (none for a whole number). Reading stops at
// the first character that cannot continue the figure.
struct LeadingFigure {
    std::string plain;    // ASCII digits with "." for the decimal mark: "1234.5"
    std::size_t end = 0;  // where the figure ends in the text
};
LeadingFigure leadingFigure(std::string_view text, const NumberMarks& marks, bool wholeNumber = false);

}  // namespace values::detail
