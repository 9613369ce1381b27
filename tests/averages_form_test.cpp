// The averages form driven in-process through real widgets: the sheet it
// shows, the captions and the check box, its buttons, F1, the red risk figure,
// a data error, and its printout, an image of the sheet coloured for paper.
#include "trend/Averatios.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Printer.h"
#include "platform/Services.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "shell/FormPrintout.h"
#include "support/Fixture.h"
#include "support/Pdf.h"
#include "support/TrendModel.h"
#include "trend/Dbase.h"
#include "trend/Ratios.h"
#include "trend/TrendGraph.h"
#include "trend/Trendmenu.h"

using namespace zel;
using platform::MsgButtons;
using platform::MsgResult;
using zeltest::EarningsRow;
using zeltest::loadModel;
using zeltest::numbers;
using zeltest::shown;

namespace {

class AveratiosTest : public ::testing::Test, public zeltest::ProgramFixture {
protected:
    Averatios& open() {
        app->show(forms::Averatios);
        Averatios& f = sheet();
        QApplication::setActiveWindow(platform::widgetOf(f.form()));
        QApplication::processEvents();
        return f;
    }
    Averatios& sheet() { return app->get<Averatios>(forms::Averatios); }
    SharedState& state() { return app->state; }
    // Copies the program's own help page into the program folder.
    void installHelp() {
        const char* resources = std::getenv("ZELVORA_RESOURCES");
        ASSERT_NE(resources, nullptr);
        std::filesystem::copy_file(std::filesystem::path(resources) / "Trends.html", folder.file("Trends.html"));
    }
    static QImage picture(Averatios& f) { return platform::widgetOf(f.form())->grab().toImage(); }
};

TEST_F(AveratiosTest, LoadShowsTheSheetOfTheDatabase) {
    loadModel(state(), numbers({20, 18, 19, 17, 16, 15, 14, 13, 12}), {{Cell(std::int16_t{1995}), Cell(2.0)}}, 8);
    Averatios& f = open();
    EXPECT_EQ(f.form().caption(), "Zelvora");
    EXPECT_EQ(f.Label2.caption(), "Growth Fund");
    EXPECT_EQ(f.Label11.caption(), "19.00 ");
    EXPECT_EQ(f.Label16.caption(), "Upswing ");
    EXPECT_EQ(f.Label52.caption(), " 9 Weeks (All)");
    EXPECT_EQ(f.Label4.caption(), " 2 Weeks");
    EXPECT_EQ(f.WeekPoints.caption(), "Change to Data Values");
    EXPECT_EQ(f.Label17.caption(), "-20.00%");
    EXPECT_EQ(f.Label17.foreColor(), (platform::Color{255, 0, 0}));
    // Red text inside a black border.
    const QImage risk = platform::widgetOf(f.Label17)->grab().toImage();
    EXPECT_EQ(risk.pixelColor(0, risk.height() / 2), QColor(0, 0, 0));
    bool red = false;
    for (int x = 0; x < risk.width() && !red; ++x)
        for (int y = 0; y < risk.height() && !red; ++y) red = risk.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red);
    if (const char* shots = std::getenv("ZELVORA_PICTURES"))
        picture(f).save(QString(shots) + "/averatios-red-risk.png");
    EXPECT_EQ(f.Label11.backColor(), platform::kWhite);
    EXPECT_EQ(f.Label4.backColor(), platform::kCyan);
    // At the factor 12 the risk is no longer red.
    state().EarningsFactor = 12;
    f.CalculateRatios();
    EXPECT_EQ(f.Label17.caption(), "20.00%");
    EXPECT_EQ(f.Label17.foreColor(), (platform::Color{0, 0, 0}));
    EXPECT_TRUE(messages.asked().empty());
}

