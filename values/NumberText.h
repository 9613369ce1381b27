// Numbers as text: the leading number of a typed text and the number
// pictures ("####,,###.00", "###.00%", "#,,###.000%", ...) that show a value.
#pragma once

#include <string>
#include <string_view>

#include "values/Currency.h"
#include "values/ValueServices.h"

namespace values {

// The leading number of a text: blanks (spaces, tabs, line feeds, carriage
// returns) are skipped, also between digits; then an optional sign, digits, an
// optional "." with digits and an optional exponent. No number gives 0; a
// number too large for a double raises Overflow.
double leadingNumber(std::string_view text);

// The leading number of a figure the user typed, pasted or was shown, read
// with the locale's marks: the decimal mark is the point, and a group mark
// that groups the digits after it as the locale does (three, or in India
// pairs up to the last three) is passed over ("1.234,56" is 1234.56 in
// Germany, "1,234.56" in the United States, "12,34,567.50" in India). Any
// other "." or "," ends the number, so a mark out of place never joins the
// digits on either side of it ("1.5" is 1 in Germany). Where the group mark
// is a space of any kind, every kind of space counts as a blank. The Arabic
// decimal and group marks and the Arabic-Indic and Persian digits read as
// what they are in every locale ("12٫75" is 12.75).
double typedNumber(std::string_view text);
double typedNumber(std::string_view text, const NumberMarks& marks);

// A number's plain text ("12.5", "-0.25", "1.5E+20") with the locale's decimal mark.
std::string localeFigure(std::string_view plain);
std::string localeFigure(std::string_view plain, const NumberMarks& marks);

// A figure of a table as a spreadsheet of the locale reads it from the
// clipboard: a text that is a figure as the pictures show it in the
// locale's marks (digits in groups of three, perhaps a decimal mark and
// decimals, a "-" and a "%"), perhaps after a currency symbol ("$" or
// another character beyond ASCII that is no digit or mark), loses the symbol
// and its group marks: "$139.547,81" is "139547,81" in Germany, "1’234.50"
// "1234.50" in Switzerland. The spreadsheets of a locale read a figure so
// written alike, where they part over a symbol not their own or over group
// marks of a space or an apostrophe. Any other text stays as it is.
std::string spreadsheetFigure(std::string_view shown);
std::string spreadsheetFigure(std::string_view shown, const NumberMarks& marks);

// A number through a picture: "#" a digit shown only when needed, "0" a digit
// always shown, "." the point, a "," between digit places thousands
// separators, "%" multiplies by 100 and shows the sign. Rounds half away from
// zero on the decimal form of the value (a double taken to 15 significant
// digits, a single to 7; currency is exact). A negative value gets a leading
// "-" unless it rounds to zero. An empty picture gives the number's general form.
// The point and the separators are written in the locale's marks: a figure
// for the user, on screen, on paper or on the clipboard.
std::string formatNumber(Currency value, std::string_view picture);
std::string formatNumber(double value, std::string_view picture);
std::string formatNumber(float value, std::string_view picture);
std::string formatNumber(int value, std::string_view picture);
// The same in the marks given: NumberMarks{} writes the "." and "," of the files.
std::string formatNumber(Currency value, std::string_view picture, const NumberMarks& marks);
std::string formatNumber(double value, std::string_view picture, const NumberMarks& marks);
std::string formatNumber(float value, std::string_view picture, const NumberMarks& marks);
std::string formatNumber(int value, std::string_view picture, const NumberMarks& marks);

}  // namespace values
