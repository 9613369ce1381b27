// The printer: the transcript of lines and columns, page overflow and new
// pages, fonts and their heights, the PDF that stands in for a printer, form
// images, and failures that are reported without ending the program.
#include "platform/Printer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/Services.h"
#include "support/Pdf.h"

namespace {

using platform::FontSpec;
using platform::MessageRecord;
using platform::MsgButtons;
using platform::MsgResult;
using Pages = std::vector<std::vector<std::string>>;
using zeltest::havePdfToText;
using zeltest::pdfPageCount;
using zeltest::pdfText;

// LinesPerPage as the program computes it: the 16-bit integer (a half to the
// even neighbour) of 15840 / height - 7.
int linesPerPage(int height) {
    return static_cast<int>(std::nearbyint(15840.0 / height - 7));
}

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        platform::setMessageHandler([this](const MessageRecord& message) {
            messages.push_back(message);
            return MsgResult::OK;
        });
        printer.setPdfOnly(true);
        printer.setPdfFolder(pdfFolder());
    }
    void TearDown() override { platform::setMessageHandler(nullptr); }

    std::string pdfFolder() const { return folder.path().toStdString() + "/Printouts"; }
    QStringList pdfs() const {
        return QDir(QString::fromStdString(pdfFolder())).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    QTemporaryDir folder;
    platform::Printer printer;  // a printer of the test's own, so no state leaks between tests
    std::vector<MessageRecord> messages;
};

// ------------------------------------------------------------------ transcript

TEST_F(PrinterTest, LinesAndColumnsMakeTheTranscript) {
    printer.printLine();  // an empty line
    printer.tab(5);
    printer.printLine("Title");  // padded to column 5
    printer.tab(3);
    printer.print("ab");
    printer.tab(10);
    printer.printLine("cd");  // two columns on one line
    printer.print("abcdefghij");
    printer.tab(5);  // past column 5: next line
    printer.printLine("x");
    printer.print("exactly");
    printer.tab(8);  // 7 characters: column 8 is the next one
    printer.printLine("y");
    printer.print("one\r\ntwo\nthree");
    printer.printLine();
    printer.printLine("end\n");  // the break, then the end of the line
    printer.print("a");
    printer.print("b");  // print stays on the line
    printer.printLine("c");
    printer.tab(1);
    printer.printLine("z");
    printer.tab(0);  // columns below 1 are column 1
    printer.printLine("w");
    const std::string pound = "\xC2\xA3";  // two bytes, one column
    printer.print(pound + "5");
    printer.tab(4);
    printer.printLine("x");
    printer.print("kept  ");  // trailing blanks stay as printed
    printer.printLine();

    const Pages expected{{"", "    Title", "  ab     cd", "abcdefghij", "    x", "exactlyy", "one", "two", "three",
                          "end", "", "abc", "z", "w", pound + "5 x", "kept  "}};
    EXPECT_EQ(printer.currentTranscript(), expected);
    EXPECT_TRUE(printer.endDoc());
    EXPECT_EQ(printer.lastTranscript(), expected);
    EXPECT_TRUE(printer.currentTranscript().empty());
}

TEST_F(PrinterTest, ADocumentRunsFromTheFirstPrintToEndDoc) {
    EXPECT_EQ(printer.page(), 1);
    EXPECT_TRUE(printer.currentTranscript().empty());
    EXPECT_TRUE(printer.endDoc());  // nothing under way: nothing sent, nothing said
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(pdfs().isEmpty());

    printer.print("open");
    EXPECT_EQ(printer.currentTranscript(), (Pages{{}}));  // the line is still being built
    ASSERT_TRUE(printer.endDoc());                        // a partial line is printed at the end
    EXPECT_EQ(printer.lastTranscript(), (Pages{{"open"}}));

    printer.printLine("second");
    EXPECT_EQ(printer.currentTranscript(), (Pages{{"second"}}));
    EXPECT_EQ(printer.lastTranscript(), (Pages{{"open"}}));
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(printer.lastTranscript(), (Pages{{"second"}}));
    EXPECT_EQ(pdfs().size(), 2);
}

