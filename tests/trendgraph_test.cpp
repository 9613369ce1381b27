// The trend chart: its pages as a table (older and newer pages, the page of
// one record with the empty row), the form over the real menu and averages
// sheet (what the chart is given, button states and beeps, flat and in depth,
// the graph error, the printout, Exit to each opener), and the whole database
// flow with the sample file: the averages sheet, the chart and the listing
// reached through the forms' own buttons.
#include "trend/TrendGraph.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/Printer.h"
#include "platform/Services.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "support/ChartPrintout.h"
#include "support/DatabaseMenu.h"
#include "support/DialogScript.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"
#include "support/Pdf.h"
#include "support/TestLocale.h"
#include "trend/Averatios.h"
#include "trend/Dbase.h"
#include "trend/TrendChartPages.h"
#include "trend/TrendFile.h"
#include "trend/Trendmenu.h"
#include "values/Dates.h"

using namespace zel;
using platform::MsgButtons;
using platform::MsgResult;

namespace {

// ---------------------------------------------------------------- the pages

// From the first page of n records, a run of Back (B) and Forward (F) presses:
// the page after each press, or "none" where the press has nowhere to go (the
// page then stays).
struct PagingCase {
    int n;
    TrendPage first;
    std::string presses;
    std::vector<std::optional<TrendPage>> after;
};

TEST(TrendPages, BackAndForwardThroughTheRecords) {
    const std::optional<TrendPage> none;
    const PagingCase cases[] = {
        {60,
         {1, 26, 26},
         "BBBFFF",
         {TrendPage{27, 52, 26}, TrendPage{53, 60, 8}, none, TrendPage{27, 52, 26}, TrendPage{1, 26, 26}, none}},
        // The last page of one record takes the empty row after it.
        {27, {1, 26, 26}, "BBF", {TrendPage{27, 28, 2}, none, TrendPage{1, 26, 26}}},
        {53, {1, 26, 26}, "BB", {TrendPage{27, 52, 26}, TrendPage{53, 54, 2}}},
        {52, {1, 26, 26}, "BB", {TrendPage{27, 52, 26}, none}},
        {26, {1, 26, 26}, "BF", {none, none}},
        {25, {1, 25, 25}, "B", {none}},
        {2, {1, 2, 2}, "B", {none}},
        // One record: two points, only the first loaded.
        {1, {1, 1, 2}, "BF", {none, none}},
    };
    for (const PagingCase& c : cases) {
        TrendPage page = firstTrendPage(c.n);
        EXPECT_EQ(page, c.first) << c.n << " records";
        for (std::size_t i = 0; i < c.presses.size(); ++i) {
            const std::optional<TrendPage> next =
                c.presses[i] == 'B' ? olderTrendPage(page, c.n) : newerTrendPage(page);
            EXPECT_EQ(next, c.after[i]) << c.n << " records, press " << i + 1 << " " << c.presses[i];
            if (next) page = *next;
        }
    }
}

TEST(TrendPages, DateLabels) {
    const zeltest::TestLocale locale("en_US");
    EXPECT_EQ(trendDateLabel(Cell(makeDate(1996, 3, 5))), "5-3-96");
    EXPECT_EQ(trendDateLabel(Cell(makeDate(2004, 11, 28))), "28-11-04");
    EXPECT_EQ(trendDateLabel(Cell("3/15/1996")), "15-3-96");
    EXPECT_EQ(trendDateLabel(Cell()), "");
    EXPECT_EQ(trendDateLabel(Cell("no date")), "no date");
}

// ---------------------------------------------------------------- the form

// n weekly records, newest first, 1 March 1996 back; values 100 + row.
void loadRecords(SharedState& s, int n, const std::string& title = "Growth Fund") {
    dimensionTrendTables(s, kFileLastRow);
    const Date newest = makeDate(1996, 3, 1);
    for (int row = 1; row <= n; ++row) {
        s.TrendData(0, row) = Cell(static_cast<std::int16_t>(row));
        s.TrendData(1, row) = Cell(Date{newest.serial - 7 * (row - 1)});
        s.TrendData(2, row) = Cell(100.0 + row);
    }
    s.RecordCount = static_cast<std::int16_t>(n);
    s.DatabaseTitle = title;
}

class TrendGraphTest : public zeltest::DatabaseMenuTest {
protected:
    TrendGraph& chart() { return app->get<TrendGraph>(forms::TrendGraph); }

