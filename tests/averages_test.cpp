// The averages sheet: the calculation over the trend model (averages, market
// direction, highs and lows, earnings changes, the price/earnings block and
// its failures), the form that shows it (captions, check box, buttons, F1,
// the red risk figure) and the two printouts of the database (the record
// listing line for line, and the image of the sheet).
#include "trend/Ratios.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/Printer.h"
#include "platform/Services.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "shell/FormPrintout.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"
#include "support/Pdf.h"
#include "trend/Averatios.h"
#include "trend/Dbase.h"
#include "trend/TrendGraph.h"
#include "trend/TrendPrintouts.h"
#include "trend/Trendmenu.h"

using namespace zel;
using platform::MsgButtons;
using platform::MsgResult;

namespace {

struct EarningsRow {
    Cell year, earnings;
};

// A trend database in the shared state, as the menu and the file reader
// leave it: values newest first, one week apart, and the earnings rows.
void loadModel(SharedState& s, const std::vector<Cell>& values, const std::vector<EarningsRow>& earnings = {},
               float factor = 10, const std::string& title = "Growth Fund") {
    s.CurrencySymbol = "$";
    s.TrendData.dim(0, 2, 0, 1000);
    s.EarningsData.dim(0, 1, 0, 5);
    const Date newest = makeDate(1996, 3, 15);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        s.TrendData(0, row) = Cell(static_cast<std::int16_t>(row));
        s.TrendData(1, row) = Cell(Date{newest.serial - 7 * static_cast<int>(i)});
        s.TrendData(2, row) = values[i];
    }
    for (std::size_t j = 0; j < earnings.size(); ++j) {
        s.EarningsData(0, static_cast<int>(j) + 1) = earnings[j].year;
        s.EarningsData(1, static_cast<int>(j) + 1) = earnings[j].earnings;
    }
    s.RecordCount = static_cast<std::int16_t>(values.size());
    s.EarningsCount = static_cast<std::int16_t>(earnings.size());
    s.EarningsFactor = factor;
    s.DatabaseTitle = title;
}

std::vector<Cell> numbers(const std::vector<double>& values) {
    return {values.begin(), values.end()};
}

// The labels as the sheet leaves them: the last text written to each.
std::map<std::string, std::string> shown(const LabelTexts& texts) {
    std::map<std::string, std::string> result;
    for (const LabelText& t : texts) result[labelName(t.label)] = t.text;
    return result;
}

const std::vector<std::string> kAverageLabels = {"Label11", "Label12", "Label13", "Label14",
                                                 "Label15", "Label35", "Label29", "Label53"};

// ---------------------------------------------------------------- the calculation

TEST(CalculateRatios, ThreeRecordsFillTwoAveragesAndNeedEightPoints) {
    SharedState s;
    loadModel(s, numbers({10, 12, 8}));
    const RatiosSheet sheet = CalculateRatios(s);
    EXPECT_EQ(sheet.error, "");
    auto labels = shown(sheet.texts);
    EXPECT_EQ(labels["Label2"], "Growth Fund");
    EXPECT_EQ(labels["Label11"], "11.00 ");
    for (const char* label : {"Label12", "Label13", "Label14", "Label15", "Label35", "Label29"})
        EXPECT_EQ(labels[label], ".00 ") << label;
    EXPECT_EQ(labels["Label53"], "10.00 ");
    EXPECT_EQ(labels["Label16"], "Need 8 Points ");
    EXPECT_EQ(labels["Label52"], " 3 Weeks (All)");
    // The high/low example.
    EXPECT_EQ(labels["Label41"], "10.00  ");
    EXPECT_EQ(labels["Label19"], "12.00  ");
    EXPECT_EQ(labels["Label20"], "8.00  ");
    EXPECT_EQ(labels["Label27"], "50.00%");
    EXPECT_EQ(labels["Label37"], "-16.67%");
    EXPECT_EQ(labels["Label38"], "25.00%");
    EXPECT_EQ(sheet.riskInRed, false);
}