// ------------------------------------------------------------------ pages

TEST_F(PrinterTest, ALineThatWouldPassTheFootStartsANewPage) {
    const int perPage = printer.linesPerPhysicalPage();
    ASSERT_GT(perPage, 0);
    for (int i = 1; i <= perPage; ++i) printer.printLine("line " + std::to_string(i));
    EXPECT_EQ(printer.page(), 1);
    printer.printLine("overflow");
    EXPECT_EQ(printer.page(), 2);
    for (int i = 1; i < perPage; ++i) printer.printLine("more");
    EXPECT_EQ(printer.page(), 2);
    printer.printLine("third");
    EXPECT_EQ(printer.page(), 3);

    const Pages& pages = printer.currentTranscript();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(static_cast<int>(pages[0].size()), perPage);
    EXPECT_EQ(pages[0].back(), "line " + std::to_string(perPage));
    EXPECT_EQ(pages[1].front(), "overflow");
    EXPECT_EQ(static_cast<int>(pages[1].size()), perPage);
    EXPECT_EQ(pages[2], (std::vector<std::string>{"third"}));
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(pdfPageCount(printer.lastDestination()), 3);
}

TEST_F(PrinterTest, NewPageEndsThePartialLineAndCountsPages) {
    printer.print("head");
    printer.newPage();
    EXPECT_EQ(printer.page(), 2);
    printer.printLine("second sheet");
    printer.newPage();
    printer.newPage();  // an empty sheet in the middle stays
    printer.printLine("fourth sheet");
    EXPECT_EQ(printer.page(), 4);
    printer.newPage();  // directly before the end: no empty sheet
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(printer.lastTranscript(), (Pages{{"head"}, {"second sheet"}, {}, {"fourth sheet"}}));
    EXPECT_EQ(pdfPageCount(printer.lastDestination()), 4);
    EXPECT_EQ(printer.page(), 1);  // the next document starts on page 1
}

TEST_F(PrinterTest, PageBreakOfTheDatabaseListingFitsOnOneSheet) {
    // The listing puts LinesPerPage lines on a sheet, then a blank line and the
    // "Page" line before its new page: none of them may spill onto a sheet of their own.
    const int lpp = linesPerPage(printer.textHeight("abc"));
    printer.printLine();
    for (int line = 2; line < lpp; ++line) printer.printLine("record " + std::to_string(line));
    printer.print("last record");
    printer.printLine("\n");  // ends the record line and leaves an empty one
    printer.tab(40);
    printer.print("Page ");
    printer.printLine(std::to_string(printer.page()));
    printer.newPage();
    printer.printLine("next sheet");
    printer.newPage();
    ASSERT_TRUE(printer.endDoc());
    const Pages& pages = printer.lastTranscript();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(static_cast<int>(pages[0].size()), lpp + 2);
    EXPECT_EQ(pages[0].back(), std::string(39, ' ') + "Page 1");
    EXPECT_EQ(pages[1], (std::vector<std::string>{"next sheet"}));
}

// ------------------------------------------------------------------ fonts

TEST_F(PrinterTest, StandardFontAndFontChanges) {
    const FontSpec standard = printer.font();
    EXPECT_EQ(standard.name, "Liberation Mono");
    EXPECT_DOUBLE_EQ(standard.size, 10);
    EXPECT_FALSE(standard.bold);

    const int height = printer.textHeight("abc");
    printer.setFont({"Courier New", 10, false});
    EXPECT_EQ(printer.textHeight("abc"), height);  // Courier New is the same monospace font
    printer.setFont({"Courier New", 11, true});
    const int reportHeight = printer.textHeight("abc");
    EXPECT_GT(reportHeight, height);
    EXPECT_EQ(printer.textHeight("a\nb"), 2 * reportHeight);

    printer.printLine("in the report font");
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(printer.font().size, 11);  // the font stays for the next document
    EXPECT_TRUE(printer.font().bold);
    printer.resetFont();
    EXPECT_EQ(printer.font().name, standard.name);
    EXPECT_EQ(printer.textHeight("abc"), height);
}