    // The chart of n records, opened from the menu.
    TrendGraph& openChart(int n) {
        loadRecords(state(), n);
        menu().ShowTGraph.click();
        TrendGraph& g = chart();
        QApplication::setActiveWindow(platform::widgetOf(g.form()));
        QApplication::processEvents();
        return g;
    }
    // Back, Forward, TwoD and ThreeD: "+" enabled, "-" disabled.
    std::string buttons() {
        TrendGraph& g = chart();
        std::string out;
        for (platform::CommandButton* b : {&g.Prev, &g.Forward, &g.Oned, &g.ThreeD}) out += b->enabled() ? '+' : '-';
        return out;
    }
    std::vector<std::string> labelsShown() { return chart().Graph1.shown().labels; }
    void savePicture(const std::string& name) {
        const QByteArray shots = qgetenv("ZELVORA_PICTURES");
        if (shots.isEmpty()) return;
        settle();
        platform::widgetOf(chart().form())->grab().save(QString(shots) + "/" + QString::fromStdString(name) + ".png");
    }
};

TEST_F(TrendGraphTest, TheFirstPageIsTheNewestOldestAtTheLeft) {
    TrendGraph& g = openChart(60);
    EXPECT_EQ(g.form().caption(), "Charts");
    EXPECT_FALSE(shown(forms::Trendmenu));
    EXPECT_EQ(state().GraphReturnTo, TrendChartOpener::Trendmenu);
    const platform::ChartModel& m = g.Graph1.shown();
    EXPECT_EQ(m.title, "Growth Fund");
    EXPECT_EQ(m.barWidth, 150);
    EXPECT_EQ(m.chartType, platform::kChartFlatBars);
    EXPECT_EQ(m.colourFlag, 0);
    EXPECT_EQ(m.axisTitle, "");
    ASSERT_EQ(m.points(), 26);
    // Row 26 (seven times 25 days before 1 March) at the left, row 1 at the right.
    EXPECT_EQ(m.labels.front(), "8-9-95");
    EXPECT_EQ(m.labels.back(), "1-3-96");
    EXPECT_EQ(m.values.front(), 126.0);
    EXPECT_EQ(m.values.back(), 101.0);
    EXPECT_FALSE(m.hasLegend());
    EXPECT_EQ(g.ChartShown, 1);
    EXPECT_EQ(buttons(), "+--+");
    EXPECT_TRUE(messages.asked().empty());
    savePicture("trendgraph-page1-flat");
}

TEST_F(TrendGraphTest, PagingThroughSixtyRecordsBeepsAtEachEnd) {
    TrendGraph& g = openChart(60);
    const int beeps = platform::beepCount();
    g.Prev.click();
    EXPECT_EQ(g.Graph1.shown().values.front(), 152.0);
    EXPECT_EQ(buttons(), "++-+");
    g.Prev.click();
    ASSERT_EQ(g.Graph1.shown().points(), 8);
    EXPECT_EQ(g.Graph1.shown().values, (std::vector<double>{160, 159, 158, 157, 156, 155, 154, 153}));
    EXPECT_EQ(platform::beepCount(), beeps);
    savePicture("trendgraph-page3-flat");
    // Nowhere older to go: Back disables itself, beeps and gives the focus to Forward.
    g.Prev.click();
    EXPECT_EQ(platform::beepCount(), beeps + 1);
    EXPECT_EQ(buttons(), "-+-+");
    EXPECT_TRUE(g.Forward.hasFocus());
    EXPECT_EQ(g.Graph1.shown().points(), 8);
    g.Forward.click();
    EXPECT_EQ(buttons(), "++-+");
    EXPECT_EQ(g.Graph1.shown().values.back(), 127.0);
    g.Forward.click();
    EXPECT_EQ(g.Graph1.shown().values.back(), 101.0);
    g.Forward.click();
    EXPECT_EQ(platform::beepCount(), beeps + 2);
    EXPECT_EQ(buttons(), "+--+");
    EXPECT_TRUE(g.Prev.hasFocus());
    EXPECT_EQ(g.PageFirst, 1);
}

TEST_F(TrendGraphTest, PagingKeepsTheKindOfChartShown) {
    TrendGraph& g = openChart(60);
    g.ThreeD.click();
    EXPECT_EQ(g.ChartShown, 2);
    EXPECT_EQ(buttons(), "+-+-");
    EXPECT_EQ(g.Graph1.shown().chartType, platform::kChartDepthBars);
    savePicture("trendgraph-page1-3d");
    g.Prev.click();
    EXPECT_EQ(g.Graph1.shown().chartType, platform::kChartDepthBars);
    EXPECT_EQ(g.Graph1.shown().values.back(), 127.0);
    g.Prev.click();
    savePicture("trendgraph-page3-3d");
    g.Oned.click();
    EXPECT_EQ(g.ChartShown, 1);
    EXPECT_EQ(buttons(), "++-+");
    EXPECT_EQ(g.Graph1.shown().chartType, platform::kChartFlatBars);
    EXPECT_EQ(g.Graph1.shown().points(), 8);
}

TEST_F(TrendGraphTest, TwentySevenRecordsEndOnTheEmptyRowAndTwentySixHaveNoBack) {
    TrendGraph& g = openChart(27);
    EXPECT_EQ(buttons(), "+--+");
    g.Prev.click();
    // The empty row after the last record at the left, record 27 at the right.
    EXPECT_EQ(labelsShown(), (std::vector<std::string>{"", "1-9-95"}));
    EXPECT_EQ(g.Graph1.shown().values, (std::vector<double>{0, 127}));
    EXPECT_EQ(g.PageLast, 28);
    savePicture("trendgraph-27-page2-flat");
    app->unload(forms::TrendGraph);
    settle();

    openChart(26);
    EXPECT_EQ(buttons(), "---+");
    EXPECT_EQ(chart().Graph1.shown().points(), 26);
}

TEST_F(TrendGraphTest, OneRecordIsATwoPointChartAndPrintingRedrawsIt) {
    TrendGraph& g = openChart(1);
    EXPECT_EQ(buttons(), "---+");
    EXPECT_EQ(labelsShown(), (std::vector<std::string>{"1-3-96", ""}));
    EXPECT_EQ(g.Graph1.shown().values, (std::vector<double>{101, 0}));
    const int draws = g.Graph1.drawCount();
    messages.answer(MsgResult::Yes);
    messages.answer(MsgResult::Yes);
    g.Ptr.click();
    EXPECT_EQ(g.Graph1.drawCount(), draws + 1);
    EXPECT_EQ(g.Graph1.shown().colourFlag, 1);
    EXPECT_EQ(g.Graph1.shown().points(), 2);
}

TEST_F(TrendGraphTest, ThePrintoutIsTheFormsImageInTheColoursAsked) {
    TrendGraph& g = openChart(60);
    g.ThreeD.click();
    const int height = g.form().height();
    messages.answer(MsgResult::Yes);
    messages.answer(MsgResult::No);
    g.Ptr.click();
    ASSERT_EQ(messages.asked().size(), 3u);
    EXPECT_EQ(messages.asked()[0].text, "Continue with Printout.");
    EXPECT_EQ(messages.asked()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.asked()[0].title, "Printer");
    EXPECT_EQ(messages.asked()[1].text, "Print in Color.");
    EXPECT_EQ(messages.asked()[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.asked()[2].title, "Printer");  // where the PDF went
    EXPECT_EQ(platform::printer().lastTranscript(), (std::vector<std::vector<std::string>>{{"[form: Charts]"}}));
    EXPECT_EQ(g.ColourPrint, 0);
    EXPECT_EQ(g.Graph1.shown().chartType, platform::kChartDepthBars);
    EXPECT_EQ(g.form().height(), height);
    EXPECT_FALSE(platform::hourglassShown());
    const std::string pdf = platform::printer().lastDestination();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    if (zeltest::havePdfToText()) {
        const std::string text = zeltest::pdfText(pdf);
        EXPECT_NE(text.find("Growth Fund"), std::string::npos) << text;
        EXPECT_NE(text.find("1-3-96"), std::string::npos) << text;
        EXPECT_NE(text.find("Three"), std::string::npos) << text;
        EXPECT_EQ(zeltest::pdfPageCount(pdf), 1);
    }
    zeltest::keepPdfPicture(pdf, "printout-trendgraph-grey", 60);

    // Colour, then a No to the first question: nothing printed, the colour choice stays.
    messages.answer(MsgResult::Yes);
    messages.answer(MsgResult::Yes);
    g.Ptr.click();
    EXPECT_EQ(g.ColourPrint, 1);
    const std::string coloured = platform::printer().lastDestination();
    messages.clear();
    messages.answer(MsgResult::No);
    g.Ptr.click();
    EXPECT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(platform::printer().lastDestination(), coloured);
    EXPECT_EQ(g.ColourPrint, 1);
    EXPECT_EQ(g.Graph1.shown().colourFlag, 1);
}

TEST_F(TrendGraphTest, OnPaperTheChartGrowsWithTheTallerForm) {
    if (!zeltest::havePdfToText()) GTEST_SKIP() << "no poppler tools to look at the printout";
    TrendGraph& g = openChart(60);

    zeltest::expectChartPrintout(g.Ptr, {MsgResult::Yes, MsgResult::No}, g.form(), g.Graph1, g.Label1, g.ThreeD,
                                 messages, folder.file("printout.png"));
}

TEST_F(TrendGraphTest, AValueThatIsNoNumberIsAGraphError) {
    loadRecords(state(), 30);
    state().TrendData(2, 3) = Cell("12,5O");
    menu().ShowTGraph.click();
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().text, std::string("Cannot complete graph, check data values for this error: ") + "12,5O");
    EXPECT_EQ(messages.last().title, "Graph Error");
    // The chart stays usable: the next page has no such value.
    messages.clear();
    chart().Prev.click();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(chart().Graph1.shown().points(), 4);
}

TEST_F(TrendGraphTest, OpenedWithoutRecordsItDrawsNothing) {
    // The openers refuse; shown all the same, the chart says so and draws nothing.
    loadRecords(state(), 0);
    menu().ShowTGraph.click();
    EXPECT_EQ(messages.last().title, "Advisory");
    EXPECT_FALSE(app->isLoaded(forms::TrendGraph));
    messages.clear();
    state().GraphReturnTo = TrendChartOpener::Trendmenu;
    app->show(forms::TrendGraph);
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().text, "No Data to work with.");
    EXPECT_EQ(messages.last().title, "Advisory");
    EXPECT_EQ(chart().ChartShown, 0);
    EXPECT_EQ(chart().Graph1.drawCount(), 0);
}

