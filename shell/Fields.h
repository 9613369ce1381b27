// Lines of separated fields, as the program's data files and settings file
// keep them: a text in double quotes, a date between "#" marks (#yyyy-mm-dd#),
// a number or a blank field, a comma between two fields and CR LF at a line's
// end. The separator is a parameter, so lines separated by semicolons or tabs
// read and write the same way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "values/Cells.h"
#include "values/Currency.h"
#include "values/Dates.h"

namespace zel {

using namespace values;

enum class FieldKind {
    End,        // the text ended before the field
    Empty,      // nothing but blanks
    Bare,       // an unquoted field without its leading and trailing blanks
    Quoted,     // the text inside the double quotes
    OpenQuote,  // a double quote never closed: the rest of the text
    Date,       // the text between the "#" marks
    OpenDate,   // a "#" without its closing mark before the field's end
};

struct Field {
    FieldKind kind = FieldKind::End;
    std::string_view text;
    bool lineEnd = true;  // the field was the last of its line (or of the text)
};

struct FieldSyntax {
    char separator = ',';
    bool dates = true;  // a field opening with "#" is a date; otherwise it is bare text
};

// Reads the fields one after the other. A field ends at the separator or a
// line end (CR LF, LF or CR); blanks (spaces and tabs that are not the
// separator) in front of it are skipped, and anything between a closing mark
// and the field's end is dropped. A quoted text runs to its closing quote,
// across separators and line ends.
class FieldReader {
public:
    explicit FieldReader(std::string_view text, FieldSyntax syntax = {}) : text_(text), syntax_(syntax) {}

    Field next();
    bool atEnd() const { return pos_ >= text_.size(); }
    // Where the next field is read from, counted from the start of the text.
    std::size_t position() const { return pos_; }

private:
    bool isBlank(char c) const { return (c == ' ' || c == '\t') && c != syntax_.separator; }
    bool isFieldEnd(char c) const { return c == syntax_.separator || c == '\r' || c == '\n'; }
    std::size_t fieldEndFrom(std::size_t at) const;
    bool skipFieldEnd();  // true when the field ended its line

    std::string_view text_;
    FieldSyntax syntax_;
    std::size_t pos_ = 0;
};

// A number as the fields write it: an optional sign, digits with an optional
// point (a leading zero may be left out) and an optional exponent.
struct NumberSyntax {
    bool number = false;
    bool whole = false;  // no point and no exponent
};
NumberSyntax numberSyntax(std::string_view text);

// The value of a text of number syntax (a leading "+" allowed); Overflow when
// it is beyond the range of the kind or too close to 0 for it.
double fieldDouble(std::string_view text);
float fieldFloat(std::string_view text);

// The day of a date field's text, "yyyy-mm-dd" (one or two digits for the
// month and the day); Type mismatch for anything else or a day that does not exist.
Date fieldDate(std::string_view text);

// The cell a read field gives: empty, the quoted text, the date, or a bare
// field as a number (a whole number in the 16-bit range as an integer, any
// other number as a double) or else as its text. End and OpenQuote raise
// Input past end of file, OpenDate Type mismatch.
Cell fieldCell(const Field& field);

// Writes the fields of lines into a text: the separator goes between two
// fields of a line, endLine() ends the line with CR LF. Numbers are written
// with "." as the decimal point, as every file of the program keeps them; a
// sheet for a spreadsheet of a decimal-comma locale asks for ",", and its
// figures are then written in double quotes ("12,5"), so that a spreadsheet
// that also takes the comma for a separator reads each whole, as a number.
class FieldWriter {
public:
    explicit FieldWriter(std::string& out, char separator = ',', char decimalMark = '.')
        : out_(out), separator_(separator), decimalMark_(decimalMark) {}

    // A text in double quotes; a double quote inside it is written as an
    // apostrophe (the fields have no escape for it), so it always reads back whole.
    void text(std::string_view text);
    void whole(long long value);
    // The shortest digits that read back as the same number, without an
    // exponent and never "-0"; Overflow for an infinity or a NaN.
    void decimal(double value);
    void decimal(float value);
    void currency(Currency value);  // the digits it holds, no trailing zeros
    void date(Date date);           // #yyyy-mm-dd#
    void blank();
    // A field as it stands, without quotes: a name or an ISO date for
    // another program to read (it holds no separator and no line end).
    void bare(std::string_view text);
    void cell(const Cell& cell);  // as its kind writes; an empty cell is a blank field
    void endLine();

private:
    void beginField();
    void beginFigure();  // a field of a figure, in quotes where the decimal mark is a comma
    void endFigure();
    template <class T>
    void appendDecimal(T value);

    std::string& out_;
    char separator_;
    char decimalMark_;
    bool lineStarted_ = false;
};

}  // namespace zel