// The standard font's line height is known without loading the font (start-up
// needs it before anything is printed); it must be the font's own.
TEST_F(PrinterTest, TheStandardLineHeightIsTheFontsOwn) {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPointSizeF(10);
    font.setKerning(false);
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(static_cast<int>(std::lround(1440 / 0.0254)));  // one device unit a twip
    device.setDotsPerMeterY(static_cast<int>(std::lround(1440 / 0.0254)));
    const int measured = static_cast<int>(std::lround(QFontMetricsF(font, &device).height()));
    ASSERT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(printer.textHeight("abc"), measured);
    EXPECT_EQ(linesPerPage(measured), 63);  // what the settings and the reports have relied on
}

struct FontCase {
    FontSpec font;
    int minLines, maxLines;  // the sane range of LinesPerPage
};

class PrinterFontTest : public PrinterTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(PrinterFontTest, LinesPerPageIsSaneAndNoOverflowComesBeforeIt) {
    printer.setFont(GetParam().font);
    const int height = printer.textHeight("abc");
    ASSERT_GT(height, 0);
    const int lpp = linesPerPage(height);
    EXPECT_GE(lpp, GetParam().minLines);
    EXPECT_LE(lpp, GetParam().maxLines);
    // room for LinesPerPage lines and the listing's blank and "Page" lines
    EXPECT_GE(printer.linesPerPhysicalPage(), lpp + 2);

    for (int i = 0; i < lpp + 2; ++i) printer.printLine("x");
    EXPECT_EQ(printer.page(), 1);
    EXPECT_EQ(printer.currentTranscript().size(), 1u);
    EXPECT_TRUE(printer.endDoc());
}

INSTANTIATE_TEST_SUITE_P(Fonts, PrinterFontTest,
                         ::testing::Values(FontCase{{"Liberation Mono", 10, false}, 60, 64},
                                           FontCase{{"Courier New", 11, true}, 52, 59},
                                           FontCase{{"Arial", 10, false}, 55, 66}),
                         [](const ::testing::TestParamInfo<FontCase>& info) {
                             std::string name;
                             for (char ch : info.param.font.name)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// The printer takes its faces from the same map as the screen: the serif
// names print in a serif face, the monospace ones in the monospace face.
TEST_F(PrinterTest, TheFontNamesPrintInTheirMappedFaces) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty()) GTEST_SKIP() << "pdffonts is missing";
    printer.setFont({"MS Serif", 10, false});
    printer.printLine("serif");
    printer.setFont({"Courier New", 11, true});
    printer.printLine("bold monospace");
    printer.setFont({"MS Sans Serif", 10, false});
    printer.printLine("sans");
    ASSERT_TRUE(printer.endDoc());
    QProcess process;
    process.start(QStringLiteral("pdffonts"), {QString::fromStdString(printer.lastDestination())});
    ASSERT_TRUE(process.waitForFinished(60000));
    // a head of two lines, then one font a line, its name first
    QStringList faces;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) faces << lines[i].section(' ', 0, 0, QString::SectionSkipEmpty);
    faces.sort();
    EXPECT_EQ(faces.join(' ').toStdString(), "LiberationMono-Bold LiberationSans LiberationSerif");
}

TEST_F(PrinterTest, TextHeightDoesNotDependOnTheDocument) {
    const int before = printer.textHeight("abc");
    printer.printLine("something");
    EXPECT_EQ(printer.textHeight("abc"), before);
    printer.endDoc();
    EXPECT_GT(platform::printer().textHeight("abc"), 0);
    EXPECT_EQ(&platform::printer(), &platform::printer());
}

// ------------------------------------------------------------------ the PDF

// A printout's name: its title, the date, the time to the minute, and a counter from the second one of a minute.
const char* const kStampPattern = " \\d{4}-\\d{2}-\\d{2} \\d{2}\\.\\d{2}( \\(\\d+\\))?\\.pdf$";

bool namedFor(const std::string& path, const QString& title) {
    return QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1String(kStampPattern))
        .match(QFileInfo(QString::fromStdString(path)).fileName())
        .hasMatch();
}