TEST_F(TrendGraphTest, ExitReturnsToTheOpener) {
    TrendGraph& g = openChart(30);
    g.ThreeD.click();
    g.ExitBut.click();
    settle();
    EXPECT_FALSE(app->isLoaded(forms::TrendGraph));
    EXPECT_TRUE(shown(forms::Trendmenu));
    EXPECT_EQ(state().GraphReturnTo, TrendChartOpener::None);

    // From the averages sheet, back to the sheet; the chart starts afresh, flat.
    menu().ShowRatios.click();
    Averatios& sheet = app->get<Averatios>(forms::Averatios);
    sheet.Graphshow.click();
    EXPECT_FALSE(sheet.form().visible());
    EXPECT_EQ(state().GraphReturnTo, TrendChartOpener::Averatios);
    EXPECT_EQ(chart().ChartShown, 1);
    EXPECT_EQ(chart().ColourPrint, 0);
    EXPECT_EQ(buttons(), "+--+");
    chart().ExitBut.click();
    settle();
    EXPECT_FALSE(app->isLoaded(forms::TrendGraph));
    EXPECT_TRUE(sheet.form().visible());
    EXPECT_EQ(state().GraphReturnTo, TrendChartOpener::None);
}

TEST_F(TrendGraphTest, LeavingTheMenuUnderAChartOfTheSheetTakesTheChartAway) {
    // The sheet opens over the menu, so the menu stays on the screen, and can
    // be left, while the sheet's chart is shown.
    loadRecords(state(), 30);
    menu().ShowRatios.click();
    app->get<Averatios>(forms::Averatios).Graphshow.click();
    ASSERT_TRUE(shown(forms::TrendGraph));
    ASSERT_TRUE(shown(forms::Trendmenu));
    menu().ExitMenu.click();
    settle();
    EXPECT_FALSE(app->isLoaded(forms::TrendGraph));
    EXPECT_FALSE(app->isLoaded(forms::Averatios));
    EXPECT_EQ(state().GraphReturnTo, TrendChartOpener::None);
    EXPECT_TRUE(shown(forms::mainmenu));
    EXPECT_TRUE(messages.asked().empty());
}

