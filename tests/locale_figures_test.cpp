// Figures in the user's locale: what each kind of box keeps of a typed or a
// pasted text in Germany, France, Britain, the United States and the C
// locale; the keypad's decimal key; every calculator's report and the record
// listing in German marks, which are the C ones with the marks swapped; and
// the files, which are the same bytes in every locale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "calculators/capital/CalCaptl.h"
#include "calculators/compound/FindComp.h"
#include "calculators/growth/CalcInpt.h"
#include "calculators/income/Income.h"
#include "calculators/plank/PlanK.h"
#include "platform/ChartModel.h"
#include "platform/Printer.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "shell/PersonalSettings.h"
#include "support/DialogScript.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"
#include "trend/Dbase.h"
#include "trend/PriceHistory.h"
#include "trend/PriceSheet.h"
#include "trend/TrendFile.h"
#include "trend/TrendPrintouts.h"
#include "trend/Trendmenu.h"
#include "values/Helpers.h"
#include "values/NumberText.h"

using namespace zel;
using platform::MsgResult;
using zeltest::activate;
using zeltest::cur;

namespace {

// One character on the screen but three bytes in UTF-8, so a mark is held as a string and not as a
// char, and widths below are counted with TextCharacters instead of size().
const std::string kNarrowNoBreakSpace = "\u202F";

// A text of C figures in the marks given: a "." or "," that stands before a
// digit is a mark of a figure ("$1,234.56", "$.00", "12.50%").
std::string inMarks(const std::string& text, const NumberMarks& marks) {
    // The text is built anew rather than changed in place, because a mark may be longer than the
    // single byte it replaces: "1,234" has five bytes, and seven once the comma has become a
    // narrow no-break space.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The digit after the mark decides, not the one before, so ".50" is changed while the full
        // stop at the end of a sentence stays. A mark in last place stays too, and the length test
        // keeps the look ahead inside the text. Dates written with points would be changed as
        // well, so a caller has to keep them out.
        const bool mark = (c == '.' || c == ',') && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
        // Both marks are swapped in one pass: "1,234.56" becomes "1.234,56" in German marks. Two
        // replacements one after the other would turn the new points back into commas.
        out += !mark ? std::string(1, c) : c == '.' ? marks.decimal : marks.group;
    }
    return out;
}

// Blanks place a figure in its column and are no part of what the tests compare. "  12 " gives
// "12"; a text of nothing but blanks gives an empty one, a case apart because there is no first
// character to cut from. Tabs and no-break spaces stay.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// ---------------------------------------------------------------- the marks of each locale