TEST(PdfFileName, TheTitleWithWhatAFileNameCannotHoldReplacedThenTheDateAndTime) {
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 20;
    when.tm_hour = 18;
    when.tm_min = 21;
    when.tm_sec = 42;
    const auto none = [](const std::string&) { return false; };
    const struct {
        std::string title, name;
    } cases[] = {
        {"Investment Growth Calculation", "Investment Growth Calculation 2026-12-20 18.21.pdf"},
        {"Investment Growth - 401K Plan", "Investment Growth - 401K Plan 2026-12-20 18.21.pdf"},
        {"  Larkmoor   Fund\t(A/B)  ", "Larkmoor Fund (A-B) 2026-12-20 18.21.pdf"},
        {"a\\b:c*d?e\"f<g>h|i\x01j\x7fk", "a-b-c-d-e-f-g-h-i-j-k 2026-12-20 18.21.pdf"},
        {"../.hidden", "hidden 2026-12-20 18.21.pdf"},  // no way out of the folder, no hidden file
        {"-- Fund...", "Fund 2026-12-20 18.21.pdf"},
        {"Caf\xc3\xa9 \xe2\x82\xac", "Caf\xc3\xa9 \xe2\x82\xac 2026-12-20 18.21.pdf"},
        {"", "Printout 2026-12-20 18.21.pdf"},
        {"///", "Printout 2026-12-20 18.21.pdf"},
        {std::string(150, 'x'), std::string(100, 'x') + " 2026-12-20 18.21.pdf"},
        // a long title is cut between characters, never inside one
        {std::string(99, 'x') + "\xc3\xa9\xc3\xa9", std::string(99, 'x') + "\xc3\xa9 2026-12-20 18.21.pdf"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::pdfFileName(c.title, when, none), c.name) << c.title;

    // The second and third printouts of a minute keep the first.
    std::vector<std::string> made;
    const auto taken = [&made](const std::string& name) {
        return std::find(made.begin(), made.end(), name) != made.end();
    };
    for (int i = 0; i < 3; ++i) made.push_back(platform::pdfFileName("Zelvora", when, taken));
    EXPECT_EQ(made, (std::vector<std::string>{"Zelvora 2026-12-20 18.21.pdf", "Zelvora 2026-12-20 18.21 (2).pdf",
                                              "Zelvora 2026-12-20 18.21 (3).pdf"}));
}

TEST_F(PrinterTest, APdfIsNamedAndTitledForWhatItHolds) {
    printer.setTitle("Investment Growth Calculation");
    printer.printLine("Investment Growth Calculation");
    ASSERT_TRUE(printer.endDoc());
    const std::string first = printer.lastDestination();
    EXPECT_TRUE(namedFor(first, QStringLiteral("Investment Growth Calculation"))) << first;
    if (const auto title = zeltest::pdfInfo(first, "Title")) {
        EXPECT_EQ(*title, "Investment Growth Calculation");
    }
    if (const auto creator = zeltest::pdfInfo(first, "Creator")) {
        EXPECT_EQ(*creator, "Zelvora 95");
    }

    // The same report again at once: a name of its own, the first kept.
    printer.setTitle("Investment Growth Calculation");
    printer.printLine("again");
    ASSERT_TRUE(printer.endDoc());
    EXPECT_NE(printer.lastDestination(), first);
    EXPECT_TRUE(namedFor(printer.lastDestination(), QStringLiteral("Investment Growth Calculation")));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(first)));
    EXPECT_EQ(pdfs().size(), 2);

    // The title lasts one document: the next without one is a plain printout,
    // and a form's image without one takes the form's caption.
    printer.printLine("untitled");
    ASSERT_TRUE(printer.endDoc());
    EXPECT_TRUE(namedFor(printer.lastDestination(), QStringLiteral("Printout"))) << printer.lastDestination();
    platform::Form form("Averatios");
    form.setCaption("Entry Form: A/B");
    form.move(60, 345, 4800, 3600);
    printer.printForm(form);
    ASSERT_TRUE(printer.endDoc());
    EXPECT_TRUE(namedFor(printer.lastDestination(), QStringLiteral("Entry Form- A-B"))) << printer.lastDestination();
    if (const auto title = zeltest::pdfInfo(printer.lastDestination(), "Title")) {
        EXPECT_EQ(*title, "Entry Form: A/B");
    }
}