// ---------------------------------------------------------------- the whole flow with the sample

class SampleFlowTest : public TrendGraphTest {
protected:
    void openSample() {
        const char* resources = std::getenv("ZELVORA_RESOURCES");
        ASSERT_NE(resources, nullptr);
        std::filesystem::copy_file(std::filesystem::path(resources) / "Sample.zlv", folder.file("Sample.zlv"));
        dialog.answers.push_back(folder.file("Sample.zlv"));
        menu().LoadaFile.click();
        settle();
        ASSERT_TRUE(messages.asked().empty());
        ASSERT_EQ(state().RecordCount, 150);
    }
    Dbase& entry() { return app->get<Dbase>(forms::Dbase); }
    Averatios& sheet() { return app->get<Averatios>(forms::Averatios); }
    void saveSheet(const std::string& name) {
        const QByteArray shots = qgetenv("ZELVORA_PICTURES");
        if (shots.isEmpty()) return;
        QApplication::setActiveWindow(platform::widgetOf(sheet().form()));
        settle();
        platform::widgetOf(sheet().form())->grab().save(QString(shots) + "/" + QString::fromStdString(name) + ".png");
    }
    zeltest::DialogScript dialog;
};

TEST_F(SampleFlowTest, TheSampleThroughTheSheetTheChartAndTheListing) {
    openSample();
    ASSERT_TRUE(shown(forms::Dbase));

    // The entry form's Ratios: the sheet of the sample, the entry form gone.
    entry().ToRatios.click();
    settle();
    EXPECT_FALSE(app->isLoaded(forms::Dbase));
    ASSERT_TRUE(shown(forms::Averatios));
    Averatios& s = sheet();
    EXPECT_EQ(s.Label2.caption(), state().DatabaseTitle);
    EXPECT_EQ(s.Label52.caption(), " 150 Weeks (All)");
    EXPECT_NE(s.Label11.caption(), " ");
    EXPECT_NE(s.Label16.caption(), "Need 8 Points ");
    EXPECT_TRUE(messages.asked().empty());
    saveSheet("averatios-sample");
    const std::string average = s.Label11.caption();

    // Exit shows the menu with the database named on it.
    s.ExitBut.click();
    EXPECT_TRUE(shown(forms::Trendmenu));
    EXPECT_FALSE(s.form().visible());
    EXPECT_TRUE(menu().InfoLabel.visible());

    // The menu's View Averages shows the sheet over the menu, computed again.
    state().TrendData(2, 1) = Cell(1.0);
    state().TrendData(2, 2) = Cell(1.0);
    menu().ShowRatios.click();
    EXPECT_TRUE(s.form().visible());
    EXPECT_TRUE(shown(forms::Trendmenu));
    EXPECT_EQ(s.Label11.caption(), "1.00 ");
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_NE(s.Label11.caption(), average);

    // The sheet's chart and back, then the menu's chart and back.
    s.Graphshow.click();
    ASSERT_TRUE(shown(forms::TrendGraph));
    EXPECT_EQ(chart().Graph1.shown().title, state().DatabaseTitle);
    EXPECT_EQ(chart().Graph1.shown().points(), 26);
    chart().ExitBut.click();
    settle();
    EXPECT_TRUE(s.form().visible());
    s.ExitBut.click();
    menu().ShowTGraph.click();
    ASSERT_TRUE(shown(forms::TrendGraph));
    EXPECT_FALSE(shown(forms::Trendmenu));
    chart().ExitBut.click();
    settle();
    EXPECT_TRUE(shown(forms::Trendmenu));

    // The entry form's To Printer: the listing of 150 records on three pages.
    menu().OpenDbase.click();
    messages.answer(MsgResult::Yes);
    entry().Printit.click();
    ASSERT_GE(messages.asked().size(), 1u);
    EXPECT_EQ(messages.asked()[0].text, "Continue with Printout.");
    const auto& pages = platform::printer().lastTranscript();
    ASSERT_EQ(pages.size(), 3u);
    const std::string pdf = platform::printer().lastDestination();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    if (zeltest::havePdfToText()) {
        EXPECT_NE(zeltest::pdfText(pdf).find(state().DatabaseTitle), std::string::npos);
    }
    zeltest::keepPdfPicture(pdf, "printout-listing-sample", 60);

    // The sheet's To Printer, for the pictures.
    menu().ShowRatios.click();
    messages.clear();
    messages.answer(MsgResult::Yes);
    s.Print1.click();
    ASSERT_GE(messages.asked().size(), 1u);
    zeltest::keepPdfPicture(platform::printer().lastDestination(), "printout-averatios-sample", 60);
}