// Each text of the calculation stands on the form's control of that name: a
// full sheet of 120 values and five earnings years, whose texts differ from
// label to label, so a text on a neighbour's label shows.
TEST_F(AveratiosTest, EveryTextLandsOnTheLabelItIsFor) {
    std::vector<double> values;
    for (int i = 0; i < 120; ++i) values.push_back(300 - i * (i % 3 + 1));
    const std::vector<EarningsRow> earnings = {{Cell(std::int16_t{1995}), Cell(9.0)},
                                               {Cell(std::int16_t{1994}), Cell(8.0)},
                                               {Cell(std::int16_t{1993}), Cell(5.0)},
                                               {Cell(std::int16_t{1992}), Cell(0.0)},
                                               {Cell(std::int16_t{1991}), Cell(-7.0)}};
    loadModel(state(), numbers(values), earnings, 8);
    Averatios& f = open();
    auto expected = shown(zel::CalculateRatios(state()).texts);
    for (const auto& [label, text] : shown(zel::ShowPeriodCaptions(state()))) expected[label] = text;
    for (int l = 0; l <= static_cast<int>(SheetLabel::PeriodSwitch); ++l)
        EXPECT_EQ(expected.count(labelName(static_cast<SheetLabel>(l))), 1u) << labelName(static_cast<SheetLabel>(l));
    for (const auto& [name, text] : expected) {
        if (name == "WeekPoints") {
            EXPECT_EQ(f.WeekPoints.caption(), text);
            continue;
        }
        const auto* label = dynamic_cast<const platform::Label*>(f.form().control(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->caption(), text) << name;
    }
}

TEST_F(AveratiosTest, AnotherDatabaseOfOneRecordShowsNoneOfTheFirstOnesFigures) {
    loadModel(state(), numbers({20, 18, 19}),
              {{Cell(std::int16_t{1995}), Cell(2.0)}, {Cell(std::int16_t{1994}), Cell(1.0)}});
    Averatios& f = open();
    ASSERT_EQ(f.Label41.caption(), "20.00  ");
    ASSERT_EQ(f.Label23.caption(), " Change 1994 - 1995");
    app->hide(forms::Averatios);

    loadModel(state(), numbers({7}), {}, 10, "Single");
    app->show(forms::Averatios);
    f.CalculateRatios();
    f.ShowPeriodCaptions();
    EXPECT_EQ(f.Label2.caption(), "Single");
    EXPECT_EQ(f.Label41.caption(), "  ");
    EXPECT_EQ(f.Label11.caption(), " ");
    EXPECT_EQ(f.Label22.caption(), "  ");
    EXPECT_EQ(f.Label23.caption(), "");
    EXPECT_EQ(f.Label24.caption(), "");
    EXPECT_EQ(f.Label42.caption(), " Annual Earnings ");
    EXPECT_EQ(f.Label52.caption(), " 1 Weeks (All)");
}

TEST_F(AveratiosTest, ADataErrorIsReportedAndTheFormStaysUsable) {
    loadModel(state(), {Cell(10.0), Cell(12.0), Cell("1O.5")});
    Averatios& f = open();
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().text, "Check data values for this error: 1O.5");
    EXPECT_EQ(messages.last().title, "Data Error");
    EXPECT_EQ(f.Label11.caption(), " ");
    state().TrendData(2, 3) = Cell(10.5);
    f.CalculateRatios();
    EXPECT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(f.Label53.caption(), "10.83 ");
}

TEST_F(AveratiosTest, AFigureTooWideForItsLabelShowsItIsCut) {
    // 1e300 and 1 are finite and their figures are right, but far wider than
    // the labels: Last, High and the averages keep their last digits behind an
    // ellipsis, never a run of leading digits that reads as another number;
    // the label's caption keeps the whole figure. The small figures show whole.
    loadModel(state(), numbers({1e300, 1}));
    Averatios& f = open();
    EXPECT_TRUE(messages.asked().empty());
    const std::string ellipsis = "\u2026";
    for (platform::Label* label : {&f.Label41, &f.Label19, &f.Label11}) {
        SCOPED_TRACE(label->name());
        ASSERT_GT(label->caption().size(), 300u);
        const std::string shown = platform::shownCaption(*label);
        ASSERT_GT(shown.size(), ellipsis.size());
        EXPECT_EQ(shown.substr(0, ellipsis.size()), ellipsis);
        EXPECT_NE(shown.find(".00"), std::string::npos) << shown;
    }
    EXPECT_EQ(platform::shownCaption(f.Label20), "1.00  ");
    EXPECT_EQ(f.Label20.caption(), "1.00  ");
    if (const char* shots = std::getenv("ZELVORA_PICTURES")) picture(f).save(QString(shots) + "/averatios-huge.png");
}

