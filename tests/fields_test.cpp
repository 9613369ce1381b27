// Lines of separated fields read and written with another separator than the
// comma, and with "#" as a plain character (the data file and the settings
// file tests cover the comma lines those files hold).
#include "shell/Fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zel;

namespace {

// Checks the field reader and writer against literal lines. The reader cases are drained into a
// list of plain records that compare member by member, so one comparison covers kinds, texts and
// line ends. The writer case builds two lines in a string, compares the exact characters, then
// feeds that string back through the reader.
struct Read {
    FieldKind kind;
    std::string text;
    bool lineEnd;
    friend bool operator==(const Read&, const Read&) = default;
};

std::vector<Read> readAll(std::string_view text, FieldSyntax syntax) {
    std::vector<Read> out;
    FieldReader reader(text, syntax);
    // The End field only stops the loop and is not stored, so expected lists leave it out.
    for (Field f = reader.next(); f.kind != FieldKind::End; f = reader.next())
        out.push_back({f.kind, std::string(f.text), f.lineEnd});
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Read for
// failures to show readable fields.
void PrintTo(const Read& r, std::ostream* os) {
    *os << static_cast<int>(r.kind) << " \"" << r.text << "\" " << (r.lineEnd ? "end" : "");
}

TEST(FieldReaderTest, TheSeparatorIsAParameter) {
    struct Case {
        const char* what;
        std::string text;
        FieldSyntax syntax;
        std::vector<Read> fields;
    };
    // The last field of a text has lineEnd true even without a line break, as with x. An unclosed
    // date stops at the next separator, while an unclosed quote takes the rest, comma included.
    const Case cases[] = {
        {"semicolons, a comma inside a bare field and a quoted one",
         "12,5 ; \"a;b\" ;#2020-01-31#\r\n;x",
         {';'},
         {{FieldKind::Bare, "12,5", false},
          {FieldKind::Quoted, "a;b", false},
          {FieldKind::Date, "2020-01-31", true},
          {FieldKind::Empty, "", false},
          {FieldKind::Bare, "x", true}}},
        {"tabs: an empty field between two tabs, blanks kept out of the fields",
         "a\t\t b \t\"c\"\n",
         {'\t'},
         {{FieldKind::Bare, "a", false},
          {FieldKind::Empty, "", false},
          {FieldKind::Bare, "b", false},
          {FieldKind::Quoted, "c", true}}},
        {"a quoted text runs across separators and lines",
         "\"x,\r\ny\",1",
         {','},
         {{FieldKind::Quoted, "x,\r\ny", false}, {FieldKind::Bare, "1", true}}},
        {"unclosed marks",
         "#2020-01-31,\"rest, all",
         {','},
         {{FieldKind::OpenDate, "2020-01-31", false}, {FieldKind::OpenQuote, "rest, all", true}}},
        {"without dates a # is plain text",
         "#1#,#",
         {',', false},
         {{FieldKind::Bare, "#1#", false}, {FieldKind::Bare, "#", true}}},
    };
    for (const Case& c : cases) EXPECT_EQ(readAll(c.text, c.syntax), c.fields) << c.what;
}

TEST(FieldWriterTest, WritesTheSeparatorBetweenTheFieldsOfALine) {
    std::string out;
    FieldWriter line(out, ';');
    line.text("say \"hi\"; bye");
    line.cell(Cell());
    line.cell(Cell(makeDate(2021, 3, 4)));
    // Negative zero is written as 0, without its sign, and reads back below as a 16-bit integer.
    line.decimal(-0.0);
    line.endLine();
    // Ticks are ten-thousandths: -12500 gives -1.25. No separator precedes it, since endLine has
    // started a new line.
    line.cell(Cell(Currency::fromTicks(-12500)));
    line.endLine();
    EXPECT_EQ(out, "\"say 'hi'; bye\";;#2021-03-04#;0\r\n-1.25\r\n");

    // What it writes reads back as the same cells.
    FieldReader reader(out, {';'});
    EXPECT_EQ(fieldCell(reader.next()), Cell(std::string("say 'hi'; bye")));
    EXPECT_EQ(fieldCell(reader.next()), Cell());
    EXPECT_EQ(fieldCell(reader.next()), Cell(makeDate(2021, 3, 4)));
    EXPECT_EQ(fieldCell(reader.next()), Cell(std::int16_t{0}));
    EXPECT_EQ(fieldCell(reader.next()), Cell(-1.25));
    // The closing line break adds no empty field.
    EXPECT_EQ(reader.next().kind, FieldKind::End);
}

}  // namespace