TEST_F(PrinterTest, WithoutAPrinterTheDocumentIsSavedAsAPdf) {
    printer.printLine("Investment Growth Calculation");
    ASSERT_TRUE(printer.endDoc());

    const std::string path = printer.lastDestination();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Printer");
    EXPECT_EQ(messages[0].buttons, MsgButtons::OK);
    EXPECT_EQ(messages[0].text, "The printout was saved as\n" + path);

    const QFileInfo info(QString::fromStdString(path));
    EXPECT_EQ(info.absolutePath(), QFileInfo(QString::fromStdString(pdfFolder())).absoluteFilePath());
    EXPECT_TRUE(namedFor(path, QStringLiteral("Printout"))) << info.fileName().toStdString();
    QFile file(info.absoluteFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "%PDF");

    printer.printLine("again");
    ASSERT_TRUE(printer.endDoc());
    EXPECT_NE(printer.lastDestination(), path);  // every printout has a name of its own
    EXPECT_EQ(pdfs().size(), 2);
}

TEST_F(PrinterTest, ThePdfTextIsSearchable) {
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    printer.tab(25);
    printer.printLine("Investment Growth Calculation");
    printer.tab(2);
    printer.print("Time in Years");
    printer.tab(52);
    printer.printLine("25");
    printer.newPage();
    printer.setFont({"Courier New", 11, true});
    printer.printLine("Second sheet in bold");
    ASSERT_TRUE(printer.endDoc());

    const std::string text = pdfText(printer.lastDestination());
    EXPECT_NE(text.find("Investment Growth Calculation"), std::string::npos) << text;
    EXPECT_NE(text.find("Second sheet in bold"), std::string::npos) << text;
    // the columns survive: the value stands well to the right of its label
    const auto label = text.find("Time in Years");
    ASSERT_NE(label, std::string::npos);
    const auto lineEnd = text.find('\n', label);
    const auto value = text.find("25", label);
    EXPECT_LT(value, lineEnd);
    EXPECT_GT(value - label, 40u);
}

// A report laid out like the growth report. With ZELVORA_PRINTER_SAMPLE set to
// a folder, this and the form test keep their PDFs there to be looked at.
TEST_F(PrinterTest, ReportLikeDocument) {
    if (const char* keep = std::getenv("ZELVORA_PRINTER_SAMPLE")) printer.setPdfFolder(keep);
    printer.printLine();
    printer.setFont({"Courier New", 11, true});
    printer.printLine();
    printer.tab(25);
    printer.printLine("Investment Growth Calculation");
    printer.printLine();
    printer.printLine();
    const std::vector<std::pair<std::string, std::string>> inputs{
        {"Amount of Lump Sum Invested at Start", "    $10,000.00"},
        {"Annual Amount Invested each Year", "     $1,000.00"},
        {"Increase the annual Investment Rate by", "          0.00%"},
        {"Annual Interest/Growth Rate(%)", "         10.00%"},
        {"Time in Years", "            25"}};
    for (const auto& [label, value] : inputs) {
        printer.tab(2);
        printer.print(label);
        printer.tab(52);
        printer.printLine(value);
        printer.printLine();
    }
    printer.printLine();
    printer.tab(2);
    printer.printLine("Year        Annual Investment      Interest/Growth         Current Value");
    printer.tab(2);
    printer.printLine(std::string(72, '_'));
    printer.printLine();
    for (int year = 1; year <= 70; ++year) {
        printer.tab(2);
        printer.print((year < 10 ? "  " : " ") + std::to_string(year));
        printer.tab(17);
        printer.print("      1,000.00");
        printer.tab(39);
        printer.print("     1,100.00");
        printer.tab(61);
        printer.printLine("    12,100.00");
    }
    printer.tab(2);
    printer.printLine(std::string(72, '_'));
    printer.printLine();
    printer.tab(2);
    printer.print("Total:");
    printer.tab(17);
    printer.printLine("    $25,000.00");
    printer.newPage();
    ASSERT_TRUE(printer.endDoc());
    printer.resetFont();

    const Pages& pages = printer.lastTranscript();
    ASSERT_EQ(pages.size(), 2u);  // 90 lines in the report font run on to a second sheet
    EXPECT_EQ(pages[0][2], std::string(24, ' ') + "Investment Growth Calculation");
    EXPECT_EQ(pages[0][5 + 0 * 2], " Amount of Lump Sum Invested at Start" + std::string(14, ' ') + "    $10,000.00");
    EXPECT_EQ(pages[1].back(), " Total:" + std::string(9, ' ') + "    $25,000.00");
    if (havePdfToText()) {
        const std::string text = pdfText(printer.lastDestination());
        EXPECT_NE(text.find("Total:"), std::string::npos);
    }
}

