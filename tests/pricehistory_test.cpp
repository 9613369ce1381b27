// Price histories opened from the database menu as a new database, the
// records saved as a sheet and read back, and the tables copied with Ctrl+C
// from a calculator's grid and from the record grid.
#include "trend/PriceHistory.h"
#include "trend/PriceSheet.h"
#include "trend/PriceText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calculators/growth/CalcInpt.h"
#include "platform/Services.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "shell/UserFiles.h"
#include "support/DatabaseMenu.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"
#include "trend/Dbase.h"
#include "trend/KeptColumns.h"
#include "trend/PriceColumns.h"
#include "trend/TrendFile.h"
#include "trend/Trendmenu.h"

using namespace zel;

namespace {

// The start of what a refused file reports. The cases below append the reason to it after a blank
// line, so a change of this sentence shows up in each refused case at once.
const std::string kLoadError = "Loading Error: File not found or wrong format. Check Filename and/or Directory.";
// Begins with the two line ends that part it from kLoadError, to which it is appended. The file
// name and both column names are written out, so it fits a case only when the file is opened as
// Fund prices.csv and its header reads "Date" and "Close".
const std::string kNoRowReads =
    "\n\nNo row of Fund prices.csv has a date that reads in its column \"Date\" and a price above 0 in its column "
    "\"Close\".";
// The question put when a history is opened while a titled database is in memory. It names the
// file and that title, so it holds only where kExampleDatabase, titled Growth Fund, was opened
// first.
const char* const kAddToGrowth =
    "Add Prices: Add the prices of Fund prices.csv to Growth Fund? No opens them as a database of their own.";
// The tail of the notice on skipped rows. It starts with a space because the cases put "1 row was"
// or "2 rows were" in front of it, and they wrap that front part in std::string, since two plain
// character arrays cannot be joined with +.
const char* const kSkipped =
    " skipped: a date or price that does not read, a price that is not above 0 or more than 9999999999999, or a "
    "date after today.";

// Adds two helpers to the menu fixture: one drives the real Save path through the menu, the other
// turns a record into one line of text, so that whole databases can be compared as lists of
// strings.
class PriceHistoryTest : public zeltest::DatabaseMenuTest {
protected:
    // Saves by way of the menu and its file dialog, not by calling the writer, so the notices that
    // belong to a save are raised too. A test that expects a question must queue its answer before
    // calling this.
    void saveAs(const std::string& path) {
        app->show(forms::Trendmenu);
        // The path has to be queued before the click, because the click is what brings up the
        // dialog that takes it.
        dialog.answers.push_back(path);
        menu().Saveafile.click();
        settle();
    }
    // Record r as "yyyy-mm-dd value".
    std::string record(int r) {
        // Column 1 of TrendData holds the date and column 2 the value; column 0 is the record's
        // number. A cell without a date gives "no date", so a wrong record fails as a readable
        // difference instead of reading an empty optional.
        const std::optional<Date> date = cellDate(state().TrendData(1, r));
        return (date ? formatDate(*date, "yyyy-mm-dd") : std::string("no date")) + " " +
               state().TrendData(2, r).toText();
    }
};

// Weekly prices on Fridays, oldest first, from 2 January 1970: the close of week w is w.
std::string fridays(int weeks) {
    // The header says Close and not Value, so the text is read as a history of prices and not as
    // the program's own sheet. With one price a week, the thinning to weeks takes nothing away.
    std::string text = "Date,Close\n";
    // 2 January 1970 was a Friday, so steps of seven days stay on Fridays. Week 1 is that day
    // itself, and week 1500 lies 7 * 1499 days after it, the same sum the expected records further
    // down are built with.
    const Date first = makeDate(1970, 1, 2);
    for (int w = 1; w <= weeks; ++w)
        text += formatDate(Date{first.serial + 7 * (w - 1)}, "yyyy-mm-dd") + "," + std::to_string(w) + "\n";
    return text;
}

// ---------------------------------------------------------------- reading a history

// What a read gives: its outcome, then each record as "yyyy-mm-dd value", then
// the rows skipped when there are any.
std::string readAs(PriceText& text, const PriceChoice& choice = {}) {
    // The last day allowed is fixed at 31 December 2025 and not taken from the clock. The case
    // with a price on 1 January 2026 counts on it: that row is skipped and the one of the day
    // before is kept.
    const PriceHistory history = readPriceHistory(text, choice, makeDate(2025, 12, 31));
    std::string out;
    // The records and the skipped count are appended whatever the outcome. An expected "choose
    // order" with nothing behind it therefore also demands that no records and no skipped rows
    // come with it, and "wrong format; skipped 1" that a row was seen but did not read.
    switch (history.outcome) {
        case PriceHistory::Outcome::Read: out = "read"; break;
        case PriceHistory::Outcome::WrongFormat: out = "wrong format"; break;
        case PriceHistory::Outcome::NeedsChoice:
            // Unknown columns are named ahead of an ambiguous order when both are set. "choose?"
            // stands for a choice asked for without a reason; no case expects it, so such a result
            // fails.
            out = history.columnsUnknown ? "choose columns" : history.datesAmbiguous ? "choose order" : "choose?";
            break;
    }
    for (const TrendRecord& r : history.weeks) {
        // A stream writes 2.5 as "2.5", where std::to_string would write "2.500000". Its default
        // is six significant digits, and the prices in these cases keep within that: 1234.56 and
        // 123456 print in full.
        std::ostringstream value;
        value << r.value;
        out += "; " + formatDate(r.date, "yyyy-mm-dd") + " " + value.str();
    }
    if (history.skippedRows > 0) out += "; skipped " + std::to_string(history.skippedRows);
    return out;
}

// Wraps a text without a piece size and hands it to the overload above. The wrapper needs a name
// of its own because that overload takes a non-const reference, which cannot bind to a temporary.
std::string readAs(const std::string& text, const PriceChoice& choice = {}) {
    PriceTextInMemory whole(text);
    return readAs(whole, choice);
}

// Columns count from 0. A column of -1 leaves that column to the header's names, as in the cases
// that choose just the order of day and month. An order left out stays undecided, so dates that
// read either way would still be asked about.
PriceChoice choose(int date, int price, std::optional<pricedates::Order> order = std::nullopt) {
    PriceChoice choice;
    choice.dateColumn = date;
    choice.priceColumn = price;
    choice.order = order;
    return choice;
}

// Each case is a small text, what the user chose and the line readAs should give. Most texts hold
// one row, so a wrong column, decimal mark or date order shows directly in the record: in
// "Schluss" the opening price would give 1 where 2.5 is expected.
TEST(PriceHistoryReading, ColumnNamesOfOtherLanguagesDecimalMarksAndTheUsersChoice) {
    using pricedates::Order;
    // Two cases hold the same two days, Monday 15 and Wednesday 17 December 2025. Under
    // "Date,Value", the sheet the program writes, both records stay; under "Date,Close" they are a
    // history of one week and the Wednesday alone is left.
    const struct {
        const char* what;
        // Some literals are broken in two after \xB6. A hex escape takes in whatever hex digits
        // follow it, so the "ff" of the next word would become part of the number if the string
        // were not split there.
        std::string text;
        // An empty choice leaves columns and order to the reader. A chosen order settles just what
        // the dates leave open: 01/13/2025 can only be month first, so choosing day first changes
        // nothing there.
        PriceChoice choice;
        // Where a choice is forced on dates that contradict each other, the row that cannot follow
        // it counts as skipped: with day first, 13/01/2025 reads and 01/14/2025 has no fourteenth
        // month.
        std::string expected;
    } cases[] = {
        {"Schluss", "Datum;Er\xC3\xB6" "ffnung;Schluss\n19.12.2025;1,00;2,50\n", {}, "read; 2025-12-19 2.5"},
        {"Schlusskurs", "Datum;Schlusskurs\n19.12.2025;2,5\n", {}, "read; 2025-12-19 2.5"},
        {"Zuletzt", "Datum;Zuletzt;Volumen\n19.12.2025;2,5;100\n", {}, "read; 2025-12-19 2.5"},
        {"Cl\xC3\xB4ture", "Date;Ouverture;Cl\xC3\xB4ture\n19/12/2025;1,0;2,5\n", {}, "read; 2025-12-19 2.5"},
        {"Dernier", "Date;Dernier\n19/12/2025;2,5\n", {}, "read; 2025-12-19 2.5"},
        {"Cierre", "Fecha;Apertura;Cierre\n19/12/2025;1,0;2,5\n", {}, "read; 2025-12-19 2.5"},
        {"\xC3\x9Altimo", "Fecha;\xC3\x9Altimo\n19/12/2025;2,5\n", {}, "read; 2025-12-19 2.5"},
        {"Chiusura", "Data;Apertura;Chiusura\n19/12/2025;1,0;2,5\n", {}, "read; 2025-12-19 2.5"},
        {"Slot", "Datum;Open;Slot\n19-12-2025;1,0;2,5\n", {}, "read; 2025-12-19 2.5"},
        {"Kurs", "Datum\tKurs\n19.12.2025\t2,5\n", {}, "read; 2025-12-19 2.5"},
        {"the close of the day before is no close", "Datum;Schluss Vortag;Schluss\n19.12.2025;1,0;2,5\n", {},
         "read; 2025-12-19 2.5"},
        {"grouped thousands with a comma inside quotes", "Date,Close\n2025-12-19,\"1,234\"\n", {},
         "read; 2025-12-19 1234"},
        {"a decimal comma shown by one price", "Date;Close\n2025-12-12;1.234\n2025-12-19;2,5\n", {},
         "read; 2025-12-19 2.5; 2025-12-12 1234"},
        {"the program's own sheet: every record", "Date,Value\r\n2025-12-15,1\r\n2025-12-17,2.5\r\n", {},
         "read; 2025-12-17 2.5; 2025-12-15 1"},
        {"the own sheet with semicolons and decimal commas", "Date;Value\r\n2025-12-15;1,5\r\n2025-12-17;2,25\r\n",
         {}, "read; 2025-12-17 2.25; 2025-12-15 1.5"},
        {"other columns of the same days: thinned to weeks", "Date,Close\n2025-12-15,1\n2025-12-17,2.5\n", {},
         "read; 2025-12-17 2.5"},
        {"a date after the day given is skipped", "Date,Value\n2025-12-31,1\n2026-01-01,2\n", {},
         "read; 2025-12-31 1; skipped 1"},
        {"unknown names", "Tag;Betrag\n19.12.2025;2,5\n", {}, "choose columns"},
        {"unknown names, the columns chosen", "Tag;Betrag\n19.12.2025;2,5\n", choose(0, 1), "read; 2025-12-19 2.5"},
        {"no header at all, the columns chosen", "2025-12-12;1;9,5\n2025-12-19;2;10,5\n", choose(0, 2),
         "read; 2025-12-19 10.5; 2025-12-12 9.5"},
        {"no column of dates", "Name;Betrag\nA;2,5\n", {}, "wrong format"},
        {"dates that read either way", "Date,Close\n01/02/2025,10\n02/03/2025,11\n", {}, "choose order"},
        {"dates that read either way, month first chosen", "Date,Close\n01/02/2025,10\n02/03/2025,11\n",
         choose(-1, -1, Order::MonthFirst), "read; 2025-02-03 11; 2025-01-02 10"},
        {"dates that read either way, day first chosen", "Date,Close\n01/02/2025,10\n02/03/2025,11\n",
         choose(-1, -1, Order::DayFirst), "read; 2025-03-02 11; 2025-02-01 10"},
        {"dates that show their order keep it whatever is chosen", "Date,Close\n01/02/2025,10\n01/13/2025,11\n",
         choose(-1, -1, Order::DayFirst), "read; 2025-01-13 11; 2025-01-02 10"},
        {"dates that contradict each other", "Date,Close\n13/01/2025,1\n01/14/2025,2\n", {}, "choose order"},
        {"dates that contradict each other, day first chosen", "Date,Close\n13/01/2025,1\n01/14/2025,2\n",
         choose(-1, -1, Order::DayFirst), "read; 2025-01-13 1; skipped 1"},
        {"the same column chosen twice", "Tag;Betrag\n19.12.2025;2,5\n", choose(1, 1), "wrong format"},
        // Thousands grouped by spaces (France, Sweden, Poland, Russia) and apostrophes (Switzerland).
        {"a narrow no-break space groups", "Date;Cl\u00F4ture\n19/12/2025;1\u202F234,56\n", {},
         "read; 2025-12-19 1234.56"},
        {"a no-break space groups", "Datum;St\u00E4ngningskurs\n2025-12-19;12\u00A0345,5\n", {},
         "read; 2025-12-19 12345.5"},
        {"an apostrophe groups", "Datum;Schluss\n19.12.2025;1\u2019234.50\n", {}, "read; 2025-12-19 1234.5"},
        {"a typewriter apostrophe groups", "Datum;Schluss\n19.12.2025;12'345.5\n", {}, "read; 2025-12-19 12345.5"},
        {"a mark that stands between no digits is no group", "Datum;Schluss\n19.12.2025;1234'\n", {},
         "wrong format; skipped 1"},
        {"Indian groups", "Date,Close\n2025-12-19,\"1,23,456.00\"\n", {}, "read; 2025-12-19 123456"},
        // The Arabic marks and digits.
        {"Arabic-Indic digits and the Arabic decimal mark", "Date,Close\n2025-12-19,\u0661\u0662\u066B\u0667\u0665\n",
         {}, "read; 2025-12-19 12.75"},
        {"dates in Arabic-Indic digits", "Date,Close\n\u0662\u0660\u0662\u0665-\u0661\u0662-\u0661\u0669,2.5\n", {},
         "read; 2025-12-19 2.5"},
        {"the Arabic group mark and Persian digits", "Date,Close\n2025-12-19,\u06F1\u066C\u06F2\u06F3\u06F4\u066B\u06F5\n",
         {}, "read; 2025-12-19 1234.5"},
        // Names in any case, folded the same in every locale, and the close of more brokers.
        {"Turkish capitals", "TAR\u0130H;KAPANI\u015E\n19.12.2025;2,5\n", {}, "read; 2025-12-19 2.5"},
        {"Turkish", "Tarih;A\u00E7\u0131l\u0131\u015F;Kapan\u0131\u015F;Hacim\n19.12.2025;1,0;2,5;100\n", {},
         "read; 2025-12-19 2.5"},
        {"the Turkish close of the day before is no close",
         "Tarih;\u00D6nceki Kapan\u0131\u015F;Son\n19.12.2025;1,0;2,5\n", {}, "read; 2025-12-19 2.5"},
        {"Polish", "Data;Otwarcie;Najwy\u017Cszy;Najni\u017Cszy;Zamkni\u0119cie;Wolumen\n2025-12-19;1;3;1;2,5;9\n", {},
         "read; 2025-12-19 2.5"},
        {"Polish, the close of the day", "Data;Kurs zamkni\u0119cia\n2025-12-19;2,5\n", {}, "read; 2025-12-19 2.5"},
        {"Swedish", "Datum;Slutkurs\n2025-12-19;2,5\n", {}, "read; 2025-12-19 2.5"},
        {"Czech", "Datum;Otev\u00EDrac\u00ED;Z\u00E1v\u011Bre\u010Dn\u00FD kurz\n19.12.2025;1,0;2,5\n", {},
         "read; 2025-12-19 2.5"},
        {"Czech, the closing price", "Datum;Uzav\u00EDrac\u00ED cena\n19.12.2025;2,5\n", {}, "read; 2025-12-19 2.5"},
        {"Portuguese", "Data;Abertura;Fecho\n19/12/2025;1,0;2,5\n", {}, "read; 2025-12-19 2.5"},
    };
    // The cases share this one line, so the name is added to tell a failure of one from that of
    // another.
    for (const auto& c : cases) EXPECT_EQ(readAs(c.text, c.choice), c.expected) << c.what;
}

// What the start of a text gives: its table and the first rows, as the import assistant shows them.
std::string tableAndRows(std::string_view text) {
    // Puts what is found about the columns and the first rows into one string, so that a start
    // read in pieces can be compared with the whole text in a single check.
    const PriceTable table = priceTableOf(text);
    std::string out = std::string(table.found ? "found" : "none") + " '" + table.separator + "' at " +
                      std::to_string(table.rowsAt) + ", columns " + std::to_string(table.dateColumn) + " " +
                      std::to_string(table.priceColumn) + (table.named ? " named" : "");
    // The limit of 6 rows is the same number that is passed to priceTextStart below. The two have
    // to agree, or the start could hold fewer rows than are listed here.
    for (const auto& row : firstRowsOf(text, table, 6)) {
        // A row opens with a semicolon and a field stands in brackets, so a row without fields, an
        // empty field and one with spaces at its ends remain distinguishable.
        out += ";";
        for (const std::string& field : row) out += " [" + field + "]";
    }
    return out;
}

// No expected text is written down. The read of the whole text is the yardstick, and the same text
// handed over in pieces must give the same records, skipped rows, columns and first rows. Whether
// the whole is read correctly is left to the other tests.
TEST(PriceHistoryReading, APieceAtATimeReadsAsTheWholeText) {
    std::string late = "Kursdaten Fonds XYZ\n";
    for (int i = 0; i < 48; ++i) late += "Zeile " + std::to_string(i) + "\n\n";
    // Under the header come a blank row, a quoted date and a row of empty fields. These are the
    // places where a reader working in pieces could lose its position in a row.
    late += "Datum;Schluss\r\n\r\n\"19.12.2025\";10,5\r\n;;\r\n12.12.2025;10,25\r\n";
    const struct {
        const char* name;
        std::string text;
        PriceChoice choice;
    } cases[] = {
        {"a broker's export with CR LF and a blank row", "Date,Open,Close\r\n2025-12-12,1,9\r\n\r\n2025-12-19,1,10\r\n", {}},
        {"a quoted field across lines", "Date,Note,Close\n2025-12-12,\"one\nand two\",9\n2025-12-19,\"x\",10\n", {}},
        {"a quote never closed", "Date,Close,Note\n2025-12-12,9,\"open\n2025-12-19,10,x\n", {}},
        {"the header among the first 50 lines, after blank ones", late, {}},
        {"the header after the first 50 lines", "x\n" + late, {}},
        {"names unknown, the columns guessed and chosen", "Fonds\n\nTag;Anfang;Ende\n12.12.2025;1,00;9,50\n19.12.2025;1,00;10,50\n",
         choose(0, 2)},
        {"no header, the columns chosen", "2025-12-12;1;9,5\n2025-12-19;2;10,5\n", choose(0, 2)},
        {"dates that read either way", "Date,Close\n01/02/2025,10\n02/03/2025,11\n", {}},
        {"a German export", "Datum;Er\xC3\xB6" "ffnung;Schluss\n19.12.2025;1.200,00;1.240,50\n12.12.2025;1,00;2,50\n", {}},
        {"1500 weeks", fridays(1500), {}},
    };
    for (const auto& c : cases) {
        // Read once for a text, in one go, before the loop over the piece sizes.
        const std::string whole = readAs(c.text, c.choice);
        const std::string start = tableAndRows(c.text);
        // The small sizes can put a cut between CR and LF, inside a quoted field or between the
        // two bytes of an ö. A piece of 4096 takes in the short texts whole, while the 1500 weeks,
        // some 22,900 bytes, still need several.
        for (std::size_t piece : {1, 2, 3, 7, 64, 4096}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            PriceTextInMemory pieces(c.text, piece);
            EXPECT_EQ(readAs(pieces, c.choice), whole);
            // The same object has just been read for its records. Its start must come from the
            // beginning of the text again and not from where that read stopped.
            EXPECT_EQ(tableAndRows(priceTextStart(pieces, 6)), start);
        }
    }
}

// A data file is told by its shape and not by its name. Its first line holds the number of
// records, the number of earnings, a quoted title and the earnings factor, then come the earnings
// with two fields and the records with three.
TEST(PriceHistoryReading, TheContentTellsADataFileFromAPriceHistory) {
    struct Case {
        const char* name;
        const char* text;
        bool dataFile;
    };
    // A file that ends too early still counts as a data file, since the rows it does have agree
    // with its header. Rows that contradict the header decide against it: 3,0,"x",1 promises
    // records, but 2025-12-19,10 has two fields where a record has three.
    const Case cases[] = {
        {"a database", "3,2,\"Growth Fund\",10\r\n1996,1.25\r\n1995,1.1\r\n1,#1996-03-15#,12.5\r\n", true},
        {"an empty database after a blank line", "\r\n0,0,\"\",10\r\n", true},
        {"a database cut short after its header", "5,0,\"T\",10\r\n", true},
        {"a database cut short in its earnings", "1,3,\"T\",10\r\n1996,1.25\r\n", true},
        {"a price history", "Date,Close\n2025-12-19,10\n", false},
        {"dates without separators", "20251219,10\n20251212,9\n", false},
        {"nothing", "", false},
        {"a title line of two numbers", "12345,2024\nDate,Close\n2025-12-19,10\n", false},
        {"a header whose earnings rows are no figures", "1,2,\"x\",3\nDate,Close\n2025-12-19,10\n", false},
        {"a header whose record has two fields", "3,0,\"x\",1\n2025-12-19,10\n", false},
        {"more on the header's line", "1,0,\"x\",10,Close\n1,#1996-03-15#,12\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(looksLikeDataFile(c.text), c.dataFile) << c.name;
}

// ---------------------------------------------------------------- opening a history

TEST_F(PriceHistoryTest, HistoriesBecomeWeeklyRecordsNewestFirstOrLeaveTheDatabaseAsItWas) {
    // Opens each content over the example database by way of the menu. A file that reads replaces
    // that database completely; a refused one must leave its records, title, file name and changed
    // flag untouched.
    struct Case {
        const char* what;
        // The byte-order mark stands in a literal of its own, as the D of "Date" is a hex digit
        // and would be taken into the escape in front of it.
        std::string content;
        int weeks;                         // 0: refused, the database in memory stays
        std::vector<std::string> records;  // the first records, then the last one
        // The messages besides the question whether to add the prices. That question is put in by
        // the loop, because it depends solely on whether the file reads.
        std::vector<std::string> messages;
        const char* locale = "C";
    };
    // Weeks run from Monday to Sunday and keep their last priced day. In "a week with one day" the
    // 1st and 5th share a week, so the 5th stays; Wednesday the 10th is alone; Monday the 15th and
    // Sunday the 21st share one, so the 21st stays. That makes three records out of five rows.
    const Case cases[] = {
        {"two columns",
         "Date,Price\n2025-12-15,10.5\n2025-12-19,11\n2025-12-22,12\n",
         2,
         {"2025-12-22 12", "2025-12-19 11"},
         {}},
        {"a broker export, the close and not the adjusted close",
         "Date,Open,High,Low,Close,Adj Close,Volume\n"
         "2025-12-18,20.1,20.5,19.9,20.25,19.80,1200\n2025-12-19,20.3,20.9,20.2,20.75,20.30,1500\n",
         1,
         {"2025-12-19 20.75"},
         {}},
        {"the close preferred over an adjusted close in front of it",
         "Date,Adj Close,Close\n2025-12-19,19.8,20.75\n",
         1,
         {"2025-12-19 20.75"},
         {}},
        {"the adjusted close when there is no close, names in any case",
         "DATE,ADJ. CLOSE\n2025-12-19,7.5\n",
         1,
         {"2025-12-19 7.5"},
         {}},
        {"semicolons with decimal commas and grouped thousands",
         "Datum;Eröffnung;Schlusskurs\n15.12.2025;1.200,00;1.234,56\n19.12.2025;1.230,00;1.240,5\n",
         1,
         {"2025-12-19 1240.5"},
         {}},
        {"tab-separated, month first",
         "Date\tClose\n12/15/2025\t10.25\n12/22/2025\t11.5\n",
         2,
         {"2025-12-22 11.5", "2025-12-15 10.25"},
         {}},
        {"day first, certain from a day above 12",
         "Date,Close\n05/12/2025,10\n19/12/2025,11\n",
         2,
         {"2025-12-19 11", "2025-12-05 10"},
         {}},
        {"month names and a currency sign, as a quote site writes them",
         "Date,Close/Last,Volume\n\"Dec 19, 2025\",$10.50,100\n\"Dec 12, 2025\",$9.75,100\n",
         2,
         {"2025-12-19 10.5", "2025-12-12 9.75"},
         {}},
        {"daily prices over Easter: the Thursday ends its week",
         "Date,Close\n2025-04-14,1\n2025-04-15,2\n2025-04-16,3\n2025-04-17,4\n"
         "2025-04-22,5\n2025-04-23,6\n2025-04-24,7\n2025-04-25,8\n",
         2,
         {"2025-04-25 8", "2025-04-17 4"},
         {}},
        {"a week with one day",
         "Date,Close\n2025-12-01,1\n2025-12-05,2\n2025-12-10,3\n2025-12-15,4\n2025-12-21,5\n",
         3,
         {"2025-12-21 5", "2025-12-10 3", "2025-12-05 2"},
         {}},
        {"1500 weeks keep the newest 1000",
         fridays(1500),
         1000,
         {formatDate(Date{makeDate(1970, 1, 2).serial + 7 * 1499}, "yyyy-mm-dd") + " 1500",
          formatDate(Date{makeDate(1970, 1, 2).serial + 7 * 500}, "yyyy-mm-dd") + " 501"},
         {"Price History: The oldest 500 weeks of the file were left out: a database holds 1000 weeks."}},
        // Each says why after the message of old.
        {"no column of dates", "Name,Close\nFund,10\n", 0, {},
         {kLoadError + "\n\nNo column of dates was found in Fund prices.csv: its first lines are \"Name,Close\" and "
                       "\"Fund,10\"."}},
        {"a header only", "Date,Close\n", 0, {}, {kLoadError + kNoRowReads}},
        {"an empty file", "", 0, {}, {kLoadError + "\n\nFund prices.csv is empty."}},
        {"no row that reads", "Date,Close\n2025-12-19,n/a\nyesterday,10\n", 0, {}, {kLoadError + kNoRowReads}},
        {"a title line of two numbers", "12345,2024\nDate,Close\n2025-12-19,10\n", 1, {"2025-12-19 10"}, {}},
        {"a UTF-8 byte-order mark",
         "\xEF\xBB\xBF"
         "Date,Close\n2025-12-19,10\n",
         1,
         {"2025-12-19 10"},
         {}},
        {"CR LF", "Date,Close\r\n2025-12-12,9\r\n\r\n2025-12-19,10\r\n", 2, {"2025-12-19 10", "2025-12-12 9"}, {}},
        {"quoted fields", "\"Date\",\"Close\"\n\"2025-12-19\",\"1,234.50\"\n", 1, {"2025-12-19 1234.5"}, {}},
        {"a text in the price column of one row",
         "Date,Close\n2025-12-12,9\n2025-12-15,n/a\n2025-12-19,10\n",
         2,
         {"2025-12-19 10", "2025-12-12 9"},
         {std::string("Price History: 1 row was") + kSkipped}},
        {"a price of 0 and a negative one",
         "Date,Close\n2025-12-12,9\n2025-12-18,0\n2025-12-19,-3\n",
         1,
         {"2025-12-12 9"},
         {std::string("Price History: 2 rows were") + kSkipped}},
        {"dates without separators", "Date,Close\n20251212,9\n20251219,10\n", 2, {"2025-12-19 10", "2025-12-12 9"}, {}},
        {"1001 weeks leave out one",
         fridays(1001),
         1000,
         {formatDate(Date{makeDate(1970, 1, 2).serial + 7 * 1000}, "yyyy-mm-dd") + " 1001",
          formatDate(Date{makeDate(1970, 1, 2).serial + 7}, "yyyy-mm-dd") + " 2"},
         {"Price History: The oldest week of the file was left out: a database holds 1000 weeks."}},
        {"a title line and blank lines above the header",
         "Kursdaten Fonds XYZ\n\nWKN: 123456; ISIN: DE0001234567\n\nDatum;Schluss\n19.12.2025;10,5\n",
         1,
         {"2025-12-19 10.5"},
         {}},
        {"a German broker's export",
         "Datum;Er\xC3\xB6" "ffnung;Hoch;Tief;Schluss;Volumen\n"
         "19.12.2025;1.230,00;1.250,00;1.220,00;1.240,50;1.200\n"
         "12.12.2025;1.200,00;1.240,00;1.190,00;1.234,56;900\n",
         2,
         {"2025-12-19 1240.5", "2025-12-12 1234.56"},
         {}},
        {"quoted comma-decimal prices in a comma-separated file",
         "Date,Close\n2025-12-12,\"1.234,56\"\n2025-12-19,\"1.240,5\"\n",
         2,
         {"2025-12-19 1240.5", "2025-12-12 1234.56"},
         {}},
        {"a price beyond the value box and dates after today",
         "Date,Close\n2025-12-12,9\n2025-12-15," + std::string(60, '9') + "\n2025-12-16,10000000000000\n"
         "9999-12-31,5\n12/19/29,7\n",
         1,
         {"2025-12-12 9"},
         {std::string("Price History: 4 rows were") + kSkipped}},
        {"a time after the date",
         "Date,Close\n2025-12-19 16:00:00,10\n2025-12-12T16:00:00Z,9\n",
         2,
         {"2025-12-19 10", "2025-12-12 9"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        locale.set(c.locale);
        // The case before may have left an unsaved import. With the flag still set, opening the
        // next database would first ask about saving it.
        state().DataChanged = 0;
        // Opened anew for each case, so that a refusal has a known database to fall back on and an
        // import has an old title, records and earnings to replace.
        openFile("Growth.zlv", zeltest::kExampleDatabase);
        // Drops what opening the example may have said, so asked() holds the messages of the price
        // file alone.
        messages.clear();

        // Opened as a database of its own (No, as the message log answers), once the file reads.
        openFile("Fund prices.csv", c.content);
        std::vector<std::string> expected = c.messages;
        // The question goes in front because it comes before the notices about rows skipped or
        // weeks left out. A refused file is reported without it: there is nothing to add.
        if (c.weeks > 0) expected.insert(expected.begin(), kAddToGrowth);
        EXPECT_EQ(asked(), expected);
        // Whether the form is loaded is asked first, as load() might otherwise bring up the very
        // form whose presence is being checked.
        EXPECT_TRUE(app->isLoaded(forms::Dbase) && app->load(forms::Dbase).form().visible());
        // The example's three records and two earnings are still there, and the changed flag is
        // still 0: a failed import does not count as an edit.
        if (c.weeks == 0) {
            EXPECT_EQ(state().RecordCount, 3);
            EXPECT_EQ(state().EarningsCount, 2);
            EXPECT_EQ(state().DatabaseTitle, "Growth Fund");
            EXPECT_EQ(state().FileInMemory, "Growth.zlv");
            EXPECT_EQ(state().DataChanged, 0);
            EXPECT_EQ(record(1), "1996-03-15 12.5");
            continue;
        }
        // Fatal on purpose: the checks below read row c.weeks, which means nothing when the number
        // of records differs.
        ASSERT_EQ(state().RecordCount, c.weeks);
        EXPECT_EQ(state().EarningsCount, 0);
        EXPECT_EQ(state().DatabaseTitle, "Fund prices");
        EXPECT_EQ(state().FileInMemory, "Fund prices.csv");
        // The name offered for saving has the database's ending and not .csv, so that a plain save
        // makes a database of the import.
        EXPECT_EQ(state().DialogStartName, "Fund prices.zlv");
        EXPECT_EQ(state().EarningsFactor, 10.0f);
        // An import exists nowhere on disk as a database, so it counts as changed from the start.
        // This is what brings up the question when the menu is left.
        EXPECT_EQ(state().DataChanged, 1);
        EXPECT_EQ(state().TrendData(0, c.weeks).toText(), std::to_string(c.weeks));
        // Compares the listed records but the last with rows 1, 2 and so on; the last is compared
        // with the final row. For 1500 weeks that means row 1 is week 1500 and row 1000 is week
        // 501. A list of one entry skips the loop.
        for (std::size_t i = 0; i + 1 < c.records.size(); ++i) EXPECT_EQ(record(static_cast<int>(i) + 1), c.records[i]);
        EXPECT_EQ(record(c.weeks), c.records.back());
        // The example had earnings. An empty first cell shows that they were cleared and not
        // merely left out of the count.
        EXPECT_TRUE(state().EarningsData(0, 1).isEmpty());
    }
}

TEST_F(PriceHistoryTest, AnImportedHistoryAsksToBeSavedWhenTheMenuIsLeft) {
    // The folder of the sample comes from the environment, so the run needs ZELVORA_RESOURCES set
    // to it.
    open(std::string(std::getenv("ZELVORA_RESOURCES")) + "/Sample-prices.csv");
    // Nothing is in memory yet, so there is no database to add the prices to and no question is
    // put.
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(state().DatabaseTitle, "Sample-prices");
    EXPECT_GE(state().RecordCount, 100);
    app->unload(forms::Dbase);
    app->show(forms::Trendmenu);
    // The label shows the title, without an ending, while the question about erasing below names
    // the file with its .csv.
    EXPECT_EQ(menu().InfoLabel.caption(), " File in Memory = Sample-prices ");
    // The answer is queued before the click that raises the question. Yes means going back to
    // save, so the menu must still be loaded afterwards.
    messages.answer(platform::MsgResult::Yes);
    menu().ExitMenu.click();
    EXPECT_EQ(asked(), std::vector<std::string>{"Changed File in Memory: Sample-prices.csv file in memory will be "
                                                "erased. Do you want to go back and save it to disk?."});
    EXPECT_TRUE(app->isLoaded(forms::Trendmenu));

    // Saving offers a database of the file's name.
    dialog.answers.push_back(folder.file("Sample-prices.zlv"));
    menu().Saveafile.click();
    settle();
    // The first entry is the dialog that opened the sample, the second the one for saving, hence
    // the index 1 below.
    ASSERT_EQ(dialog.asked.size(), 2u);
    EXPECT_EQ(dialog.asked[1].initialName, "Sample-prices.zlv");
    EXPECT_EQ(dialog.asked[1].filter, "Zelvora Database (*.zlv)|*.zlv|Comma-separated values (*.csv)|*.csv");
    EXPECT_EQ(state().DataChanged, 0);
    // The expected first line of the file: the number of records, no earnings, the title and the
    // factor 10 that an import is given. Just this much of the file is compared, as the number of
    // rows is the sample's own affair.
    const std::string header = std::to_string(state().RecordCount) + ",0,\"Sample-prices\",10\r\n";
    EXPECT_EQ(folder.read("Sample-prices.zlv").substr(0, header.size()), header);
}

// ---------------------------------------------------------------- the sheet of the records

TEST_F(PriceHistoryTest, TheRecordsSavedAsASheetOpenBackAsTheSameWeeksAndValues) {
    // Out of date order and with a value of four decimals, as the entry form may leave them.
    openFile("Growth.zlv",
             "4,0,\"Growth Fund\",10\r\n1,#1996-03-08#,12.25\r\n2,#1996-03-15#,12.5\r\n3,#1996-03-01#,12.1234\r\n"
             "4,#1996-02-23#,1234567.5\r\n");
    // The sheet leaves out the title, and says so first.
    messages.answer(platform::MsgResult::Yes);
    // The records were opened in the order 8, 15, 1 March and 23 February. The file is expected
    // from the oldest to the newest, so the writer sorts, and 12.1234 and 1234567.5 must come out
    // without rounding.
    saveAs(folder.file("Growth.csv"));
    EXPECT_EQ(asked(), std::vector<std::string>{"Save as a Sheet: Growth.csv will hold the records alone, as a sheet "
                                                "of their dates and values. It leaves out the title \"Growth Fund\", "
                                                "which a sheet cannot hold. Save the sheet all the same?"});
    messages.clear();
    EXPECT_EQ(folder.read("Growth.csv"),
              "Date,Value\r\n1996-02-23,1234567.5\r\n1996-03-01,12.1234\r\n1996-03-08,12.25\r\n1996-03-15,12.5\r\n");
    // A sheet keeps neither title nor earnings: the database is still unsaved as it was.
    EXPECT_EQ(state().FileInMemory, "Growth.zlv");

    // An import gives its records newest first. Sorting the ones in memory the same way lets the
    // two lists be compared row by row; without it they would differ although no record was lost.
    sortRecordsByDate(state());
    std::vector<std::string> before;
    for (int r = 1; r <= state().RecordCount; ++r) before.push_back(record(r));
    open(folder.file("Growth.csv"));
    EXPECT_EQ(asked(), std::vector<std::string>{"Add Prices: Add the prices of Growth.csv to Growth Fund? No opens "
                                                "them as a database of their own."});
    std::vector<std::string> after;
    for (int r = 1; r <= state().RecordCount; ++r) after.push_back(record(r));
    EXPECT_EQ(after, before);
    // The sheet could not carry "Growth Fund", so the title now comes from the file name.
    EXPECT_EQ(state().DatabaseTitle, "Growth");
}

// The same round trip with an imported history in place of an opened database: the title is the
// file's own name, and the records already count as unsaved.
TEST_F(PriceHistoryTest, TheSampleHistorySavedAsASheetOpensBackUnchanged) {
    open(std::string(std::getenv("ZELVORA_RESOURCES")) + "/Sample-prices.csv");
    std::vector<std::string> before;
    for (int r = 1; r <= state().RecordCount; ++r) before.push_back(record(r));
    saveAs(folder.file("Weeks.csv"));
    EXPECT_TRUE(messages.asked().empty());
    // The sheet is no database: opening it in their place asks about the records.
    open(folder.file("Weeks.csv"));
    // Saving a sheet does not clear the changed flag set by the import, so a second question
    // follows the first. The vector stands in parentheses because the macro would take the comma
    // between its two strings as the end of an argument.
    EXPECT_EQ(asked(), (std::vector<std::string>{"Add Prices: Add the prices of Weeks.csv to Sample-prices? No opens "
                                                 "them as a database of their own.",
                                                 "Changed File in Memory: Sample-prices.csv file in memory will be "
                                                 "erased. Do you want to go back and save it to disk?."}));
    std::vector<std::string> after;
    for (int r = 1; r <= state().RecordCount; ++r) after.push_back(record(r));
    EXPECT_EQ(after, before);
}

// ---------------------------------------------------------------- files as they come

// The text in UTF-16 with its byte-order mark, as a spreadsheet saves "Unicode text" (ASCII only).
std::string utf16(const std::string& text, bool bigEndian) {
    // Both marks are free of zero bytes, so they can start as plain literals. The zero bytes of
    // the text are appended as single characters, which std::string keeps: "D" becomes 44 00, or
    // 00 44 in big-endian order.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text) {
        out += bigEndian ? '\0' : c;
        out += bigEndian ? c : '\0';
    }
    return out;
}

// The name's ending has no say in how a file is read: the same tab-separated text comes as .txt,
// .tsv and even .zlv. The long texts then pass the size limits of a database file in one byte and
// in two bytes a character.
TEST_F(PriceHistoryTest, TextAndTabFilesUnicodeTextAndALongDailyHistoryImportByTheirContent) {
    const std::string tabs = "Date\tOpen\tClose\r\n2025-12-12\t1\t9.5\r\n2025-12-19\t1\t10.5\r\n";
    // Sixty years of trading days in a broker's columns, more than a database file may have.
    std::string daily = "Date,Open,High,Low,Close,Adj Close,Volume\n";
    int days = 0;
    for (Date d = makeDate(1960, 1, 4); d < makeDate(2020, 1, 1); d.serial++) {
        // A serial that leaves a remainder of 2 when divided by 7 is a Monday, so 5 and 6 are the
        // weekend.
        const int weekday = (d.serial - 2) % 7;  // 0 Monday
        if (weekday > 4) continue;
        ++days;
        // The close runs through 1000.5 to 1049.5 with the count of trading days, so a record from
        // the wrong day would hardly match. The last day is number 15652, whose remainder by 50 is
        // 2, which makes the newest record 1002.5.
        daily += formatDate(d, "yyyy-mm-dd") + ",1012.2500,1025.5000,1007.7500," + std::to_string(1000 + days % 50) +
                 ".5000,991.1250,123456789\n";
    }
    // Guards the premise of the case: if the limit were raised above the size of this text, about
    // 1,095,000 bytes, the test would stop here instead of passing without having tried a long
    // file.
    ASSERT_GT(daily.size(), static_cast<std::size_t>(platform::kMaxTextFileBytes));
    // Longer than a data file can be even in UTF-16: read a piece at a time from its start.
    std::string longer = "Date,Open,High,Low,Close,Adj Close,Volume\n";
    for (Date d = makeDate(1900, 1, 1); d < makeDate(2020, 1, 1); d.serial++)
        if ((d.serial - 2) % 7 < 5)
            longer += formatDate(d, "yyyy-mm-dd") + ",1012.2500,1025.5000,1007.7500," +
                      std::to_string(1000 + d.serial % 50) + ".5000,991.1250,123456789\n";
    // Twice the limit covers a database in UTF-16 with its two bytes a character, and the 2 added
    // covers its byte-order mark. Whatever is longer cannot be a database in either form.
    ASSERT_GT(longer.size(), static_cast<std::size_t>(2 * platform::kMaxTextFileBytes + 2));
    // Here the close follows the day's serial and not a running count, so the newest one can be
    // worked out from its date. 31 December 2019 was a Tuesday, and so it has a row.
    const std::string longerNewest = "2019-12-31 " + std::to_string(1000 + makeDate(2019, 12, 31).serial % 50) + ".5";
    const struct {
        const char* name;
        std::string content;
        int records;
        std::string newest;
    } cases[] = {
        {"Fund.txt", tabs, 2, "2025-12-19 10.5"},
        {"Fund.tsv", tabs, 2, "2025-12-19 10.5"},
        {"Fund.zlv", tabs, 2, "2025-12-19 10.5"},
        {"Unicode.txt", utf16(tabs, false), 2, "2025-12-19 10.5"},
        {"Unicode big.txt", utf16(tabs, true), 2, "2025-12-19 10.5"},
        {"Index.csv", daily, 1000, "2019-12-31 " + std::to_string(1000 + days % 50) + ".5"},
        {"Long index.csv", longer, 1000, longerNewest},
        {"Long index.txt", utf16(longer, false), 1000, longerNewest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        openFile(c.name, c.content);
        EXPECT_EQ(state().RecordCount, c.records);
        EXPECT_EQ(record(1), c.newest);
        // The title has to be the file's name without its ending, for the .zlv too, which shows
        // that its content was imported as prices.
        EXPECT_EQ(state().DatabaseTitle, fileStem(c.name));
        // A loop and not a fixed list: the first file finds no database to add to, and just the
        // long ones leave weeks out. Anything else, such as a loading error, fails with its own
        // text.
        for (const std::string& m : asked())
            EXPECT_TRUE(m.starts_with("Price History: The oldest") ||
                        m.starts_with(std::string("Add Prices: Add the prices of ") + c.name))
                << m;
        // Marks the import as saved, or the next file would raise the question about erasing it,
        // which the loop above does not accept.
        state().DataChanged = 0;
    }
}

TEST_F(PriceHistoryTest, AFileOverTheLimitIsRefusedWithItsSizeAndTheDatabaseStays) {
    openFile("Growth.zlv", zeltest::kExampleDatabase);
    folder.write("Huge.csv", "Date,Close\n2025-12-19,10\n");
    // Grows the file on disk to one byte over the 64 MiB limit without building such a text in
    // memory. Its first lines are a valid history, so the size alone is the ground for refusing
    // it.
    std::filesystem::resize_file(folder.file("Huge.csv"), kMaxPriceFileBytes + 1);
    messages.clear();
    open(folder.file("Huge.csv"));
    EXPECT_EQ(asked(), std::vector<std::string>{"Loading Error: Huge.csv is not opened: File too large: 67108865 "
                                                "bytes, more than the 67108864 bytes it may have."});
    EXPECT_EQ(state().RecordCount, 3);
    EXPECT_EQ(state().DatabaseTitle, "Growth Fund");

    // A data file keeps the limit of the largest one the program writes.
    const std::string big = zeltest::kExampleDatabase + std::string(platform::kMaxTextFileBytes, '\n');
    messages.clear();
    openFile("Big.zlv", big);
    EXPECT_EQ(asked(), std::vector<std::string>{"Loading Error: Big.zlv is not opened: a database file has at most "
                                                "1048576 bytes, and this one has " +
                                                std::to_string(big.size()) + "."});
    EXPECT_EQ(state().RecordCount, 3);
    EXPECT_EQ(state().DatabaseTitle, "Growth Fund");
    // One too long to be a database even in UTF-16 is read only from its start: its size is its bytes.
    const std::string huge = zeltest::kExampleDatabase + std::string(2 * platform::kMaxTextFileBytes + 2, '\n');
    messages.clear();
    openFile("Huge.zlv", huge);
    EXPECT_EQ(asked(), std::vector<std::string>{"Loading Error: Huge.zlv is not opened: a database file has at most "
                                                "1048576 bytes, and this one has " +
                                                std::to_string(huge.size()) + "."});
    EXPECT_EQ(state().DatabaseTitle, "Growth Fund");
}

TEST_F(PriceHistoryTest, TheSheetOfTheRecordsImportsBackRecordForRecordAndTheSaveStartsBesideIt) {
    // Two records of one calendar week, which a history of prices would thin to one.
    openFile("Growth.zlv",
             "3,0,\"Growth Fund\",10\r\n1,#1996-03-15#,12.5\r\n2,#1996-03-13#,12.25\r\n3,#1996-03-11#,12\r\n");
    // The save writes into this folder, so it has to exist beforehand.
    std::filesystem::create_directories(folder.file("sheets"));
    messages.answer(platform::MsgResult::Yes);  // the title is left out
    saveAs(folder.file("sheets/Growth.csv"));
    messages.clear();
    std::vector<std::string> before;
    for (int r = 1; r <= state().RecordCount; ++r) before.push_back(record(r));
    // Saving the sheet leaves the flag as it was. It is cleared here so that one question, the one
    // about adding prices, is left to expect.
    state().DataChanged = 0;
    open(folder.file("sheets/Growth.csv"));
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().title, "Add Prices");
    std::vector<std::string> after;
    for (int r = 1; r <= state().RecordCount; ++r) after.push_back(record(r));
    // 11, 13 and 15 March 1996 are a Monday, Wednesday and Friday. All three must come back, which
    // works because the header "Date,Value" exempts the sheet from thinning.
    EXPECT_EQ(after, before);

    // The Save dialog starts in the folder of the sheet, offering a database of its name.
    dialog.asked.clear();
    app->show(forms::Trendmenu);
    menu().Saveafile.click();
    settle();
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0].folder, folder.file("sheets"));
    EXPECT_EQ(dialog.asked[0].initialName, "Growth.zlv");
}

TEST(PriceHistoryPlaces, WithoutADocumentsFolderTheDialogsStartInTheHomeFolder) {
    // Declared ahead of the App, so it is destroyed after it and its folders outlast the program
    // that points to them.
    zeltest::TempFolder root;
    platform::ProgramPlaces places = platform::placesInFolder(root.file("program"));
    // Just a path at this point: nothing has created the folder yet, and that is the state the
    // first check needs.
    places.documentsFolder = root.file("Documents");
    places.homeFolder = root.path().string();
    App app(places);
    EXPECT_EQ(dialogStartFolder(app), root.path().string());
    std::filesystem::create_directories(root.file("Documents"));
    // The same App now gives another answer, so the folder is looked for at the time of the call
    // and not once at the start.
    EXPECT_EQ(dialogStartFolder(app), root.file("Documents"));
}

// ---------------------------------------------------------------- the import assistant

class PriceColumnsTest : public PriceHistoryTest {
protected:
    PriceColumns& assistant() { return app->get<PriceColumns>(forms::PriceColumns); }
    // The form is looked up only after it is known to be loaded, so the question can be asked when
    // the assistant has closed or did not come up.
    bool assistantUp() { return app->isLoaded(forms::PriceColumns) && assistant().form().visible(); }
    // The database to fall back on, then the history that leaves something open, to open as a database of its
    // own: the question comes before the assistant.
    void openOverGrowth(const std::string& content) {
        // A test that loops calls this again for each round, which puts the example back in memory
        // whatever the round before did.
        openFile("Growth.zlv", zeltest::kExampleDatabase);
        messages.clear();
        openFile("Fund prices.csv", content);
        EXPECT_EQ(asked(), std::vector<std::string>{kAddToGrowth});
        // Clears the question just checked, so the tests can read what the assistant itself says.
        messages.clear();
    }
    // What a dismissed or failed assistant must leave: the old database with its records and file
    // name, its form on show, and no file name left over from the dialog.
    void expectGrowthInMemory() {
        EXPECT_EQ(state().RecordCount, 3);
        EXPECT_EQ(state().DatabaseTitle, "Growth Fund");
        EXPECT_EQ(state().FileInMemory, "Growth.zlv");
        EXPECT_EQ(record(1), "1996-03-15 12.5");
        EXPECT_TRUE(shown(forms::Dbase));
        EXPECT_EQ(state().DialogFileName, "");
    }
};

// Names that are not recognised, with two columns of figures. Their values differ clearly, 1,00
// against 9,50 and 10,50, so the record shows which column was taken.
const char* const kUnnamed = "Fonds XYZ\n\nTag;Anfang;Ende\n12.12.2025;1,00;9,50\n19.12.2025;1,00;10,50\n";
const char* const kNoPriceName = "Date,Volume\n2025-12-19,100\n";
const char* const kNoDateName = "Day of trade,Close\n2025-12-19,10\n";
// No number in the first two places is above 12, so the dates cannot settle their order. The
// columns are named, which leaves the order as the single open point.
const char* const kEitherWay = "Date,Close\n01/02/2025,10\n02/03/2025,11\n03/04/2025,12\n";

TEST_F(PriceColumnsTest, UnknownColumnsAreChosenFromTheFirstRowsShown) {
    openOverGrowth(kUnnamed);
    ASSERT_TRUE(assistantUp());
    EXPECT_TRUE(assistant().form().isModal());
    EXPECT_TRUE(messages.asked().empty());
    // Nothing is replaced while the user chooses.
    EXPECT_EQ(state().DatabaseTitle, "Growth Fund");
    platform::Grid& grid = assistant().Grid1;
    // Row 0 of the grid is the file's header and the body starts at row 1. The title line above
    // the header is not shown.
    EXPECT_EQ(zeltest::gridRow(grid, 0), (std::vector<std::string>{"Tag", "Anfang", "Ende"}));
    EXPECT_EQ(zeltest::gridRow(grid, 2), (std::vector<std::string>{"19.12.2025", "1,00", "10,50"}));
    // The first column of dates and the last of figures are offered.
    EXPECT_EQ(assistant().DateColumn.text(), "1: Tag");
    EXPECT_EQ(assistant().PriceColumn.text(), "3: Ende");
    EXPECT_EQ(assistant().DateColumn.listCount(), 3);
    zeltest::keepPicture(platform::widgetOf(assistant().form()), "price-columns");

    // A text that is no column of the list is refused.
    assistant().PriceColumn.setText("Ende");
    assistant().Accept.click();
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().title, "Price History");
    EXPECT_TRUE(assistantUp());

    // Deliberately not the column offered. The record's value of 1 further down comes from "1,00",
    // which proves that the choice was used; the offer would have given 10.5.
    assistant().PriceColumn.setText("2: Anfang");
    assistant().Accept.click();
    settle();
    EXPECT_FALSE(app->isLoaded(forms::PriceColumns));
    ASSERT_EQ(state().RecordCount, 2);
    EXPECT_EQ(record(1), "2025-12-19 1");
    EXPECT_EQ(state().DatabaseTitle, "Fund prices");
    EXPECT_TRUE(shown(forms::Dbase));
}

TEST_F(PriceColumnsTest, ALongFileOfUnknownColumnsShowsItsFirstRowsAndImportsTheColumnsChosen) {
    // Longer than a data file can be: read a piece at a time, from its start for the rows shown.
    std::string content = "Fonds XYZ\n\nTag;Anfang;Ende\n";
    for (Date d = makeDate(1950, 1, 6); d < makeDate(2025, 12, 1); d.serial += 1)
        content += formatDate(d, "dd.mm.yyyy") + ";1,00" + std::string(60, ' ') + ";" +
                   std::to_string(d.serial % 90 + 10) + ",50\n";
    ASSERT_GT(content.size(), static_cast<std::size_t>(2 * platform::kMaxTextFileBytes + 2));
    openOverGrowth(content);
    ASSERT_TRUE(assistantUp());
    EXPECT_EQ(zeltest::gridRow(assistant().Grid1, 0), (std::vector<std::string>{"Tag", "Anfang", "Ende"}));
    EXPECT_EQ(zeltest::gridRow(assistant().Grid1, 1),
              (std::vector<std::string>{"06.01.1950", "1,00",
                                        std::to_string(makeDate(1950, 1, 6).serial % 90 + 10) + ",50"}));
    EXPECT_EQ(assistant().PriceColumn.text(), "3: Ende");
    assistant().Accept.click();
    settle();
    ASSERT_EQ(state().RecordCount, 1000);
    const Date last = makeDate(2025, 11, 30);
    // 30 November 2025 is a Sunday, the last day of its week, so the newest record is the last row
    // of the file.
    EXPECT_EQ(record(1), "2025-11-30 " + std::to_string(last.serial % 90 + 10) + ".5");
}

TEST_F(PriceColumnsTest, DatesThatReadEitherWayAskForTheirOrderNeverTakenFromTheLocale) {
    for (const char* locale : {"en_US", "en_GB"}) {
        SCOPED_TRACE(locale);
        platform::setLocaleName(locale);
        // Asked again, as a first file of its layout.
        std::filesystem::remove(keptColumnsPath(*app));
        openOverGrowth(kEitherWay);
        ASSERT_TRUE(assistantUp());
        EXPECT_EQ(state().DatabaseTitle, "Growth Fund");
        // The named columns stand chosen; the locale's order is offered, not taken.
        EXPECT_EQ(assistant().DateColumn.text(), "1: Date");
        EXPECT_EQ(assistant().PriceColumn.text(), "2: Close");
        // The locale decides which order is marked when the form opens, month first for en_US and
        // day first for en_GB.
        EXPECT_EQ(assistant().MonthFirst.value(), std::string(locale) == "en_US");
        // Day first is chosen under both locales, so under en_US it goes against the order
        // offered. 03/04/2025 must become 3 April in both rounds; the other order would make it 4
        // March.
        assistant().DayFirst.setValue(true);
        assistant().Accept.click();
        settle();
        ASSERT_EQ(state().RecordCount, 3);
        EXPECT_EQ(record(1), "2025-04-03 12");
        EXPECT_EQ(record(3), "2025-02-01 10");
    }
}

TEST_F(PriceColumnsTest, EscapeCancelAndTheCloseBoxLeaveTheDatabaseAsItWas) {
    // Three ways to leave, as functions, so that one loop can try each against the four kinds of
    // open question.
    const std::pair<const char*, std::function<void(PriceColumns&)>> ways[] = {
        {"Cancel", [](PriceColumns& f) { f.NoAccept.click(); }},
        {"Escape",
         [](PriceColumns& f) {
             // The key is sent as a real key press, so the form is made the active window first.
             zeltest::activate(f.form());
             QTest::keyClick(platform::widgetOf(f.form()), Qt::Key_Escape);
         }},
        {"the close box", [](PriceColumns& f) { platform::widgetOf(f.form())->close(); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        for (const auto& [name, content] : {std::pair{"no names", kUnnamed}, std::pair{"either order", kEitherWay},
                                            std::pair{"no price", kNoPriceName}, std::pair{"no date", kNoDateName}}) {
            SCOPED_TRACE(name);
            openOverGrowth(content);
            // The four files come again for the next way of leaving. That the assistant is up each
            // time also shows that leaving it keeps no columns, unlike accepting it.
            ASSERT_TRUE(assistantUp());
            leave(assistant());
            settle();
            EXPECT_FALSE(app->isLoaded(forms::PriceColumns));
            EXPECT_TRUE(messages.asked().empty());
            expectGrowthInMemory();
            EXPECT_EQ(state().DataChanged, 0);
        }
    }
}

TEST_F(PriceColumnsTest, ColumnsChosenThatHoldNoDatesLeaveTheDatabaseAsItWas) {
    openOverGrowth(kUnnamed);
    ASSERT_TRUE(assistantUp());
    // A valid entry of the list, so the form accepts it and closes. That it holds figures and not
    // dates comes out when the rows are read, which is why the message follows after the form is
    // gone.
    assistant().DateColumn.setText("2: Anfang");
    assistant().Accept.click();
    settle();
    EXPECT_FALSE(app->isLoaded(forms::PriceColumns));
    EXPECT_EQ(asked(), std::vector<std::string>{"Loading Error: No row of the price history has a date and a price in "
                                                "the columns chosen. The database in memory stays as it was."});
    expectGrowthInMemory();
}

// ---------------------------------------------------------------- Ctrl+C on the grids

QString clipboardAfterCtrlC(platform::Grid& grid) {
    // Emptied first, so a copy that does nothing gives an empty text and not what an earlier copy
    // left there.
    QApplication::clipboard()->clear();
    zeltest::activate(grid.form());
    // The shortcut is sent to the grid's own widget, which needs the focus as it would have for a
    // user.
    grid.setFocus();
    QTest::keyClick(platform::widgetOf(grid), Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
}

// Clicks cell (row, col) of the grid's body (grid rows from 1), with the modifiers given.
void clickCell(platform::Grid& grid, int row, int col, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    auto* view = qobject_cast<QTableView*>(platform::widgetOf(grid));
    // A fatal check here ends this helper and not the test that called it, but it keeps the lines
    // below from using a null view.
    ASSERT_NE(view, nullptr);
    // The grid counts its title row as 0, while the view's model starts with the body, so rows
    // shift by one and columns do not: grid cell (2, 1) is model cell (1, 1).
    const QRect rect = view->visualRect(view->model()->index(row - 1, col));
    // visualRect gives the place within the viewport, so the click must go to the viewport and not
    // to the view around it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, rect.center());
}

TEST_F(PriceHistoryTest, CtrlCCopiesTheRecordGridAsItShowsWithoutItsBlankRows) {
    openFile("Growth.zlv",
             "3,0,\"Growth Fund\",10\r\n1,#1996-03-15#,1234.5\r\n2,#1996-03-08#,12.25\r\n3,#1996-03-01#,12\r\n");
    Dbase& entry = app->get<Dbase>(forms::Dbase);
    // The copy follows the text on the screen: 1234.5 is copied as 1234.50 and the date in the
    // short form shown. Three records give three lines under the titles, although the grid shows
    // blank rows too.
    EXPECT_EQ(clipboardAfterCtrlC(entry.Grid8).toStdString(),
              "Record\tDate\tData Value\n"
              "1\t3/15/1996\t1234.50\n"
              "2\t3/8/1996\t12.25\n"
              "3\t3/1/1996\t12.00\n");

    // A block chosen with the mouse: its cells under the titles of its columns.
    clickCell(entry.Grid8, 2, 1);
    // The plain click sets one corner and the click with Shift the other, which chooses rows 2 and
    // 3 in columns 1 and 2. The Record column lies outside, so its title is missing from the copy
    // as well.
    clickCell(entry.Grid8, 3, 2, Qt::ShiftModifier);
    EXPECT_EQ(clipboardAfterCtrlC(entry.Grid8).toStdString(), "Date\tData Value\n3/8/1996\t12.25\n3/1/1996\t12.00\n");
    // One cell chosen copies the whole table again.
    clickCell(entry.Grid8, 1, 2);
    // 30 characters are the title line, 23 with its line end, and the first 7 of record 1. The
    // Record column and row 1, both outside the block chosen before, show that the whole table was
    // copied.
    EXPECT_EQ(clipboardAfterCtrlC(entry.Grid8).toStdString().substr(0, 30), "Record\tDate\tData Value\n1\t3/15/");
}

class CalculatorGridTest : public zeltest::CalculatorFormTest<CalcInpt> {
protected:
    CalculatorGridTest() : CalculatorFormTest(forms::CalcInpt) {}
    platform::Grid& grid() override { return form().Grid1; }
};

TEST_F(CalculatorGridTest, CtrlCCopiesTheResultTableWithItsTitlesAsTabSeparatedLines) {
    // The mode belongs to the program's state and not to the form, and is set before the form
    // opens.
    app->state.FormMode = 1;
    CalcInpt& f = open();
    f.Calc.click();
    platform::Grid& g = f.Grid1;
    ASSERT_FALSE(zeltest::gridBodyEmpty(g));
    const QStringList lines = clipboardAfterCtrlC(g).split('\n');
    // One title line, 25 years, the blank row, the total, and the empty piece that split() gives
    // after the last line end: 29.
    ASSERT_EQ(lines.size(), 29);
    // The two-line titles are one line each; the blank row above the total stays, as on the screen.
    EXPECT_EQ(lines[0].toStdString(), "Year Number\tAnnual Investment\tInterest/Growth Compounded\tCurrent Value");
    EXPECT_EQ(lines[1].toStdString(), "1\t1000.00\t200.00\t1200.00");
    // The growth of a year is reckoned on its own investment too, at 20 percent: 1000 gives 200 in
    // year 1. Year 25 starts from 470981.10, adds 1000 and grows by 94396.22 to 566377.32.
    EXPECT_EQ(lines[25].toStdString(), "25\t1000.00\t94396.22\t566377.32");
    EXPECT_EQ(lines[26].toStdString(), "\t\t\t");
    EXPECT_EQ(lines[27].toStdString(), "Total:\t25000.00\t541377.32\t566377.32");
    EXPECT_EQ(lines[28].toStdString(), "");
}

// The decimal mark of the locale stays and the group marks go. Germany's 1.000,00 is copied as
// 1000,00 and Switzerland's 1’000.00 as 1000.00, while the screen keeps its grouped form.
TEST_F(CalculatorGridTest, CopiedFiguresAreThoseTheSpreadsheetsOfTheLocaleReadAsNumbers) {
    // The figures as the screen shows them, but without the currency symbol
    // and the group marks: a spreadsheet of Germany takes "$541.377,32" for a
    // text, one of Switzerland "1’000.00" or "1'000.00", as one of France
    // takes a narrow or a plain no-break space.
    const struct {
        const char* name;
        const char* locale;
        const char* shown;  // the first year's amount on the screen
        const char* year;   // the first year's line on the clipboard
        const char* total;  // and the total's
    } cases[] = {
        {"Germany", "de_DE", "1.000,00", "1\t1000,00\t200,00\t1200,00", "Total:\t25000,00\t541377,32\t566377,32"},
        {"France", "fr_FR", "1\u202F000,00", "1\t1000,00\t200,00\t1200,00",
         "Total:\t25000,00\t541377,32\t566377,32"},
        {"Switzerland", "de_CH", "1\u2019000.00", "1\t1000.00\t200.00\t1200.00",
         "Total:\t25000.00\t541377.32\t566377.32"},
        {"India", "en_IN", "1,000.00", "1\t1000.00\t200.00\t1200.00", "Total:\t25000.00\t541377.32\t566377.32"},
        {"Egypt", "ar_EG", "1,000.00", "1\t1000.00\t200.00\t1200.00", "Total:\t25000.00\t541377.32\t566377.32"},
    };
    app->state.FormMode = 1;
    CalcInpt& f = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the click, because the calculation fills the grid with text in the form of
        // the locale. The form stays open from one country to the next and is just calculated
        // again.
        platform::setLocaleName(c.locale);
        f.Calc.click();
        // Checks the screen first. If the amount were shown without its group mark, the clipboard
        // lines below would match without anything having been removed.
        EXPECT_EQ(f.Grid1.textAt(1, 1), c.shown);
        const QStringList lines = clipboardAfterCtrlC(f.Grid1).split('\n');
        ASSERT_EQ(lines.size(), 29);
        EXPECT_EQ(lines[1].toStdString(), c.year);
        EXPECT_EQ(lines[27].toStdString(), c.total);
    }
    // The locale is set for the program and not for this form, so it is put back to the one the
    // other tests read their figures in.
    platform::setLocaleName("C");
}

}  // namespace