TEST_F(AveratiosTest, ADataErrorOnShowingTheSheetAgainStandsOverTheSheet) {
    // The sheet was loaded for one database; another, with a value that is
    // no number, is shown from the menu: the message belongs to the sheet,
    // which stays in front of the menu once it is answered.
    app->show(forms::Trendmenu);
    Trendmenu& menu = app->get<Trendmenu>(forms::Trendmenu);
    loadModel(state(), numbers({10, 12, 8}));
    menu.ShowRatios.click();
    Averatios& f = sheet();
    ASSERT_TRUE(messages.asked().empty());
    f.ExitBut.click();
    ASSERT_TRUE(menu.form().visible());
    QApplication::setActiveWindow(platform::widgetOf(menu.form()));
    QApplication::processEvents();

    loadModel(state(), {Cell(10.0), Cell("1O.5"), Cell(8.0)}, {}, 10, "Second Fund");
    menu.ShowRatios.click();
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().text, "Check data values for this error: 1O.5");
    EXPECT_EQ(messages.last().title, "Data Error");
    EXPECT_EQ(messages.last().owner, forms::Averatios);
    QApplication::processEvents();
    EXPECT_TRUE(f.form().visible());
    EXPECT_EQ(QApplication::activeWindow(), platform::widgetOf(f.form()));
    EXPECT_EQ(f.Label2.caption(), "Second Fund");

    // The sheet's other messages are its own too.
    loadModel(state(), {});
    f.Graphshow.click();
    f.Print1.click();
    ASSERT_EQ(messages.asked().size(), 3u);
    for (const platform::MessageRecord& m : messages.asked()) EXPECT_EQ(m.owner, forms::Averatios) << m.text;
}

TEST_F(AveratiosTest, TheCheckBoxSwitchesTheCaptions) {
    loadModel(state(), numbers({1, 2, 3}));
    Averatios& f = open();
    EXPECT_EQ(f.WeekPoints.value(), 0);
    f.WeekPoints.setFocus();
    QTest::keyClick(platform::widgetOf(f.WeekPoints), Qt::Key_Space);
    EXPECT_EQ(state().WeeksMode, 1);
    EXPECT_EQ(f.WeekPoints.caption(), "Change to Weeks");
    EXPECT_EQ(f.Label6.caption(), " 6 Data values");
    EXPECT_EQ(f.Label52.caption(), " 3 Values (All)");
    // Recomputing keeps the wording until the captions are shown again.
    f.CalculateRatios();
    EXPECT_EQ(f.Label52.caption(), " 3 Weeks (All)");
    f.ShowPeriodCaptions();
    EXPECT_EQ(f.Label52.caption(), " 3 Values (All)");
    QTest::keyClick(platform::widgetOf(f.WeekPoints), Qt::Key_Space);
    EXPECT_EQ(state().WeeksMode, 0);
    EXPECT_EQ(f.Label6.caption(), " 6 Weeks");
    // WeeksMode back to 0 while the sheet was hidden: the box follows it.
    f.WeekPoints.setValue(1);
    state().WeeksMode = 0;
    f.ShowPeriodCaptions();
    EXPECT_EQ(f.WeekPoints.value(), 0);
    EXPECT_EQ(f.Label6.caption(), " 6 Weeks");
}

TEST_F(AveratiosTest, ShowGraphNeedsRecords) {
    loadModel(state(), {});
    Averatios& f = open();
    f.Graphshow.click();
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().text,
              "No Data to work with. Go to Add and Edit Database and create a file or Open a File from Disk - "
              "Sample.ZLV");
    EXPECT_EQ(messages.last().title, "Advisory");
    EXPECT_EQ(state().GraphReturnTo, TrendChartOpener::None);
    EXPECT_TRUE(f.form().visible());

    // With records the chart opens in its place and comes back to it.
    loadModel(state(), numbers({1, 2}));
    f.Graphshow.click();
    EXPECT_EQ(state().GraphReturnTo, TrendChartOpener::Averatios);
    EXPECT_FALSE(f.form().visible());
    ASSERT_TRUE(app->isLoaded(forms::TrendGraph));
    EXPECT_TRUE(app->get<TrendGraph>(forms::TrendGraph).form().visible());
    EXPECT_EQ(messages.asked().size(), 1u);
}

TEST_F(AveratiosTest, BackFromItsChartTheSheetIsNotWorkedOutAgain) {
    // The chart changes nothing, so a data error is not reported a second time.
    loadModel(state(), {Cell(10.0), Cell(12.0), Cell("1O.5")});
    Averatios& f = open();
    ASSERT_EQ(messages.asked().size(), 1u);
    f.Graphshow.click();
    messages.clear();
    app->get<TrendGraph>(forms::TrendGraph).ExitBut.click();
    settle();
    EXPECT_TRUE(f.form().visible());
    EXPECT_TRUE(messages.asked().empty());
}