TEST_F(SampleFlowTest, EmptyingTheDatabaseClearsTheSheet) {
    openSample();
    entry().ToRatios.click();
    Averatios& s = sheet();
    ASSERT_NE(s.Label41.caption(), "  ");
    s.ShowSheet.click();

    // Delete All on the entry form.
    messages.answer(MsgResult::No);
    entry().NewFile.click();
    EXPECT_EQ(state().RecordCount, 0);
    EXPECT_EQ(s.Label41.caption(), "  ");
    EXPECT_EQ(s.Label11.caption(), " ");
    EXPECT_EQ(s.Label52.caption(), " 0 Weeks (All)");
    entry().Exitbut.click();

    // A failed open, after the sheet showed the sample again.
    dialog.answers.push_back(folder.file("Sample.zlv"));
    menu().LoadaFile.click();
    settle();
    entry().ToRatios.click();
    ASSERT_NE(s.Label41.caption(), "  ");
    s.ExitBut.click();
    folder.write("Broken.zlv", "not a database\r\n");
    dialog.answers.push_back(folder.file("Broken.zlv"));
    messages.clear();
    menu().LoadaFile.click();
    settle();
    ASSERT_GE(messages.asked().size(), 1u);
    EXPECT_EQ(messages.asked()[0].title, "Loading Error");
    EXPECT_EQ(s.Label41.caption(), "  ");
    EXPECT_EQ(s.Label19.caption(), "  ");

    // A good open while the sheet stands over the menu: the sheet shows none
    // of the database that was in memory before.
    if (shown(forms::Dbase)) entry().Exitbut.click();
    dialog.answers.push_back(folder.file("Sample.zlv"));
    menu().LoadaFile.click();
    settle();
    menu().ShowRatios.click();
    ASSERT_TRUE(s.form().visible());
    ASSERT_NE(s.Label41.caption(), "  ");
    folder.write("Other.zlv", "2,0,\"Other\",10\r\n1,#2025-01-10#,6\r\n2,#2025-01-03#,5\r\n");
    dialog.answers.push_back(folder.file("Other.zlv"));
    messages.clear();
    menu().LoadaFile.click();
    settle();
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(state().DatabaseTitle, "Other");
    EXPECT_EQ(s.Label41.caption(), "  ");
    EXPECT_EQ(s.Label11.caption(), " ");

    // The menu's Exit clears and unloads the sheet.
    if (shown(forms::Dbase)) entry().Exitbut.click();
    menu().ExitMenu.click();
    settle();
    EXPECT_FALSE(app->isLoaded(forms::Averatios));
    EXPECT_FALSE(app->isLoaded(forms::Trendmenu));
}

}  // namespace