TEST(CalculateRatios, MarketDirection) {
    struct Case {
        std::vector<double> values;
        const char* direction;
    };
    const Case cases[] = {
        {{20, 20, 10, 10, 10, 10, 10, 10}, "Upswing "},
        {{5, 5, 10, 10, 10, 10, 10, 10, 3}, "Downswing "},
        {{10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, "Sideways "},
        // Eight newest values adding up to 0 count as too few points.
        {{1, 2, -1, -1, 1, -1, -1, 0, 7}, "Need 8 Points "},
        {{12, 11, 10, 9, 8, 7, 6}, "Need 8 Points "},
        // Flat prices whose binary sums drift in their last digits.
        {std::vector<double>(8, 13.26), "Sideways "},
        {std::vector<double>(20, 0.1), "Sideways "},
        // A cent either way is a direction.
        {{13.27, 13.27, 13.26, 13.26, 13.26, 13.26, 13.26, 13.26}, "Upswing "},
        {{13.25, 13.25, 13.26, 13.26, 13.26, 13.26, 13.26, 13.26}, "Downswing "},
        {{0.11, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, "Upswing "},
        {{0.09, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, "Downswing "},
        // Eight values adding up to 0 but for a binary rest are still too few points.
        {{0.1, 0.2, -0.3, 0, 0, 0, 0, 0, 5}, "Need 8 Points "},
    };
    for (const Case& c : cases) {
        SharedState s;
        loadModel(s, numbers(c.values));
        auto labels = shown(CalculateRatios(s).texts);
        EXPECT_EQ(labels["Label16"], c.direction) << c.values.size() << " values";
    }
}

TEST(CalculateRatios, EveryFlatPriceIsSideways) {
    // Every price from .01 to 100.00, flat over 8, 9 and 20 records (the
    // values as the file reader gives them: the double nearest the decimal).
    SharedState s;
    for (const std::size_t records : {8, 9, 20}) {
        std::vector<std::string> wrong;
        for (int cents = 1; cents <= 10000; ++cents) {
            loadModel(s, std::vector<Cell>(records, Cell(cents / 100.0)));
            if (CalculateRatios(s).figures.direction != "Sideways")
                wrong.push_back(formatNumber(cents / 100.0, "0.00"));
        }
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " flat prices over " << records << " records are not sideways, "
                                   << "the first " << wrong.front();
    }
}

TEST(CalculateRatios, EveryWindowOnceThereAreEnoughValues) {
    // 104 values: the newest k values average k + 1 ... so each window shows its own figure.
    std::vector<double> values;
    for (int i = 1; i <= 104; ++i) values.push_back(i);
    SharedState s;
    loadModel(s, numbers(values));
    auto labels = shown(CalculateRatios(s).texts);
    const std::vector<std::string> expected = {"1.50 ",  "2.50 ",  "3.50 ",  "4.50 ",
                                               "13.50 ", "26.50 ", "52.50 ", "52.50 "};
    for (std::size_t i = 0; i < kAverageLabels.size(); ++i) EXPECT_EQ(labels[kAverageLabels[i]], expected[i]);
    EXPECT_EQ(labels["Label16"], "Downswing ");
    EXPECT_EQ(labels["Label19"], "104.00  ");
    EXPECT_EQ(labels["Label20"], "1.00  ");
}

TEST(CalculateRatios, PriceEarningsAtTheUsersFactor) {
    struct Case {
        float factor;
        const char* risk;
        const char* outlook;
        const char* target;
        bool red;
        const char* riskCaption;
    };
    const Case cases[] = {
        {10, ".00%", " Could Remain at:", "20.00  ", false, " Risk at 10 times Earnings"},
        {12, "20.00%", " Could Rise to:", "24.00  ", false, " Risk at 12 times Earnings"},
        {8, "-20.00%", " Could Drop to:", "16.00  ", true, " Risk at 8 times Earnings"},
        {0, "-100.00%", " Could Drop to:", ".00  ", true, " Risk at 0 times Earnings"},
        {12.5, "25.00%", " Could Rise to:", "25.00  ", false, " Risk at 12.5 times Earnings"},
        {0.5, "-95.00%", " Could Drop to:", "1.00  ", true, " Risk at .5 times Earnings"},
    };
    for (const Case& c : cases) {
        SharedState s;
        loadModel(s, numbers({20, 18, 19}), {{Cell(std::int16_t{1995}), Cell(2.0)}}, c.factor);
        const RatiosSheet sheet = CalculateRatios(s);
        auto labels = shown(sheet.texts);
        EXPECT_EQ(labels["Label22"], "10.00  ") << c.factor;
        EXPECT_EQ(labels["Label17"], c.risk) << c.factor;
        EXPECT_EQ(labels["Label49"], c.outlook) << c.factor;
        EXPECT_EQ(labels["Label50"], c.target) << c.factor;
        EXPECT_EQ(labels["Label10"], c.riskCaption) << c.factor;
        EXPECT_EQ(sheet.riskInRed, c.red) << c.factor;
        EXPECT_EQ(labels["Label42"], " Annual Earnings 1995");
        EXPECT_EQ(labels["Label43"], "$2.00  ");
    }
}

TEST(CalculateRatios, APriceAtTheFactorTimesTheEarningsCouldRemain) {
    // The quotient of the price and the earnings misses the factor in its
    // last binary digit: the risk shows as .00%, so it is none.
    struct Case {
        double last, earnings;
        float factor;
        const char* target;
    };
    const Case cases[] = {
        {4.70, 0.47, 10, "4.70  "},
        {0.3, 0.1, 3, ".30  "},
        {69.3, 6.93, 10, "69.30  "},
        {20, 2, 10, "20.00  "},
    };
    for (const Case& c : cases) {
        SharedState s;
        loadModel(s, numbers({c.last, 4, 5}), {{Cell(std::int16_t{1995}), Cell(c.earnings)}}, c.factor);
        const RatiosSheet sheet = CalculateRatios(s);
        auto labels = shown(sheet.texts);
        EXPECT_EQ(labels["Label17"], ".00%") << c.last;
        EXPECT_EQ(sheet.riskInRed, false) << c.last;
        EXPECT_EQ(labels["Label49"], " Could Remain at:") << c.last;
        EXPECT_EQ(labels["Label50"], c.target) << c.last;
        EXPECT_EQ(sheet.figures.risk, 0) << c.last;
    }

    // Every earnings figure of a cent to 10.00 at ten times its price, and a
    // risk just beyond what rounds to .00% in either direction.
    SharedState s;
    std::vector<std::string> wrong;
    for (int cents = 1; cents <= 1000; ++cents) {
        loadModel(s, numbers({cents / 10.0, 1, 2}), {{Cell(std::int16_t{1995}), Cell(cents / 100.0)}}, 10);
        const RatiosSheet sheet = CalculateRatios(s);
        if (shown(sheet.texts)["Label49"] != " Could Remain at:" || sheet.riskInRed != false)
            wrong.push_back(formatNumber(cents / 100.0, "0.00"));
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " earnings figures do not remain, the first " << wrong.front();
    loadModel(s, numbers({100, 1, 2}), {{Cell(std::int16_t{1995}), Cell(10.0)}}, 9.999f);
    EXPECT_EQ(shown(CalculateRatios(s).texts)["Label49"], " Could Drop to:");
    loadModel(s, numbers({100, 1, 2}), {{Cell(std::int16_t{1995}), Cell(10.0)}}, 10.001f);
    EXPECT_EQ(shown(CalculateRatios(s).texts)["Label49"], " Could Rise to:");
}

TEST(CalculateRatios, EarningsChangesToFourDecimals) {
    SharedState s;
    loadModel(s, numbers({10, 11}),
              {{Cell(std::int16_t{1995}), Cell(1.25)},
               {Cell(std::int16_t{1994}), Cell(1.10)},
               {Cell(std::int16_t{1993}), Cell(1.10)},
               {Cell(std::int16_t{1992}), Cell(2.2)}});
    const RatiosSheet sheet = CalculateRatios(s);
    auto labels = shown(sheet.texts);
    EXPECT_EQ(labels["Label23"], " Change 1994 - 1995");
    EXPECT_EQ(labels["Label24"], "13.64%");
    EXPECT_EQ(sheet.figures.changes[1], Currency::fromTicks(1364));
    EXPECT_EQ(labels["Label44"], " Change 1993 - 1994");
    EXPECT_EQ(labels["Label31"], ".00%");
    EXPECT_EQ(labels["Label46"], " Change 1992 - 1993");
    EXPECT_EQ(labels["Label32"], "-50.00%");
    // No fifth year: its row stays empty.
    EXPECT_EQ(labels["Label47"], "");
    EXPECT_EQ(labels["Label33"], "");
}

TEST(CalculateRatios, ValuesBelowOneKeepTheirOwnHigh) {
    SharedState s;
    loadModel(s, numbers({0.5, 0.75, 0.25}));
    auto labels = shown(CalculateRatios(s).texts);
    EXPECT_EQ(labels["Label19"], ".75  ");
    EXPECT_EQ(labels["Label20"], ".25  ");
    EXPECT_EQ(labels["Label41"], ".50  ");
    EXPECT_EQ(labels["Label11"], ".63 ");
    EXPECT_EQ(labels["Label27"], "200.00%");
}

TEST(CalculateRatios, NoEarningsLeaveThePriceEarningsBlockBlank) {
    SharedState s;
    loadModel(s, numbers({10, 12, 8}));
    const RatiosSheet sheet = CalculateRatios(s);
    auto labels = shown(sheet.texts);
    EXPECT_EQ(labels["Label42"], " Annual Earnings ");
    EXPECT_EQ(labels["Label43"], "");
    for (const char* label :
         {"Label17", "Label49", "Label50", "Label10", "Label22", "Label23", "Label24", "Label47", "Label33"})
        EXPECT_EQ(labels[label], "") << label;
    EXPECT_EQ(sheet.riskInRed, false);
    EXPECT_FALSE(sheet.figures.hasPE);

    // A year with earnings of 0: the year shows, the figures do not.
    loadModel(s, numbers({10, 12, 8}), {{Cell(std::int16_t{1995}), Cell(0.0)}});
    labels = shown(CalculateRatios(s).texts);
    EXPECT_EQ(labels["Label42"], " Annual Earnings 1995");
    EXPECT_EQ(labels["Label43"], "$  ");
    EXPECT_EQ(labels["Label22"], "");
}

TEST(CalculateRatios, AFailureNamesTheValueWhileSumming) {
    struct Case {
        const char* what;
        std::vector<Cell> values;
        std::vector<EarningsRow> earnings;
        std::string error;
        float factor = 10;
    };
    const std::string m = "Check data values for this error: ";
    const Case cases[] = {
        {"a text value", {Cell(10.0), Cell("ten"), Cell(8.0)}, {}, m + "ten"},
        // Figures past the range of a number: the value that made the sum overflow is named.
        {"a sum that overflows", numbers({1e308, 1e308, 5}), {}, m + "1E+308"},
        {"a sum that overflows below", numbers({-1.7e308, 5, -1.7e308}), {}, m + "-1.7E+308"},
        {"a sum that overflows late", numbers({1e308, -1e308, 1e308, 1e308, 1e308}), {}, m + "1E+308"},
        {"a High far above the Low", numbers({1e300, 1e-10, 5}), {}, m},
        {"a price/earnings ratio past the range",
         numbers({1e300, 1, 2}),
         {{Cell(std::int16_t{1995}), Cell(1e-300)}},
         m},
        {"a target past the range", numbers({1e300, 1, 2}), {{Cell(std::int16_t{1995}), Cell(1e300)}}, m, 1e10f},
        {"a Low of 0", numbers({10, 0, 8}), {}, m},
        {"a High of 0", numbers({0, -2, -1}), {}, m},
        {"an earnings figure of 0",
         numbers({10, 12}),
         {{Cell(std::int16_t{1995}), Cell(1.0)}, {Cell(std::int16_t{1994}), Cell(0.0)}},
         m},
        {"a PE of 0", numbers({0, 5, -1}), {{Cell(std::int16_t{1995}), Cell(2.0)}}, m},
        {"an earnings text", numbers({10, 12}), {{Cell(std::int16_t{1995}), Cell("none")}}, m},
    };
    for (const Case& c : cases) {
        SharedState s;
        loadModel(s, c.values, c.earnings, c.factor);
        const RatiosSheet sheet = CalculateRatios(s);
        EXPECT_EQ(sheet.error, c.error) << c.what;
        // No infinite or 300-digit figure stands on the sheet.
        for (const LabelText& t : sheet.texts) {
            EXPECT_EQ(t.text.find("nf"), std::string::npos) << c.what << ": " << labelName(t.label) << " " << t.text;
            EXPECT_LT(t.text.size(), 40u) << c.what << ": " << labelName(t.label);
        }
        // Nothing of the sheet shown before is left: the figures not reached are blank.
        auto labels = shown(sheet.texts);
        EXPECT_EQ(labels["Label2"], "Growth Fund") << c.what;
        EXPECT_EQ(labels["Label11"], " ") << c.what;
        EXPECT_EQ(labels["Label23"], "") << c.what;
    }
}

TEST(CalculateRatios, AFailureAfterTheFiguresKeepsWhatWasWritten) {
    // A year that is a text fails once the averages are shown.
    SharedState s;
    loadModel(s, numbers({10, 12, 8}), {{Cell("nineteen"), Cell(2.0)}});
    RatiosSheet sheet = CalculateRatios(s);
    EXPECT_EQ(sheet.error, "Check data values for this error: ");
    auto labels = shown(sheet.texts);
    EXPECT_EQ(labels["Label11"], "11.00 ");
    EXPECT_EQ(labels["Label19"], "12.00  ");
    EXPECT_EQ(labels["Label42"], " Annual Earnings ");
    EXPECT_EQ(labels["Label22"], "  ");

    // More earnings rows than the table holds: a message, not a crash.
    loadModel(s, numbers({10, 12, 8}), {{Cell(std::int16_t{1995}), Cell(2.0)}});
    for (int row = 2; row <= 5; ++row) s.EarningsData(1, row) = Cell(1.0);
    s.EarningsCount = 7;
    sheet = CalculateRatios(s);
    EXPECT_EQ(sheet.error, "Check data values for this error: ");
}

TEST(CalculateRatios, OneRecordOrNoneClearsTheSheet) {
    for (const std::vector<double>& values : {std::vector<double>{}, std::vector<double>{42}}) {
        SharedState s;
        loadModel(s, numbers(values), {{Cell(std::int16_t{1995}), Cell(2.0)}, {Cell(std::int16_t{1994}), Cell(1.0)}},
                  10, "Second Fund");
        const RatiosSheet sheet = CalculateRatios(s);
        EXPECT_EQ(sheet.error, "");
        auto labels = shown(sheet.texts);
        EXPECT_EQ(labels["Label2"], "Second Fund");
        for (const std::string& label : kAverageLabels) EXPECT_EQ(labels[label], " ") << label;
        EXPECT_EQ(labels["Label16"], " ");
        EXPECT_EQ(labels["Label41"], "  ");
        EXPECT_EQ(labels["Label43"], "$   ");
        EXPECT_EQ(labels["Label42"], " Annual Earnings ");
        EXPECT_EQ(labels["Label23"], "");
        EXPECT_EQ(labels["Label10"], "");
        EXPECT_EQ(labels["Label52"], " " + std::to_string(values.size()) + " Weeks (All)");
        EXPECT_FALSE(sheet.riskInRed.has_value());
    }
}

TEST(CalculateRatios, AThousandEqualValues) {
    SharedState s;
    loadModel(s, std::vector<Cell>(1000, Cell(5.0)));
    auto labels = shown(CalculateRatios(s).texts);
    for (const std::string& label : kAverageLabels) EXPECT_EQ(labels[label], "5.00 ") << label;
    EXPECT_EQ(labels["Label16"], "Sideways ");
    EXPECT_EQ(labels["Label27"], ".00%");
    EXPECT_EQ(labels["Label37"], ".00%");
    EXPECT_EQ(labels["Label52"], " 1000 Weeks (All)");
}

TEST(ShowPeriodCaptions, WeeksOrDataValues) {
    SharedState s;
    loadModel(s, numbers({1, 2, 3}));
    s.RecordCount = 25;
    auto weeks = shown(ShowPeriodCaptions(s));
    EXPECT_EQ(weeks["WeekPoints"], "Change to Data Values");
    EXPECT_EQ(weeks["Label4"], " 2 Weeks");
    EXPECT_EQ(weeks["Label28"], " 104 Weeks");
    EXPECT_EQ(weeks["Label52"], " 25 Weeks (All)");
    s.WeeksMode = 1;
    auto values = shown(ShowPeriodCaptions(s));
    EXPECT_EQ(values["WeekPoints"], "Change to Weeks");
    EXPECT_EQ(values["Label8"], " 26 Data values");
    EXPECT_EQ(values["Label34"], " 52 Data values");
    EXPECT_EQ(values["Label52"], " 25 Values (All)");
}

// ---------------------------------------------------------------- the form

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
    std::vector<EarningsRow> earnings;
    for (int j = 0; j < 5; ++j) earnings.push_back({Cell(static_cast<std::int16_t>(1995 - j)), Cell(9.0 - j * j)});
    loadModel(state(), numbers(values), earnings, 8);
    Averatios& f = open();
    auto expected = shown(zel::CalculateRatios(state()).texts);
    for (const auto& [label, text] : shown(zel::ShowPeriodCaptions(state()))) expected[label] = text;
    for (int l = 0; l <= static_cast<int>(SheetLabel::WeekPoints); ++l)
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

// ---------------------------------------------------------------- the record listing

class DatabaseListing : public ::testing::Test, public zeltest::PrintToPdfs {
protected:
    DatabaseListing() {
        platform::setLocaleName("en_US");
        state.LinesPerPage = 59;
    }
    ~DatabaseListing() override { platform::setLocaleName("C"); }
    static std::vector<std::vector<std::string>> pages() { return platform::printer().lastTranscript(); }
    // The record line of row r as the test model holds it (values 100 + r, dates a week apart).
    static std::string recordLine(int r, const std::string& right = "") {
        const Date date{makeDate(1996, 3, 15).serial - 7 * (r - 1)};
        std::string line = std::string(9, ' ') + RightJustify(std::to_string(r), 3);
        line.resize(19, ' ');
        line += RightJustify(formatDate(date, "Short Date"), 10);
        line.resize(31, ' ');
        line += RightJustify(formatNumber(100.0 + r, "####,,###.00"), 12);
        return line + right;
    }
    void model(int records, const std::vector<EarningsRow>& earnings = {}) {
        std::vector<double> values;
        for (int r = 1; r <= records; ++r) values.push_back(100 + r);
        loadModel(state, numbers(values), earnings, 10, "Growth Fund");
    }
    SharedState state;
};

const std::vector<std::string> kFirstHead = {
    "",
    "                             Growth Fund",
    "",
    "",
    "         Week          Date            Data           Year      Earnings",
    "         _______________________________________________________________",
    "",
};
const std::vector<std::string> kNextHead = {
    "", "                                  Growth Fund", "",
    "", "         Week          Date            Data",   "         __________________________________",
    "",
};

TEST_F(DatabaseListing, SixtyRecordsMakeTwoPages) {
    model(60);
    printDatabaseListing(state);
    ASSERT_EQ(pages().size(), 2u);
    std::vector<std::string> first = kFirstHead;
    for (int r = 1; r <= 52; ++r) first.push_back(recordLine(r));
    first.push_back("");
    first.push_back(std::string(39, ' ') + "Page 1");
    EXPECT_EQ(pages()[0], first);
    std::vector<std::string> second = kNextHead;
    for (int r = 53; r <= 60; ++r) second.push_back(recordLine(r));
    EXPECT_EQ(pages()[1], second);
    EXPECT_EQ(recordLine(1), "           1        3/15/1996        101.00");
}

TEST_F(DatabaseListing, AFullFirstPageIsFollowedByAHeadAlone) {
    model(52);
    printDatabaseListing(state);
    ASSERT_EQ(pages().size(), 2u);
    EXPECT_EQ(pages()[0].back(), std::string(39, ' ') + "Page 1");
    EXPECT_EQ(pages()[1], kNextHead);
}

TEST_F(DatabaseListing, EarningsBesideTheFirstRecords) {
    model(3, {{Cell(std::int16_t{1995}), Cell(1.25)},
              {Cell(std::int16_t{1994}), Cell(1.1)},
              {Cell(std::int16_t{0}), Cell(0.95)},
              {Cell(std::int16_t{1992}), Cell(0.9)},
              {Cell(std::int16_t{1991}), Cell(1234.5)}});
    printDatabaseListing(state);
    ASSERT_EQ(pages().size(), 1u);
    std::vector<std::string> expected = kFirstHead;
    expected.push_back(recordLine(1, "           1995          1.25"));
    expected.push_back(recordLine(2, "           1994          1.10"));
    // A year of 0 leaves the right half blank; rows 4 and 5 have no record beside them.
    expected.push_back(recordLine(3));
    EXPECT_EQ(pages()[0], expected);

    model(
        6,
        {{Cell(), Cell(2.0)}, {Cell(std::int16_t{1994}), Cell(1.1)}, {}, {}, {Cell(std::int16_t{1991}), Cell(1234.5)}});
    printDatabaseListing(state);
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_EQ(pages()[0][7], recordLine(1));
    EXPECT_EQ(pages()[0][8], recordLine(2, "           1994          1.10"));
    EXPECT_EQ(pages()[0][11], recordLine(5, "           1991      1,234.50"));
    EXPECT_EQ(pages()[0][12], recordLine(6));
}

TEST_F(DatabaseListing, AShorterPageLength) {
    state.LinesPerPage = 10;
    model(7);
    printDatabaseListing(state);
    ASSERT_EQ(pages().size(), 3u);
    EXPECT_EQ(pages()[0].size(), 7u + 3u + 2u);
    EXPECT_EQ(pages()[1].back(), std::string(39, ' ') + "Page 2");
    EXPECT_EQ(pages()[2].back(), recordLine(7));
    // Without a page length the fallback page of 59 lines holds 52 records.
    state.LinesPerPage = 0;
    model(53);
    printDatabaseListing(state);
    ASSERT_EQ(pages().size(), 2u);
    EXPECT_EQ(pages()[1].back(), recordLine(53));
}

TEST_F(DatabaseListing, PrintDatabaseAsksFirst) {
    model(0);
    PrintDatabase(state);
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().text, "No Data to Print");
    EXPECT_EQ(messages.last().title, "Advisory");
    model(2);
    PrintDatabase(state);  // answered No
    EXPECT_EQ(messages.last().text, "Continue with Printout.");
    EXPECT_EQ(messages.last().title, "Printer");
    EXPECT_FALSE(std::filesystem::exists(folder.file("Printouts")));
    messages.answer(MsgResult::Yes);
    PrintDatabase(state);
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_EQ(pages()[0].size(), 9u);
    EXPECT_TRUE(std::filesystem::exists(platform::printer().lastDestination()));
    EXPECT_FALSE(platform::hourglassShown());
}

}  // namespace
