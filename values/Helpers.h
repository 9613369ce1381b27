// The small helpers of the input boxes and the reports: a text right-justified
// into a field, a figure placed into its field whole, a number as the
// system's Str writes it, and the key filters of the numeric boxes.
#pragma once

#include <string>
#include <string_view>

#include "values/Cells.h"
#include "values/ValueServices.h"

namespace values {

// The text right-justified into a field of w blanks; a longer text keeps its
// first w characters.
std::string RightJustify(std::string_view text, int width);

// The characters of a UTF-8 text (a "£" or "€" is one).
int TextCharacters(std::string_view text);

// Where a figure stands in its field of `width` columns starting at column
// `at` (columns count from 1), on a line whose last character stands at
// column `taken` (0: nothing yet): right-justified when it fits. A figure
// wider than its field is kept whole and reaches into the blanks on its left,
// but stays one blank clear of what stands before it, moving right when it
// must: a figure shown or printed never loses digits. Gives the column of its
// first character.
int FieldStart(int at, int width, std::string_view figure, int taken);
// Adds the figure to the line by that rule, after blanks up to its column.
void PlaceField(std::string& line, int at, int width, std::string_view figure);
// The figure right-justified into `width` characters, or whole when it is
// wider: RightJustify for figures, which never cuts one.
std::string JustifyWhole(std::string_view figure, int width);

// A number as the system's Str writes it: a leading blank for the sign and no
// zero in front of the point (" 25", " 12.5", " .5", "-3"), the point in the
// locale's decimal mark.
std::string Str(const Cell& number);

// Key filters for numeric boxes: Backspace (8), Delete (127) and the digits
// pass; the decimal filter also passes the locale's decimal mark (the point,
// 46, or the comma, 44). Anything else beeps and gives 0.
int DigitKeyFilter(int keyAscii);
int DecimalKeyFilter(int keyAscii);

// The character code of the locale's decimal mark: what the decimal filter
// passes and what the keypad's decimal key types into a figure box.
int decimalMarkCode();

// What a pasted or dropped text types into a figure box: its first figure,
// read as typedNumber reads one, its digits in ASCII, its decimal mark the
// locale's and its group marks left out (a pasted "1.234,56" types "1234,56"
// in Germany, "12,34,567.50" "1234567.50" in India). The figure ends at the
// first character that is not a digit, the decimal mark or a group mark that
// groups digits as the locale does; that character and all that follows are
// left out, so digits never join across it ("1x5" types "1", "1.5" in
// Germany types "1"). What stands in front of the figure (a currency symbol,
// a sign) is left out too. Leaving anything out but the blanks around the
// text beeps. For a box of whole numbers the decimal mark ends the figure
// too ("12.5" types "12").
struct PastedFigure {
    std::string typed;
    bool cut = false;  // something of the text was left out: the beep sounds
};
PastedFigure pastedFigure(std::string_view pasted, bool wholeNumbers = false);
PastedFigure pastedFigure(std::string_view pasted, const NumberMarks& marks, bool wholeNumbers = false);

}  // namespace values