TEST(LocaleMarks, EachLocaleGivesItsOwnMarksAndThePicturesKeepTheirShape) {
    const struct {
        const char* locale;
        NumberMarks marks;
        const char* money;    // 1234567.5 in "####,,###.00"
        const char* small;    // 0.5 in "###,,###.00"
        const char* percent;  // 0.12345 in "#,,###.000%"
        const char* general;  // 12.5 in the general form
        const char* axis;     // -1500.5 as a step of a chart's value axis
    } cases[] = {
        {"C", {".", ","}, "1,234,567.50", ".50", "12.345%", "12.5", "-1,500.5"},
        {"en_US", {".", ","}, "1,234,567.50", ".50", "12.345%", "12.5", "-1,500.5"},
        {"en_GB", {".", ","}, "1,234,567.50", ".50", "12.345%", "12.5", "-1,500.5"},
        {"de_DE", {",", "."}, "1.234.567,50", ",50", "12,345%", "12,5", "-1.500,5"},
        {"fr_FR", {",", kNarrowNoBreakSpace}, "1\u202F234\u202F567,50", ",50", "12,345%", "12,5", "-1\u202F500,5"},
        // India reads its own grouping, and shows groups of three as everyone does.
        {"en_IN", {".", ",", true}, "1,234,567.50", ".50", "12.345%", "12.5", "-1,500.5"},
        {"de_CH", {".", "\u2019"}, "1\u2019234\u2019567.50", ".50", "12.345%", "12.5", "-1\u2019500.5"},
        // Egypt's marks are no keys of a box: the plain ones.
        {"ar_EG", {".", ","}, "1,234,567.50", ".50", "12.345%", "12.5", "-1,500.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The locale is set for the whole program, not for this case alone, and the calls below
        // that are given no marks of their own follow it. So it has to come before the first of
        // them, and the test ends by going back to "C".
        platform::setLocaleName(c.locale);
        EXPECT_EQ(platform::localeNumberMarks(), c.marks);
        EXPECT_EQ(formatNumber(1234567.5, "####,,###.00"), c.money);
        EXPECT_EQ(formatNumber(cur(0.5), "###,,###.00"), c.small);
        EXPECT_EQ(formatNumber(0.12345, "#,,###.000%"), c.percent);
        EXPECT_EQ(formatNumber(12.5, ""), c.general);
        // Str puts a blank before a figure that is not negative, in the sign's place, which the
        // general form does not: " 12,5" against "12,5" in Germany.
        EXPECT_EQ(Str(Cell(12.5)), std::string(" ") + c.general);
        EXPECT_EQ(platform::chartStepLabel(-1500.5, 1), c.axis);
        // The files' marks whatever the locale.
        EXPECT_EQ(formatNumber(1234567.5, "####,,###.00", NumberMarks{}), "1,234,567.50");
        // A narrow no-break space is one character of a field, as every mark is.
        EXPECT_EQ(TextCharacters(JustifyWhole(formatNumber(1234567.5, "####,,###.00"), 14)), 14);
    }
    // Tests that run later in the same program expect the C marks, and this plain TEST has no
    // TearDown to bring them back.
    platform::setLocaleName("C");
}

TEST(LocaleMarks, FiguresAreReadAndPastedWithTheLocalesMarks) {
    // The marks are written out by hand and handed to typedNumber and pastedFigure as arguments,
    // so this test does not depend on the locale in force and has none to put back.
    const NumberMarks us{".", ","}, de{",", "."}, fr{",", kNarrowNoBreakSpace}, in{".", ",", true};
    // Egypt and Iran write the Arabic marks, which a box cannot type as one
    // key: their figures are shown in the plain marks.
    const NumberMarks eg{};
    // The two readings of one text are expected apart, as they differ on purpose in some rows. "1
    // 5" is 15 to typedNumber, but a paste stops at the blank and types "1". "-1,5e2" is -150 to
    // typedNumber, while a paste types "1,5" without sign or exponent. "$1.234,56" is 0 to
    // typedNumber, which stops at the symbol, while a paste leaves the symbol out and goes on.
    const struct {
        const char* name;
        NumberMarks marks;
        const char* text;
        double value;        // typedNumber
        const char* pasted;  // what a paste types, key by key
        bool cut;            // and whether it left something out, with the beep
    } cases[] = {
        {"a German figure", de, "1.234,56", 1234.56, "1234,56", false},
        {"German millions", de, "1.234.567,5", 1234567.5, "1234567,5", false},
        {"a German decimal comma", de, "2,5", 2.5, "2,5", false},
        {"a point that groups no three digits ends the figure", de, "1.5", 1, "1", true},
        {"an English figure in Germany", de, "1,234.56", 1.234, "1,234", true},
        {"a German figure shown with its currency symbol", de, "$1.234,56", 0, "1234,56", true},
        {"a French figure", fr, "1\u202F234,56", 1234.56, "1234,56", false},
        {"a French figure with a no-break space", fr, "1\u00A0234,56", 1234.56, "1234,56", false},
        {"a French figure with a blank", fr, "1 234,56", 1234.56, "1234,56", false},
        {"a blank in France that groups no three digits", fr, "1 5", 15, "1", true},
        {"a point in France", fr, "1.5", 1, "1", true},
        {"an American figure", us, "1,234.56", 1234.56, "1234.56", false},
        {"a comma that groups no three digits ends the figure", us, "1,5", 1, "1", true},
        {"a comma before four digits", us, "1,2345", 1, "1", true},
        {"a second decimal point", us, "12.5.3", 12.5, "12.5", true},
        {"a letter between digits", us, "1x5", 1, "1", true},
        {"a blank between digits where no blank groups", us, "1 5", 15, "1", true},
        {"blanks around a figure", us, " \t1,234.5\u00A0 ", 1234.5, "1234.5", false},
        {"an Indian lakh", in, "1,00,000", 100000, "100000", false},
        {"Indian groups with decimals", in, "12,34,567.50", 1234567.5, "1234567.50", false},
        {"groups of three in India too", in, "1,234,567.5", 1234567.5, "1234567.5", false},
        {"pairs up to the last three only", in, "1,23,45", 1, "1", true},
        {"pairs are no groups in the United States", us, "1,00,000", 1, "1", true},
        {"an Arabic decimal mark", eg, "12\u066B75", 12.75, "12.75", false},
        {"Arabic marks", eg, "1\u066C234\u066B5", 1234.5, "1234.5", false},
        {"Arabic-Indic digits", eg, "\u0661\u0662\u066B\u0667\u0665", 12.75, "12.75", false},
        {"Persian digits", eg, "\u06F1\u06F2\u06F3\u06F4", 1234, "1234", false},
        {"an Arabic decimal mark in Germany", de, "12\u066B75", 12.75, "12,75", false},
        {"an Arabic group mark out of place", eg, "1\u066C5", 1, "1", true},
        {"a percentage", de, "12,50%", 12.5, "12,50", true},
        {"a sign and an exponent", de, "-1,5e2", -150, "1,5", true},
        {"an exponent is no part of a pasted figure", us, "1.5e2", 150, "1.5", true},
        {"no figure", de, "abc", 0, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(typedNumber(c.text, c.marks), c.value);
        // The pasted text loses its group marks because a box refuses them as keys: the German
        // "1.234,56" is to arrive as "1234,56". Dropping a well-placed group mark or the blanks
        // around a figure does not count as a cut; dropping a symbol, a letter or a misplaced mark
        // does.
        const PastedFigure pasted = pastedFigure(c.text, c.marks);
        EXPECT_EQ(pasted.typed, c.pasted);
        EXPECT_EQ(pasted.cut, c.cut);
    }
}

TEST(LocaleMarks, AFigureGoesToASpreadsheetWithoutItsSymbolAndGroupsAndAnyOtherTextAsItStands) {
    // The marks decide what counts as a figure, so the same characters can be a figure in one row
    // and plain text in another. They are passed in, and the locale in force plays no part.
    const NumberMarks us{".", ","}, de{",", "."}, fr{",", kNarrowNoBreakSpace}, ch{".", "\u2019"};
    const struct {
        const char* name;
        NumberMarks marks;
        const char* shown;
        const char* copied;
    } cases[] = {
        {"a German total", de, "$139.547,81", "139547,81"},
        {"a negative amount after its symbol", de, "$-1.234,50", "-1234,50"},
        {"a symbol beyond ASCII", de, "\u20AC1.234,50", "1234,50"},
        {"a French figure", fr, "1\u202F234,56", "1234,56"},
        {"a Swiss figure", ch, "1\u2019234\u2019567.50", "1234567.50"},
        {"a percentage", de, "12,50%", "12,50%"},
        {"no digit before the decimal mark", de, ",50", ",50"},
        {"blanks that place it in its column", us, "   $1,000.00 ", "1000.00"},
        {"a whole number", us, "25", "25"},
        {"a title", us, "Total:", "Total:"},
        {"a German date", de, "15.03.1996", "15.03.1996"},
        {"an American date", us, "3/15/1996", "3/15/1996"},
        {"a label with a sign of ASCII", us, "#1", "#1"},
        {"a label with a letter", us, "R5", "R5"},
        {"a first group of four digits", us, "1234,567.00", "1234,567.00"},
        {"a group of two digits", us, "1,23,456.00", "1,23,456.00"},
        {"a mark with no decimals", us, "12.", "12."},
        {"a symbol alone", us, "$", "$"},
        {"a figure and more", us, "1,000.00 a year", "1,000.00 a year"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A text is changed as a whole or not at all. "$-1.234,50" is a figure with a symbol
        // before it and becomes "-1234,50". "1234,567.00" has a first group of four digits, so it
        // is no figure and keeps even its comma. The decimal mark stays the locale's own, since
        // the spreadsheet reads it in that locale.
        EXPECT_EQ(spreadsheetFigure(c.shown, c.marks), c.copied);
    }
}

// ---------------------------------------------------------------- the boxes

enum class How { Typed, Pasted };
// The kind of box settles the way a case takes in the test below: Amount and Years go through the
// growth calculator, Value and Earnings through the entry form with a database open.
enum class Box {
    Amount,    // a calculator's amount: the lump sum of the growth calculator
    Years,     // a calculator's box of whole years
    Value,     // the entry form's data value, added as a record (two decimals kept)
    Earnings,  // an earnings box of the entry form
};

// One text entered into one box in one locale. The kept and the shown figure are given apart
// because the box formats what it keeps: a typed "1234,56" is kept as 1234.56 and shown as
// "$1.234,56".
struct BoxCase {
    const char* locale;
    How how;
    Box box;
    const char* text;
    double kept;        // what the box gives the calculation or the database
    const char* shown;  // what the box, or the record grid, shows then (blanks aside)
    bool beeps;         // a key of the text was refused
};

// Two rules show in pairs of rows. A group mark typed as a key is refused with a beep and the
// digits after it still count, so "1234,56" typed in the United States becomes 123456; a pasted
// "1,5" ends at the comma and gives 1. Decimals past the second are dropped without a beep and
// without rounding: "1,259" is kept as 1.25, not 1.26.
const BoxCase kBoxCases[] = {
    {"de_DE", How::Typed, Box::Amount, "1234,56", 1234.56, "$1.234,56", false},
    {"de_DE", How::Typed, Box::Amount, "1.234,56", 1234.56, "$1.234,56", true},
    {"de_DE", How::Pasted, Box::Amount, "1.234,56", 1234.56, "$1.234,56", false},
    {"de_DE", How::Pasted, Box::Amount, "1234,56", 1234.56, "$1.234,56", false},
    {"de_DE", How::Pasted, Box::Amount, "1.5", 1, "$1,00", true},
    {"de_DE", How::Typed, Box::Years, "25", 25, "25", false},
    {"de_DE", How::Pasted, Box::Years, "2.030", 2030, "2030", false},
    {"de_DE", How::Typed, Box::Value, "13,5", 13.5, "13,50", false},
    {"de_DE", How::Typed, Box::Value, "12,3456", 12.34, "12,34", false},
    {"de_DE", How::Pasted, Box::Value, "1.234,5678", 1234.56, "1.234,56", false},
    {"de_DE", How::Typed, Box::Earnings, "1,259", 1.25, "1,25", false},
    {"fr_FR", How::Typed, Box::Amount, "1234,56", 1234.56, "$1\u202F234,56", false},
    {"fr_FR", How::Pasted, Box::Amount, "1\u202F234,56", 1234.56, "$1\u202F234,56", false},
    {"fr_FR", How::Pasted, Box::Amount, "1.5", 1, "$1,00", true},
    {"fr_FR", How::Typed, Box::Value, "13,5", 13.5, "13,50", false},
    {"fr_FR", How::Typed, Box::Value, "12,3456", 12.34, "12,34", false},
    {"fr_FR", How::Typed, Box::Earnings, "0,5", 0.5, ",50", false},
    {"en_GB", How::Typed, Box::Amount, "1234.56", 1234.56, "$1,234.56", false},
    {"en_GB", How::Pasted, Box::Amount, "1,234.56", 1234.56, "$1,234.56", false},
    {"en_GB", How::Typed, Box::Value, "13.5", 13.5, "13.50", false},
    {"en_US", How::Typed, Box::Amount, "1234.56", 1234.56, "$1,234.56", false},
    {"en_US", How::Typed, Box::Amount, "1234,56", 123456, "$123,456.00", true},
    {"en_US", How::Pasted, Box::Amount, "1,234.56", 1234.56, "$1,234.56", false},
    {"en_US", How::Pasted, Box::Amount, "1,5", 1, "$1.00", true},
    {"en_US", How::Typed, Box::Years, "30", 30, "30", false},
    {"en_US", How::Typed, Box::Value, "12.3456", 12.34, "12.34", false},
    {"en_US", How::Typed, Box::Earnings, "1.259", 1.25, "1.25", false},
    {"C", How::Typed, Box::Amount, "1234.56", 1234.56, "$1,234.56", false},
    {"C", How::Pasted, Box::Amount, "$1,234.56", 1234.56, "$1,234.56", true},
    {"C", How::Typed, Box::Value, "13.5", 13.5, "13.50", false},
    {"C", How::Pasted, Box::Value, "1,234.5x", 1234.5, "1,234.50", true},
    {"en_US", How::Pasted, Box::Amount, "1x5", 1, "$1.00", true},
    {"en_US", How::Pasted, Box::Value, "12.5.3", 12.5, "12.50", true},
    {"en_IN", How::Pasted, Box::Amount, "1,00,000", 100000, "$100,000.00", false},
    {"en_IN", How::Pasted, Box::Value, "12,34,567.50", 1234567.5, "1,234,567.50", false},
    {"hi_IN", How::Pasted, Box::Amount, "12,34,567.50", 1234567.5, "$1,234,567.50", false},
    {"en_IN", How::Typed, Box::Amount, "1234567.5", 1234567.5, "$1,234,567.50", false},
    {"ar_EG", How::Pasted, Box::Amount, "12\u066B75", 12.75, "$12.75", false},
    {"ar_EG", How::Pasted, Box::Value, "1\u066C234\u066B5", 1234.5, "1,234.50", false},
    {"ar_EG", How::Pasted, Box::Earnings, "\u0661\u066B\u0662\u0665", 1.25, "1.25", false},
    {"fa_IR", How::Pasted, Box::Amount, "\u06F1\u06F2\u066B\u06F7\u06F5", 12.75, "$12.75", false},
    // A box of whole years: the decimal mark ends what a paste types, never joining the decimals on.
    {"en_US", How::Pasted, Box::Years, "12.5", 12, "12", true},
    {"de_DE", How::Pasted, Box::Years, "12,5", 12, "12", true},
};

// A data file with points and an ISO date, as it is in every locale. It holds one row of earnings
// for 1996 and one record of 15 March 1996 with the value 12.5. That old date matters: a record
// added with today's date comes before it.
const std::string kDatabase =
    "1,1,\"Fund\",10\r\n"
    "1996,1.25\r\n"
    "1,#1996-03-15#,12.5\r\n";

class LocaleFormTest : public zeltest::FormTest {
protected:
    // The amounts expected in kBoxCases begin with "$", so the symbol is fixed here, before
    // start() brings up the program, and does not hang on the settings of the machine.
    void SetUp() override {
        state().CurrencySymbol = "$";
        start();
    }
    // The clipboard and the locale belong to the whole program and outlive the fixture. Left as
    // they were, a German test would hand its marks and its last pasted text to the next one.
    void TearDown() override {
        QApplication::clipboard()->clear();
        platform::setLocaleName("C");
    }
    // TodayText is a ready-made text and does not follow a change of locale by itself. It is made
    // again after setLocaleName, because formatDate writes the date in the locale then in force.
    void inLocale(const char* locale) {
        platform::setLocaleName(locale);
        state().TodayText = formatDate(today(), "Short Date");
    }
    // Shows a form in place of the main menu and gives it back under its own type. The form is
    // made active before it is returned, since the callers go on to move the focus and press keys,
    // which needs an active window. F has to be the class that belongs to the name.
    template <class F>
    F& show(const char* name) {
        app->hide(forms::mainmenu);
        app->show(name);
        activate(app->load(name).form());
        return app->get<F>(name);
    }
    // Goes the way of a user from the trend menu through its load button to the entry form. The
    // file is written again on each call, so a case starts with the one record of kDatabase
    // whatever the case before it did. The callers leave by Exitbut and then by ExitMenu, the
    // reverse of the way in.
    Dbase& openDatabase() {
        show<Trendmenu>(forms::Trendmenu);
        folder.write("Fund.zlv", kDatabase);
        // The answer has to wait in the script before the button is clicked, because the file
        // dialog is asked for during the click.
        dialog.answers.push_back(folder.file("Fund.zlv"));
        app->get<Trendmenu>(forms::Trendmenu).LoadaFile.click();
        settle();
        activate(app->get<Dbase>(forms::Dbase).form());
        return app->get<Dbase>(forms::Dbase);
    }
    // The boxes come in as plain controls, some with a list and some without. A combo box is tried
    // first by pointer, which may fail quietly; the cast to a text box is by reference and throws
    // if the control is neither, so a wrong control ends the test instead of giving an empty text.
    static std::string textOf(platform::Control& box) {
        if (auto* combo = dynamic_cast<platform::ComboBox*>(&box)) return combo->text();
        return dynamic_cast<platform::TextBox&>(box).text();
    }
    // Types or pastes the text into the box, emptied first, as a user does.
    static void enter(platform::Control& box, How how, const std::string& text) {
        box.setFocus();
        // The keys go to the widget that takes them inside the control, which need not be the
        // control's outer widget. Typing sends one key after another, while a paste goes through
        // the clipboard and Ctrl+V, so both pass through the box's own handling of keys.
        QWidget* keys = zeltest::keysOf(box);
        if (how == How::Typed) {
            QTest::keyClicks(keys, QString::fromStdString(text));
        } else {
            QApplication::clipboard()->setText(QString::fromStdString(text));
            QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
        }
    }
    zeltest::DialogScript dialog;
};

TEST_F(LocaleFormTest, EachKindOfBoxKeepsWhatItsLocaleReads) {
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(std::string(c.locale) + (c.how == How::Typed ? " typed " : " pasted ") + c.text);
        inLocale(c.locale);
        // The count is taken before the form is opened and compared after it is left, so a beep at
        // any step of the case is noticed. The test asks whether it rose, not by how much: a text
        // with two refused keys passes like one with a single refused key.
        const int beeps = platform::beepCount();
        if (c.box == Box::Amount || c.box == Box::Years) {
            CalcInpt& calc = show<CalcInpt>(forms::CalcInpt);
            // The two boxes are brought to their common base so that both arms of the choice have
            // one type, which the conditional operator needs.
            platform::Control& box = c.box == Box::Amount ? static_cast<platform::Control&>(calc.InLumpInv)
                                                          : static_cast<platform::Control&>(calc.InTerm);
            enter(box, c.how, c.text);
            calc.Calc.click();
            // The lump sum is input 1 and the term input 4. Both are compared as currency amounts,
            // the form in which the calculator is expected to hold them.
            EXPECT_EQ(state().InputValues(c.box == Box::Amount ? 1 : 4), cur(c.kept));
            EXPECT_EQ(trimmed(textOf(box)), c.shown);
            calc.ExitButton.click();
        } else {
            Dbase& entry = openDatabase();
            if (c.box == Box::Value) {
                enter(entry.InValue, c.how, c.text);
                entry.AddRecord.click();
                // The file brought one record, so the added one makes two. It carries today's date
                // and the newest record comes first, so it stands at place 1 in TrendData and in
                // row 1 of the grid, and the record of 1996 moves down.
                EXPECT_EQ(state().RecordCount, 2);
                EXPECT_EQ(state().TrendData(2, 1), Cell(c.kept));
                EXPECT_EQ(trimmed(entry.Grid8.textAt(1, 2)), c.shown);
            } else {
                enter(*entry.InEarnTxt[1], c.how, c.text);
                // No button takes over an earnings figure; leaving the box does. Moving the focus
                // to another box has to come before the checks. Box 1 of InEarnTxt fills place 2
                // of EarningsData, as the boxes count from 0 and the places from 1.
                entry.InValue.setFocus();
                EXPECT_EQ(state().EarningsData(1, 2), Cell(c.kept));
                EXPECT_EQ(trimmed(entry.InEarnTxt[1]->text()), c.shown);
            }
            state().DataChanged = 0;
            entry.Exitbut.click();
            settle();
            app->get<Trendmenu>(forms::Trendmenu).ExitMenu.click();
        }
        settle();
        EXPECT_EQ(platform::beepCount() > beeps, c.beeps);
    }
}

TEST_F(LocaleFormTest, ThePresetsAndTheKeypadsDecimalKeyFollowTheLocale) {
    // The events are made by hand because the test has to choose the key, its text and the keypad
    // modifier separately. sendEvent delivers at once and does not take the event over, so both
    // may live on the stack.
    const auto keypadDecimal = [](platform::Control& box, Qt::Key key, const char* text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeypadModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::KeypadModifier, text);
        QApplication::sendEvent(zeltest::keysOf(box), &press);
        QApplication::sendEvent(zeltest::keysOf(box), &release);
    };
    const struct {
        const char* locale;
        const char* preset;  // "12.5" of the rate box's list
        const char* typed;   // "12", the keypad's decimal key, "5"
        const char* date;    // the date box after "1", the keypad's decimal key, "3"
    } cases[] = {
        {"de_DE", "12,5", "12,5", "1.3"},
        {"fr_FR", "12,5", "12,5", "1.3"},
        {"en_US", "12.5", "12.5", "1.3"},
        {"C", "12.5", "12.5", "1.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        inLocale(c.locale);
        CalcInpt& calc = show<CalcInpt>(forms::CalcInpt);
        // The list of the rate box has to be in the new marks when the form is shown again after a
        // change of locale, not just in those it had the first time.
        EXPECT_EQ(calc.InRate.list(1), c.preset);
        // Either key of the keypad, as the keyboard's layout gives it.
        for (const auto& [key, text] : {std::pair{Qt::Key_Comma, ","}, std::pair{Qt::Key_Period, "."}}) {
            // On the second pass the box still holds the "12,5" of the first, and the same text is
            // expected again, so type has to replace what stands there and not add to it.
            zeltest::type(calc.InRate, "12");
            keypadDecimal(calc.InRate, key, text);
            QTest::keyClicks(zeltest::keysOf(calc.InRate), "5");
            EXPECT_EQ(calc.InRate.text(), c.typed);
            calc.Calc.click();
            // The screen shows the locale's mark, but the calculation gets 12.5 whichever of the
            // two keys was pressed.
            EXPECT_EQ(state().InputValues(3), cur(12.5));
        }
        calc.ExitButton.click();
        settle();

        Dbase& entry = openDatabase();
        zeltest::type(entry.InValue, "13");
        // The comma key is used in every locale here: in the United States it still has to give
        // "13.5", where the comma of the main keyboard would be refused as a group mark.
        keypadDecimal(entry.InValue, Qt::Key_Comma, ",");
        QTest::keyClicks(zeltest::keysOf(entry.InValue), "5");
        EXPECT_EQ(entry.InValue.text(), inMarks("13.5", platform::localeNumberMarks()));
        entry.InDate.setFocus();
        // The date box may already hold a date, so it is emptied before the keys. In it the same
        // keypad key gives a point in each of the four locales, as a separator of the date and not
        // as a decimal mark.
        entry.InDate.setText("");
        QTest::keyClicks(zeltest::keysOf(entry.InDate), "1");
        keypadDecimal(entry.InDate, Qt::Key_Comma, ",");
        QTest::keyClicks(zeltest::keysOf(entry.InDate), "3");
        EXPECT_EQ(entry.InDate.text(), c.date);
        // A whole date is put back in place of the unfinished "1.3" before the form is left.
        entry.InDate.setText(formatDate(today(), "Short Date"));
        entry.Exitbut.click();
        settle();
        app->get<Trendmenu>(forms::Trendmenu).ExitMenu.click();
        settle();
    }
}

// ---------------------------------------------------------------- dates

TEST_F(LocaleFormTest, DatesStandLeftToRightInTheLocalesOrderOnTheFormOnPaperAndOnTheClipboard) {
    const struct {
        const char* locale;
        const char* date;  // 15 March 1996
    } cases[] = {
        // Egypt's short date format marks its separators right to left.
        {"ar_EG", "15/3/1996"},
        {"de_DE", "15.03.1996"},
        {"en_US", "3/15/1996"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        inLocale(c.locale);
        Dbase& entry = openDatabase();
        EXPECT_EQ(entry.Grid8.textAt(1, 1), c.date);
        QApplication::clipboard()->clear();
        entry.Grid8.setFocus();
        QTest::keyClick(platform::widgetOf(entry.Grid8), Qt::Key_C, Qt::ControlModifier);
        const std::string copied = QApplication::clipboard()->text().toStdString();
        // The date is looked for with a tab on either side, which shows that it fills its cell: a
        // direction mark, though it cannot be seen, would stand between the date and the tab and
        // make the search fail.
        EXPECT_NE(copied.find(std::string("\t") + c.date + "\t"), std::string::npos) << copied;
        printDatabaseListing(state());
        bool printed = false;
        // Two things are asked of the paper: at least one line has the date, and no line has one
        // of the three invisible marks of writing direction. The first keeps the second from
        // passing on an empty printout.
        for (const std::string& line : zeltest::printedLines()) {
            printed = printed || line.find(c.date) != std::string::npos;
            for (const char* mark : {"\u200E", "\u200F", "\u061C"})
                EXPECT_EQ(line.find(mark), std::string::npos) << line;
        }
        EXPECT_TRUE(printed);
        state().DataChanged = 0;
        entry.Exitbut.click();
        settle();
        app->get<Trendmenu>(forms::Trendmenu).ExitMenu.click();
        settle();
    }
}

// ---------------------------------------------------------------- reports and listings

// One calculator as a user works it: the inputs typed (in C figures, typed in
// the locale's marks), then Calculate (more than once for the forms that
// collect entries) and its report.
struct CalculatorRun {
    const char* form;
    std::int16_t formMode;
    // The outer list has one item for each press of Calculate, the inner one the boxes filled
    // before that press. Boxes that are not named keep what the form puts in them.
    std::vector<std::vector<std::pair<const char*, const char*>>> entries;  // each entry's boxes and texts
    const char* calculate;
    const char* print;
    const char* exit;
};

// The figures have decimals in nearly every entry, so that their marks have to be turned on the
// way in. Two runs have two entries: the second mode of the growth calculator and FindComp.
const CalculatorRun kRuns[] = {
    {forms::CalcInpt, 1, {{{"InLumpInv", "1234.56"}, {"InRate", "7.5"}, {"InIncrRate", "2.25"}}}, "Calc", "Prt", "ExitButton"},
    {forms::CalcInpt,
     2,
     {{{"InLumpInv", "10000.5"}, {"InRate", "12.5"}}, {{"InInvest", "2500.75"}, {"inInflatRate", "3.5"}}},
     "Calc",
     "Prt",
     "ExitButton"},
    {forms::Income, 0, {{{"InInvest", "123456.78"}, {"InRate", "6.5"}}}, "Calc", "Ptr", "ExitButton"},
    {forms::PlanK, 0, {{{"InCurrBal", "12345.67"}, {"InRetnRate", "8.25"}}}, "Calc", "Prt", "Exitbut1"},
    {forms::CalCaptl, 0, {{{"InLumpInv", "250000.5"}, {"InRate", "9.5"}}}, "Calc", "Prt", "ExitButton"},
    {forms::FindComp,
     0,
     {{{"InCost", "1000.5"}, {"InValNow", "2500.25"}, {"InTerm", "5"}},
      {{"InCost", "12000"}, {"InValNow", "15500.5"}, {"InTerm", "3"}}},
     "Calc1",
     "Printr",
     "ExitButton"},
};

class LocaleReportTest : public LocaleFormTest {
protected:
    // The grid's texts and the report's lines of a run in the locale.
    std::vector<std::string> runIn(const char* locale, const CalculatorRun& run) {
        // The order counts: the locale is set before its marks are read, and FormMode before the
        // form is shown, as the form is opened in that mode.
        inLocale(locale);
        const NumberMarks marks = platform::localeNumberMarks();
        state().FormMode = run.formMode;
        app->hide(forms::mainmenu);
        app->show(run.form);
        platform::Form& form = app->load(run.form).form();
        activate(form);
        // Controls are found by name, so one routine can drive all the calculators of kRuns. A
        // name must exist on the form, since the pointer is followed at once; a control of another
        // type makes the cast throw.
        auto& calculate = dynamic_cast<platform::CommandButton&>(*form.control(run.calculate));
        for (const auto& entry : run.entries) {
            for (const auto& [box, text] : entry) {
                platform::Control& control = *form.control(box);
                control.setFocus();
                QTest::keyClicks(zeltest::keysOf(control), QString::fromStdString(inMarks(text, marks)));
            }
            // Leaving the last box converts it, as the click of a user does.
            calculate.setFocus();
            calculate.click();
        }
        // The grids come first, row by row, and the printed lines after them. This order is the
        // same in each locale, which lets the test compare two runs item by item.
        std::vector<std::string> seen;
        for (const platform::Control* control : form.controls())
            if (auto* grid = dynamic_cast<const platform::Grid*>(control))
                for (int r = 0; r < grid->rows(); ++r)
                    for (int c = 0; c < grid->cols(); ++c) seen.push_back(grid->textAt(r, c));
        // The answer is laid ready before the print button is clicked, because the question comes
        // up during the click.
        messages.answer(MsgResult::Yes);
        dynamic_cast<platform::CommandButton&>(*form.control(run.print)).click();
        for (const std::string& line : zeltest::printedLines()) seen.push_back(line);
        dynamic_cast<platform::CommandButton&>(*form.control(run.exit)).click();
        settle();
        return seen;
    }
};

TEST_F(LocaleReportTest, EveryCalculatorShowsAndPrintsTheCFiguresInTheLocalesMarks) {
    for (const CalculatorRun& run : kRuns) {
        SCOPED_TRACE(std::string(run.form) + " " + std::to_string(run.formMode));
        const std::vector<std::string> c = runIn("C", run);
        // Enough texts must have been gathered for the comparison to mean something; two empty
        // runs would be equal as well.
        ASSERT_GT(c.size(), 20u);
        for (const char* locale : {"de_DE", "fr_FR"}) {
            SCOPED_TRACE(locale);
            const std::vector<std::string> shown = runIn(locale, run);
            const NumberMarks marks = platform::localeNumberMarks();
            // This has to be an ASSERT: the loop below reads both lists with one index and would
            // run past the shorter one.
            ASSERT_EQ(shown.size(), c.size());
            int figures = 0;
            for (std::size_t i = 0; i < c.size(); ++i) {
                EXPECT_EQ(shown[i], inMarks(c[i], marks));
                // The columns stand where they stood: a mark is one character.
                EXPECT_EQ(TextCharacters(shown[i]), TextCharacters(c[i]));
                // A comparison adds 0 or 1, so this counts the texts that the locale changed. At
                // least eight are asked for below, since a report left in C marks without such
                // figures would pass the comparison unnoticed.
                figures += shown[i] != c[i];
            }
            EXPECT_GE(figures, 8);
        }
        // Britain and the United States write what the C locale writes, byte for byte.
        for (const char* locale : {"en_US", "en_GB"}) EXPECT_EQ(runIn(locale, run), c) << locale;
    }
}

TEST_F(LocaleReportTest, TheRecordListingIsTheCListingInTheLocalesMarksBesideItsDates) {
    const auto listing = [&](const char* locale) {
        inLocale(locale);
        // The listing is printed from a state of its own, filled by hand, so no form takes part.
        // In TrendData the first index is the column, with number, date and value as 0, 1 and 2,
        // and the second is the record, counted from 1.
        SharedState s;
        s.TrendData.dim(0, 2, 0, 1000);
        s.EarningsData.dim(0, 1, 0, 5);
        const double values[] = {1234.5, 0.75, 98765.43, 12};
        for (int r = 1; r <= 4; ++r) {
            s.TrendData(0, r) = Cell(static_cast<std::int16_t>(r));
            // The records are a week apart with the newest first: 24 November 2025 for record 1,
            // back to 3 November for record 4.
            s.TrendData(1, r) = Cell(Date{makeDate(2025, 12, 1).serial - 7 * r});
            s.TrendData(2, r) = Cell(values[r - 1]);
        }
        s.EarningsData(0, 1) = Cell(2024.0);
        s.EarningsData(1, 1) = Cell(1234.567);
        s.EarningsData(0, 2) = Cell(2023.0);
        s.EarningsData(1, 2) = Cell(0.5);
        s.RecordCount = 4;
        s.EarningsCount = 2;
        s.DatabaseTitle = "Growth Fund";
        s.LinesPerPage = 59;
        printDatabaseListing(s);
        std::vector<std::string> lines = zeltest::printedLines();
        // The dates (10 characters at column 20) follow the locale already.
        for (std::string& line : lines)
            if (line.size() >= 29 && line.compare(0, 4, "    ") == 0) line.replace(19, 10, std::string(10, ' '));
        return lines;
    };
    const std::vector<std::string> c = listing("C");
    ASSERT_GT(c.size(), 8u);
    EXPECT_NE(c[7].find("1,234.50"), std::string::npos) << c[7];
    for (const char* locale : {"de_DE", "fr_FR"}) {
        SCOPED_TRACE(locale);
        const std::vector<std::string> shown = listing(locale);
        const NumberMarks marks = platform::localeNumberMarks();
        ASSERT_EQ(shown.size(), c.size());
        for (std::size_t i = 0; i < c.size(); ++i) EXPECT_EQ(shown[i], inMarks(c[i], marks));
    }
    // The C text must be gone from the German line. The comparison above relies on inMarks, and
    // this check does not.
    EXPECT_EQ(listing("de_DE")[7].find("1,234.50"), std::string::npos);
}

// ---------------------------------------------------------------- files

TEST_F(LocaleFormTest, FilesAreTheSameBytesInEveryLocale) {
    // A database typed in each locale's marks, then its data file, the
    // settings file and the data file read back in another locale.
    const auto typedDatabase = [&](const char* locale) {
        // From here to the writing of the file the whole session runs in one locale, so a mark
        // that slipped from a box into the data would show up in the bytes.
        inLocale(locale);
        const NumberMarks marks = platform::localeNumberMarks();
        Dbase& entry = openDatabase();
        zeltest::type(*entry.InEarnTxt[1], QString::fromStdString(inMarks("0.75", marks)));
        zeltest::type(entry.InValue, QString::fromStdString(inMarks("13.5", marks)));
        entry.AddRecord.click();
        zeltest::type(entry.InValue, QString::fromStdString(inMarks("12.3456", marks)));
        entry.AddRecord.click();
        // The click comes back with the prompt for the record number open, so the number can be
        // typed and accepted in the lines after it. Record 2 is then in the entry form, and the
        // next AddRecord puts the corrected value in its place.
        entry.CorrRecord.click();
        auto& prompt = dynamic_cast<platform::TextBox&>(*app->load(forms::InRecNum).form().control("CurVal"));
        zeltest::type(prompt, "2");
        dynamic_cast<platform::CommandButton&>(*app->load(forms::InRecNum).form().control("Accept")).click();
        settle();
        // The value is set and not typed, since keys past the second decimal are dropped, as with
        // the "12.3456" above. This way a figure with four decimals reaches the file.
        entry.InValue.setText(inMarks("13.0625", marks));
        entry.AddRecord.click();
        // The title has a point before a digit on purpose. It is text, not a figure, and has to
        // keep its point in the file in Germany too.
        entry.DBName.setText("Fund 2.5");
        state().DatabaseTitle = "Fund 2.5";
        entry.Exitbut.click();
        settle();
        // The file is written while the locale is still in force and before the menu is left, so
        // both the typed data and the writer itself are put to the test.
        std::string file = writeTrendFile(state());
        state().DataChanged = 0;
        app->get<Trendmenu>(forms::Trendmenu).ExitMenu.click();
        settle();
        return file;
    };
    const std::string c = typedDatabase("C");
    // These three show that the C file is a fit measure for the others: the corrected value kept
    // its four decimals, the typed one was cut to two, and the earnings row of the opened file
    // came through unchanged.
    EXPECT_NE(c.find(",13.0625\r\n"), std::string::npos) << c;
    EXPECT_NE(c.find(",12.34\r\n"), std::string::npos) << c;
    EXPECT_NE(c.find("1996,1.25\r\n"), std::string::npos) << c;
    for (const char* locale : {"de_DE", "fr_FR", "en_GB", "en_US"}) EXPECT_EQ(typedDatabase(locale), c) << locale;

    // Written in one locale, read in another: the same database.
    inLocale("C");
    SharedState written;
    readTrendFile(c, written);
    inLocale("de_DE");
    SharedState read;
    readTrendFile(c, read);
    // Reading in Germany and writing again gives the same bytes, so neither way takes the points
    // of the file for group marks: 13.0625 does not become 130625.
    EXPECT_EQ(writeTrendFile(read), c);
    EXPECT_EQ(read.TrendData(2, 1), written.TrendData(2, 1));

    SharedState settings;
    settings.CurrencySymbol = "€";
    settings.PrinterFontChoice = 6;
    // As with the title above, "1.5" inside a name is text and must not be given the locale's
    // decimal mark.
    settings.UserName = "Anna 1.5";
    inLocale("C");
    const std::string line = personalSettingsLine(settings);
    for (const char* locale : {"de_DE", "fr_FR"}) {
        inLocale(locale);
        EXPECT_EQ(personalSettingsLine(settings), line) << locale;
    }
}

TEST(LocaleSheet, TheSheetTakesTheSpreadsheetsMarksOfADecimalCommaLocaleAndReadsBackRecordForRecord) {
    SharedState s;
    s.TrendData.dim(0, 2, 0, 1000);
    s.EarningsData.dim(0, 1, 0, 5);
    // The records are stored out of order on purpose, as the 8th, the 1st and the 3rd of December.
    // The sheet is expected to list them oldest first.
    s.TrendData(1, 1) = Cell(makeDate(2025, 12, 8));
    s.TrendData(2, 1) = Cell(1234.5);
    s.TrendData(1, 2) = Cell(makeDate(2025, 12, 1));
    s.TrendData(2, 2) = Cell(13.25);
    // A second record of that week, a whole number as a data file keeps it.
    s.TrendData(1, 3) = Cell(makeDate(2025, 12, 3));
    s.TrendData(2, 3) = Cell(std::int16_t{12});
    s.RecordCount = 3;
    const struct {
        const char* locale;
        const char* sheet;
    } cases[] = {
        {"C", "Date,Value\r\n2025-12-01,13.25\r\n2025-12-03,12\r\n2025-12-08,1234.5\r\n"},
        {"en_US", "Date,Value\r\n2025-12-01,13.25\r\n2025-12-03,12\r\n2025-12-08,1234.5\r\n"},
        // The figures in quotes, so that a spreadsheet that takes the comma for a separator too reads them whole.
        {"de_DE", "Date;Value\r\n2025-12-01;\"13,25\"\r\n2025-12-03;\"12\"\r\n2025-12-08;\"1234,5\"\r\n"},
        {"fr_FR", "Date;Value\r\n2025-12-01;\"13,25\"\r\n2025-12-03;\"12\"\r\n2025-12-08;\"1234,5\"\r\n"},
    };
    // Where the comma is the decimal mark the columns are parted by semicolons, since
    // "2025-12-01,13,25" could not be told from three columns.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        platform::setLocaleName(c.locale);
        const std::string sheet = writePriceHistory(s);
        EXPECT_EQ(sheet, c.sheet);
        // Read back in any locale: every record, not one a week.
        for (const char* reader : {"C", "de_DE"}) {
            // The reader's locale is set apart from the writer's, so a sheet with semicolons is
            // read under "C" and one with commas under "de_DE". The reader has to find the marks
            // from the sheet itself. The outer loop sets its own locale again before it writes the
            // next one.
            platform::setLocaleName(reader);
            const PriceHistory history = readPriceHistory(sheet);
            ASSERT_EQ(history.outcome, PriceHistory::Outcome::Read) << reader;
            EXPECT_TRUE(history.everyRecord);
            // Two of the dates, the 1st and the 3rd, fall in one week, so three entries show that
            // none was merged. They come back newest first, the reverse of the sheet: 1234.5, then
            // 12, then 13.25.
            ASSERT_EQ(history.weeks.size(), 3u);
            EXPECT_EQ(history.weeks[0].value, 1234.5);
            EXPECT_EQ(history.weeks[1].value, 12);
            EXPECT_EQ(history.weeks[2].value, 13.25);
            EXPECT_EQ(history.weeks[2].date, makeDate(2025, 12, 1));
        }
    }
    platform::setLocaleName("C");
}

}  // namespace