TEST_F(AveratiosTest, ButtonsLeadToTheMenuAndTheEntryForm) {
    app->show(forms::Trendmenu);
    loadModel(state(), numbers({1, 2}));
    Averatios& f = open();
    f.ShowSheet.click();
    EXPECT_TRUE(app->get<Dbase>(forms::Dbase).form().visible());
    EXPECT_FALSE(f.form().visible());
    app->show(forms::Averatios);
    f.WeekPoints.setValue(1);
    f.ExitBut.click();
    Trendmenu& menu = app->get<Trendmenu>(forms::Trendmenu);
    EXPECT_TRUE(menu.form().visible());
    // The menu names the database in memory again.
    EXPECT_TRUE(menu.InfoLabel.visible());
    EXPECT_EQ(menu.InfoLabel.caption(), " File in Memory = Growth Fund ");
    EXPECT_FALSE(f.form().visible());
    // Hidden, not unloaded: the box keeps its state.
    ASSERT_TRUE(app->isLoaded(forms::Averatios));
    EXPECT_EQ(f.WeekPoints.value(), 1);
}

TEST_F(AveratiosTest, F1OpensTheHelpAtTheAverages) {
    installHelp();
    loadModel(state(), numbers({1, 2}));
    Averatios& f = open();
    f.Print1.setFocus();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(platform::helpPageShown(), folder.file("Trends.html"));
    EXPECT_EQ(platform::helpSectionShown(), "averages");
    QTextBrowser* browser = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->findChild<QTextBrowser*>()) browser = window->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("The averages and ratios sheet"));
    EXPECT_TRUE(messages.asked().empty());
    browser->window()->close();
}

TEST_F(AveratiosTest, F1WithoutTheHelpPageGivesAMessage) {
    loadModel(state(), numbers({1, 2}));
    open();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().title, "Help");
    // A key that reaches the window itself goes through the preview too.
    QTest::keyClick(platform::widgetOf(sheet().form()), Qt::Key_F1);
    EXPECT_EQ(messages.asked().size(), 2u);
}

TEST_F(AveratiosTest, ThePrintoutIsAnImageAndTheSheetLooksAsBefore) {
    loadModel(state(), numbers({20, 18, 19, 17, 16, 15, 14, 13, 12}), {{Cell(std::int16_t{1995}), Cell(2.0)}}, 8);
    Averatios& f = open();
    const QImage before = picture(f);
    const int height = f.form().height();
    messages.answer(MsgResult::Yes);
    f.Print1.click();
    ASSERT_GE(messages.asked().size(), 1u);
    EXPECT_EQ(messages.asked()[0].text, "Continue with Printout.");
    EXPECT_EQ(messages.asked()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.asked()[0].title, "Printer");
    EXPECT_EQ(platform::printer().lastTranscript(), (std::vector<std::vector<std::string>>{{"[form: Zelvora]"}}));
    EXPECT_TRUE(std::filesystem::exists(platform::printer().lastDestination()));
    EXPECT_EQ(f.form().height(), height);
    EXPECT_EQ(f.Label11.backColor(), platform::kWhite);
    EXPECT_EQ(picture(f), before);
    EXPECT_FALSE(platform::hourglassShown());
}