// ------------------------------------------------------------------ forms

TEST_F(PrinterTest, AFormIsPrintedOnASheetOfItsOwnWithItsTextKept) {
    if (const char* keep = std::getenv("ZELVORA_PRINTER_SAMPLE")) printer.setPdfFolder(keep);
    platform::Form form("Averatios");
    form.setCaption("Zelvora");
    form.move(platform::kMainFormPlace);
    form.setBackColor(platform::kGrey);
    auto& label = form.addLabel("Label2");
    label.move(2160, 90, 4965, 375);
    label.setCaption("Weekly Share Prices");
    label.setAlignment(platform::Align::Center);
    label.setBackColor(platform::kCyan);
    auto& value = form.addLabel("Label11");
    value.move(240, 900, 2000, 285);
    value.setCaption("1,234.56");
    value.setBorder(true);
    value.setBackColor(platform::kWhite);
    auto& button = form.addCommandButton("Print1");
    button.move(2910, 5900, 1230, 325);
    button.setCaption("To &Printer");
    form.show();

    printer.printLine("before");
    printer.print("partial");
    printer.printForm(form);
    printer.printLine("after");
    EXPECT_EQ(printer.page(), 3);
    printer.newPage();
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(printer.lastTranscript(), (Pages{{"before", "partial"}, {"[form: Zelvora]"}, {"after"}}));
    EXPECT_EQ(pdfPageCount(printer.lastDestination()), 3);

    printer.printForm(form);  // a document of its own
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(printer.lastTranscript(), (Pages{{"[form: Zelvora]"}}));
    if (havePdfToText()) {
        const std::string text = pdfText(printer.lastDestination());
        EXPECT_NE(text.find("Weekly Share Prices"), std::string::npos) << text;
        EXPECT_NE(text.find("1,234.56"), std::string::npos) << text;
    }
    form.hide();
}

// ------------------------------------------------------------------ failures

TEST_F(PrinterTest, APrinterFailureIsReportedAndTheDocumentDiscarded) {
    printer.printLine("lost");
    printer.failNextDocument();
    printer.printLine("also lost");
    EXPECT_FALSE(printer.endDoc());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Printer");
    EXPECT_NE(messages[0].text.find("could not be made"), std::string::npos) << messages[0].text;
    EXPECT_TRUE(pdfs().isEmpty());
    EXPECT_TRUE(printer.lastDestination().empty());
    EXPECT_TRUE(printer.currentTranscript().empty());
    EXPECT_EQ(printer.page(), 1);

    printer.printLine("fresh");  // the failure was for one document only
    EXPECT_TRUE(printer.endDoc());
    EXPECT_EQ(printer.lastTranscript(), (Pages{{"fresh"}}));
    EXPECT_EQ(pdfs().size(), 1);
}

TEST_F(PrinterTest, AFolderThatCannotBeMadeIsReported) {
    const QString blocker = folder.filePath(QStringLiteral("plain-file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    printer.setPdfFolder(blocker.toStdString() + "/Printouts");  // a folder inside a file

    printer.printLine("nowhere to go");
    EXPECT_FALSE(printer.endDoc());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Printer");
    EXPECT_NE(messages[0].text.find("could not be made"), std::string::npos) << messages[0].text;
    EXPECT_TRUE(printer.lastDestination().empty());
}

}  // namespace