TEST_F(AveratiosTest, OnPaperTheSheetIsWhiteWithCyanValuesAndBackBeforeThePrinterReports) {
    loadModel(state(), numbers({20, 18, 19, 17, 16, 15, 14, 13, 12}), {{Cell(std::int16_t{1995}), Cell(2.0)}}, 8);
    Averatios& f = open();
    const QImage before = picture(f);
    struct Seen {
        int height;
        platform::Color form, value;
    };
    std::vector<Seen> seen;
    platform::setMessageHandler([&](const platform::MessageRecord& m) {
        seen.push_back({f.form().height(), f.form().backColor(), f.Label50.backColor()});
        return messages.handle(m);
    });
    messages.answer(MsgResult::Yes);
    f.Print1.click();
    // The question, then the printer's report: both over the sheet as it is on the screen.
    ASSERT_EQ(messages.asked().size(), 2u);
    EXPECT_EQ(messages.asked()[1].title, "Printer");
    for (const Seen& s : seen) {
        EXPECT_EQ(s.height, 6360);
        EXPECT_EQ(s.form, platform::kGrey);
        EXPECT_EQ(s.value, platform::kWhite);
    }
    EXPECT_EQ(picture(f), before);

    // The page: the sheet white, not grey, and its values as cyan as their captions.
    const std::string png = folder.file("sheet.png");
    ASSERT_TRUE(zeltest::pdfPageToPng(platform::printer().lastDestination(), png, 100));
    const QImage page(QString::fromStdString(png));
    ASSERT_FALSE(page.isNull());
    auto cyan = [](const QColor& c) { return c.red() < 40 && c.green() > 215 && c.blue() > 215; };
    auto grey = [](const QColor& c) {
        return std::abs(c.red() - 192) < 6 && std::abs(c.green() - 192) < 6 && std::abs(c.blue() - 192) < 6;
    };
    // The cyan reaches from the captions at the left (210 twips) to the
    // values' right edge (9285) and from the title's top (90): that places
    // the sheet on the page.
    int left = page.width(), right = -1, top = page.height();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (cyan(page.pixelColor(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
            }
    ASSERT_GT(right, left);
    const double scale = (right - left) / double(9285 - 210);
    auto at = [&](int x, int y) {
        return page.pixelColor(static_cast<int>(left + (x - 210) * scale), static_cast<int>(top + (y - 90) * scale));
    };
    // A point in the left quarter of a value label (its figure is at the right) and its caption.
    struct Spot {
        const char* what;
        int x, y;
    };
    const Spot values[] = {
        {"the 2-week average", 2130 + 300, 800 + 187}, {"the market direction", 2130 + 300, 4800 + 187},
        {"the last value", 7740 + 250, 800 + 142},     {"the risk", 7740 + 250, 4860 + 142},
        {"the target", 7740 + 250, 5160 + 142},        {"a caption", 210 + 1500, 800 + 187},
    };
    for (const Spot& spot : values)
        EXPECT_TRUE(cyan(at(spot.x, spot.y))) << spot.what << ": " << at(spot.x, spot.y).name().toStdString();
    // Between the blocks the sheet itself shows: white paper, not the screen's grey.
    for (const Spot& spot : {Spot{"between the blocks", 4500, 2500}, Spot{"under the averages", 1200, 5400}}) {
        EXPECT_FALSE(grey(at(spot.x, spot.y))) << spot.what;
        EXPECT_EQ(at(spot.x, spot.y), QColor(255, 255, 255)) << spot.what;
    }
}

TEST_F(AveratiosTest, ThePaperLookIsUndoneOnAnErrorToo) {
    loadModel(state(), numbers({1, 2}));
    Averatios& f = open();
    const int height = f.form().height(), left = f.Label25.left(), top = f.Label25.top();
    try {
        const PaperForm paper(f.form(), {.screenShare = 0.9,
                                         .grows = &f.Label25,
                                         .foot = {&f.ExitBut},
                                         .background = platform::kWhite,
                                         .recoloured = {&f.Label11},
                                         .colour = platform::kCyan});
        ASSERT_NE(f.form().height(), height);
        ASSERT_EQ(f.form().backColor(), platform::kWhite);
        ASSERT_EQ(f.Label11.backColor(), platform::kCyan);
        ASSERT_GT(f.Label25.height(), 420);
        ASSERT_GT(f.ExitBut.top(), 6000);
        raise(ErrorKind::Overflow);
    } catch (const RuntimeError&) {
    }
    EXPECT_EQ(f.form().height(), height);
    EXPECT_EQ(f.form().backColor(), platform::kGrey);
    EXPECT_EQ(f.Label11.backColor(), platform::kWhite);
    EXPECT_EQ(f.Label25.left(), left);
    EXPECT_EQ(f.Label25.top(), top);
    EXPECT_EQ(f.Label25.height(), 420);
    EXPECT_EQ(f.ExitBut.top(), 6000);
}

TEST_F(AveratiosTest, NoPrintoutWithoutRecordsOrWithoutYes) {
    loadModel(state(), {});
    Averatios& f = open();
    f.Print1.click();
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().text, "No Data to Print");
    EXPECT_EQ(messages.last().title, "Advisory");
    loadModel(state(), numbers({1, 2}));
    messages.answer(MsgResult::No);
    f.Print1.click();
    EXPECT_EQ(messages.asked().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder.file("Printouts")));
}

TEST_F(AveratiosTest, ClearingTheLoadedSheet) {
    loadModel(state(), numbers({20, 18, 19}),
              {{Cell(std::int16_t{1995}), Cell(2.0)}, {Cell(std::int16_t{1994}), Cell(1.0)}});
    Averatios& f = open();
    app->modelChanged();
    EXPECT_EQ(f.Label41.caption(), "  ");
    EXPECT_EQ(f.Label24.caption(), "");
    EXPECT_EQ(f.Label43.caption(), "$   ");
    // Captions are the next calculation's.
    EXPECT_EQ(f.Label23.caption(), " Change 1994 - 1995");
    EXPECT_EQ(f.Label2.caption(), "Growth Fund");
    app->unload(forms::Averatios);
    settle();
    app->modelChanged();  // not loaded: nothing to clear
    EXPECT_FALSE(app->isLoaded(forms::Averatios));
}

}  // namespace
