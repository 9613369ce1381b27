// The chart control: its model after each operation, the requests it
// refuses, the value axis, how the labels fit, the fills, and pictures of
// the charts that are hard to draw (all zeros, negatives only, one huge value,
// 50 bars, 23 long legend texts), flat and in depth, on the screen and on
// paper. With ZELVORA_PICTURES set to a folder the pictures are kept there.
#include "platform/Chart.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Forms.h"
#include "platform/detail/ChartPaint.h"
#include "platform/testing/Testing.h"

namespace {

using platform::Chart;
using platform::ChartModel;
using platform::detail::ChartMedium;

// ---------------------------------------------------------------- the value axis

struct ScaleCase {
    const char* name;
    std::vector<double> values;
    int maxSteps;
    double low, high, step;
};

TEST(ChartScale, TakesEveryValueInRoundSteps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<ScaleCase> cases = {
        {"all zeros", {0, 0, 0}, 5, 0, 1, 0.2},
        {"no values", {}, 2, 0, 1, 0.5},
        {"growth", {1200, 2640, 566377.32}, 5, 0, 600000, 200000},
        {"negatives only", {-3, -7, -0.5}, 4, -8, 0, 2},
        {"both signs, one step asked", {-1, 9}, 1, -10, 10, 10},
        {"one huge among small", {1, 2, 3e9}, 6, 0, 3e9, 5e8},
        {"small fractions", {0.12, 0.31}, 4, 0, 0.4, 0.1},
        {"not a number counts as nothing", {nan, inf, -inf, 4}, 4, 0, 4, 1},
        {"beyond any amount", {1e300}, 5, 0, 1e18, 2e17},
        // Closer to zero than the finest step the axis can write: zero on the chart.
        {"a denormal beside zero", {0, 4.9e-324}, 5, 0, 1, 0.2},
        {"the smallest normal, negative", {-2.2250738585072014e-308, 0}, 5, 0, 1, 0.2},
        {"below a millionth of a millionth", {4e-13, -9e-13}, 4, 0, 1, 0.5},
        {"tiny but written", {3e-12}, 5, 0, 3e-12, 1e-12},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::ChartScale s = platform::chartScale(c.values, c.maxSteps);
        EXPECT_DOUBLE_EQ(s.low, c.low);
        EXPECT_DOUBLE_EQ(s.high, c.high);
        EXPECT_DOUBLE_EQ(s.step, c.step);
        EXPECT_LE(std::lround((s.high - s.low) / s.step), std::max(c.maxSteps, 2));
    }
    EXPECT_EQ(platform::chartScale({0.12, 0.31}, 4).decimals, 1);
    EXPECT_EQ(platform::chartScale({0.012}, 4).decimals, 3);
    EXPECT_EQ(platform::chartScale({7}, 4).decimals, 0);
    EXPECT_EQ(platform::chartScale({3e-12}, 5).decimals, 12);
    EXPECT_EQ(platform::chartScale({0, 4.9e-324}, 5).decimals, 1);
}

// The axis starts at zero unless the values, all of one sign, lie within a
// sixth of the largest of each other: then it ends a round step beyond them,
// so that the movement of a fund's price shows.
TEST(ChartScale, LeavesOutZeroOnlyForValuesCloseTogether) {
    const std::vector<ScaleCase> cases = {
        {"the sample's prices", {13.26, 14.81, 13.9, 14.2}, 8, 13, 15, 0.5},
        {"a growth table keeps its zero", {1000, 1075, 1155.63, 1242.3, 2000}, 5, 0, 2000, 500},
        {"a spread of exactly a sixth keeps zero", {50, 60}, 5, 0, 60, 20},
        {"just under a sixth", {51, 60}, 5, 50, 60, 2},
        {"the smallest on a step stays above the foot", {13, 14}, 4, 12.5, 14, 0.5},
        {"order does not matter", {14.81, 13.26}, 8, 13, 15, 0.5},
        {"negatives close together end below zero", {-14.81, -13.26}, 8, -15, -13, 0.5},
        {"negatives far apart end at zero", {-3, -7, -6}, 4, -8, 0, 2},
        {"both signs always take zero", {-0.1, 14.81, 13.26}, 8, -5, 15, 5},
        {"equal values keep zero", {12.5, 12.5, 12.5}, 5, 0, 15, 5},
        {"a zero among them keeps it", {0, 13.26, 14.81}, 8, 0, 16, 2},
        {"one step asked", {100, 101}, 1, 99, 101, 1},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::ChartScale s = platform::chartScale(c.values, c.maxSteps);
        EXPECT_DOUBLE_EQ(s.low, c.low);
        EXPECT_DOUBLE_EQ(s.high, c.high);
        EXPECT_DOUBLE_EQ(s.step, c.step);
        EXPECT_LE(std::lround((s.high - s.low) / s.step), std::max(c.maxSteps, 2));
    }
    // The lowest step is labelled like every other.
    const platform::ChartScale sample = platform::chartScale({13.26, 14.81}, 8);
    EXPECT_EQ(platform::chartStepLabel(sample.low, sample.decimals), "13.0");
}

TEST(ChartScale, StepLabelsGroupThousands) {
    const std::vector<std::tuple<double, int, std::string>> cases = {
        {0, 0, "0"},       {600000, 0, "600,000"}, {-1234567, 0, "-1,234,567"},
        {0.25, 2, "0.25"}, {-0.5, 1, "-0.5"},      {-0.0001, 0, "0"},
        {999, 0, "999"},   {1000, 0, "1,000"},     {1e18, 0, "1,000,000,000,000,000,000"},
    };
    for (const auto& [value, decimals, text] : cases)
        EXPECT_EQ(platform::chartStepLabel(value, decimals), text) << value;
}

TEST(ChartLabels, ThinOrTurnWhenTheyDoNotFit) {
    // slot, widest label, line height -> every, upright
    const std::vector<std::tuple<double, double, double, int, bool>> cases = {
        {40, 12, 13, 1, false},    // 15 years: all, along the axis
        {11, 12, 13, 2, false},    // 50 years: every second
        {5, 12, 13, 4, false},     // 100 years: every fourth
        {21, 45, 13, 1, true},     // 26 dates: upright, all
        {8, 45, 13, 2, true},      // 60 dates: upright, every second
        {0, 12, 13, 15600, true},  // no room at all: still no division by zero
        {20, 0, 13, 1, false},     // no labels
    };
    for (const auto& [slot, widest, line, every, upright] : cases) {
        const platform::ChartLabelPlan plan = platform::chartLabelPlan(slot, widest, line);
        EXPECT_EQ(plan.every, every) << slot << " " << widest;
        EXPECT_EQ(plan.upright, upright) << slot << " " << widest;
    }
}

TEST(ChartFills, TwentyFourBarsInARowAreToldApart) {
    for (bool grey : {false, true}) {
        std::vector<platform::detail::ChartFill> fills;
        for (int i = 0; i < 24; ++i) {
            const platform::detail::ChartFill fill = platform::detail::chartFill(i, grey);
            for (const auto& other : fills) EXPECT_FALSE(fill == other) << "bar " << i << (grey ? " grey" : "");
            fills.push_back(fill);
            if (grey) {
                EXPECT_EQ(fill.colour.red(), fill.colour.blue()) << i;
            }
        }
    }
}

// ---------------------------------------------------------------- the control

class ChartControlTest : public ::testing::Test {
protected:
    ChartControlTest() : form("ChartTest"), chart(form.addChart("Graph1")) {
        form.move(platform::kMainFormPlace);
        chart.move(0, 0, 9470, 5895);
    }
    platform::Form form;
    Chart& chart;
};

TEST_F(ChartControlTest, OperationsBuildTheModel) {
    EXPECT_EQ(chart.pointCount(), 1);
    EXPECT_EQ(chart.currentPoint(), 1);
    chart.setCurrentPoint(1);
    chart.setPointCount(3);
    EXPECT_EQ(chart.model().labels, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(chart.model().values, (std::vector<double>{0, 0, 0}));
    chart.setTitle("Investment value at end of each Year");
    chart.setAxisTitle("Value $");
    chart.setDataSet(1);
    chart.setAutoAdvance(1);
    chart.setColourFlag(1);
    EXPECT_EQ(chart.model().colourFlag, 1);

    // Each label moves on, and after the last point back to the first.
    chart.setLabel("1");
    EXPECT_EQ(chart.currentPoint(), 2);
    chart.setLabel("2");
    chart.setLabel("");
    EXPECT_EQ(chart.currentPoint(), 1);
    chart.setLegend("Row  1");
    EXPECT_EQ(chart.model().labels, (std::vector<std::string>{"1", "2", ""}));
    EXPECT_EQ(chart.model().legends, (std::vector<std::string>{"Row  1", "", ""}));
    EXPECT_TRUE(chart.model().hasLegend());

    // Fewer points keep the first ones; the current point stays inside.
    chart.setCurrentPoint(3);
    chart.setPointCount(2);
    EXPECT_EQ(chart.currentPoint(), 2);
    EXPECT_EQ(chart.model().labels, (std::vector<std::string>{"1", "2"}));
    chart.setPointCount(2);  // the same count again changes nothing
    EXPECT_EQ(chart.model().labels, (std::vector<std::string>{"1", "2"}));

    chart.setCurrentPoint(1);
    chart.setValue(1200.5);
    chart.setValue(-3);
    chart.setValue(7);  // wraps to point 1
    EXPECT_EQ(chart.model().values, (std::vector<double>{7, -3}));
    EXPECT_EQ(chart.currentPoint(), 2);

    // Without automatic advance the point stays.
    chart.setAutoAdvance(0);
    chart.setValue(8);
    chart.setValue(9);
    EXPECT_EQ(chart.currentPoint(), 2);
    EXPECT_EQ(chart.model().values, (std::vector<double>{7, 9}));

    chart.setChartType(platform::kChartDepthBars);
    chart.setBarWidth(150);
    chart.setColourFlag(0);
    const ChartModel& m = chart.model();
    EXPECT_EQ(m.chartType, 4);
    EXPECT_EQ(m.barWidth, 150);
    EXPECT_EQ(m.colourFlag, 0);
    EXPECT_EQ(m.title, "Investment value at end of each Year");
    EXPECT_EQ(m.axisTitle, "Value $");
}

TEST_F(ChartControlTest, TheScreenShowsWhatWasDrawnLast) {
    EXPECT_EQ(chart.shown().points(), 0);
    chart.setPointCount(2);
    chart.setAutoAdvance(1);
    chart.setValue(5);
    chart.setValue(6);
    EXPECT_EQ(chart.drawCount(), 0);
    chart.draw(platform::kChartDraw);
    EXPECT_EQ(chart.shown(), chart.model());
    EXPECT_EQ(chart.drawCount(), 1);

    // Loading goes on behind the chart on the screen until the next draw.
    chart.setChartType(platform::kChartDepthBars);
    chart.setValue(60);
    EXPECT_EQ(chart.shown().chartType, 3);
    EXPECT_EQ(chart.shown().values, (std::vector<double>{5, 6}));
    chart.draw(platform::kChartRedraw);
    EXPECT_EQ(chart.shown().chartType, 4);
    EXPECT_EQ(chart.shown().values, (std::vector<double>{60, 6}));
    EXPECT_EQ(chart.drawCount(), 2);
}

TEST_F(ChartControlTest, RequestsItCannotCarryOutAreRefused) {
    chart.setPointCount(3);
    EXPECT_THROW(chart.setCurrentPoint(0), std::invalid_argument);
    EXPECT_THROW(chart.setCurrentPoint(4), std::invalid_argument);
    EXPECT_THROW(chart.setPointCount(0), std::invalid_argument);
    EXPECT_THROW(chart.setDataSet(2), std::invalid_argument);
    EXPECT_THROW(chart.setChartType(1), std::invalid_argument);
    EXPECT_THROW(chart.draw(1), std::invalid_argument);
    EXPECT_THROW(chart.setBarWidth(0), std::invalid_argument);
    EXPECT_EQ(chart.pointCount(), 3);
    EXPECT_EQ(chart.drawCount(), 0);
}

TEST_F(ChartControlTest, TheChartTakesNoFocusAndIsWhite) {
    form.show();
    chart.setFocus();
    EXPECT_FALSE(chart.hasFocus());
    EXPECT_EQ(chart.backColor(), platform::kWhite);
    form.hide();
}

// ---------------------------------------------------------------- pictures

// The chart control's size on the screen.
constexpr int kWidth = 631, kHeight = 393;

QImage paint(const ChartModel& model, ChartMedium medium) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    platform::detail::paintChart(painter, QRectF(0, 0, kWidth, kHeight), model, medium);
    painter.end();
    return image;
}

void keep(const QImage& image, const std::string& name) {
    const QByteArray folder = qgetenv("ZELVORA_PICTURES");
    if (folder.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    image.save(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(name) + ".png");
}

bool coloured(QRgb pixel) {
    return !(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
}

// The rows of the picture where the colour of bar 0 shows.
std::pair<int, int> barRows(const QImage& image, const QColor& colour) {
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour.rgb()) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

ChartModel yearChart(std::vector<double> values) {
    ChartModel m;
    m.title = "Investment value at end of each Year";
    for (std::size_t i = 0; i < values.size(); ++i) m.labels.push_back(std::to_string(i + 1));
    m.legends.assign(values.size(), "");
    m.values = std::move(values);
    return m;
}

ChartModel legendChart(int entries, const std::string& stem) {
    ChartModel m;
    m.title = "Annual compound growth comparisons";
    m.axisTitle = "Gain %";
    for (int i = 1; i <= entries; ++i) {
        m.labels.push_back("");
        m.legends.push_back(stem + std::to_string(i));
        m.values.push_back((i % 7) * 3.5 - 4);
    }
    return m;
}

struct PictureCase {
    std::string name;
    ChartModel model;
};

std::vector<PictureCase> hardCharts() {
    std::vector<double> fifty;
    for (int i = 1; i <= 50; ++i) fifty.push_back(1000.0 * i * i);
    ChartModel dates = yearChart(std::vector<double>(26, 12.5));
    for (int i = 0; i < 26; ++i) dates.labels[static_cast<std::size_t>(i)] = std::to_string(i + 1) + "-10-95";
    ChartModel gaps = yearChart({1200, 0, 2640});
    gaps.labels = {"1", "", "3"};
    return {
        {"zeros", yearChart({0, 0, 0, 0})},
        {"negatives", yearChart({-1200, -300.5, -4000, -20})},
        {"huge", yearChart({10, 20, 9.2e14, 30, 40})},
        {"fifty", yearChart(fifty)},
        {"dates", dates},
        {"unlabelled", gaps},
        {"legend23", legendChart(23, "A long entry name that does not fit beside the bars, number ")},
        {"legend2", legendChart(2, "Row  ")},
    };
}

TEST(ChartPictures, HardChartsPaintInEveryLook) {
    for (const PictureCase& c : hardCharts()) {
        for (int type : {platform::kChartFlatBars, platform::kChartDepthBars}) {
            ChartModel m = c.model;
            m.chartType = type;
            const std::string stem = c.name + (type == platform::kChartDepthBars ? "-3d" : "-2d");
            const QImage screen = paint(m, ChartMedium::Screen);
            m.colourFlag = 0;
            const QImage grey = paint(m, ChartMedium::Paper);
            m.colourFlag = 1;
            const QImage colour = paint(m, ChartMedium::Paper);
            keep(screen, stem + "-screen");
            keep(grey, stem + "-grey");
            SCOPED_TRACE(stem);
            // The chart fills its area, in colour on the screen and on colour paper, in greys otherwise.
            EXPECT_NE(screen.pixel(0, 0), QColor(Qt::red).rgb());
            EXPECT_NE(screen.pixel(kWidth - 1, kHeight - 1), QColor(Qt::red).rgb());
            bool anyColour = false, greyColour = false;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    anyColour = anyColour || coloured(colour.pixel(x, y));
                    greyColour = greyColour || coloured(grey.pixel(x, y));
                }
            EXPECT_EQ(anyColour, c.name != "zeros" || type == platform::kChartDepthBars);
            EXPECT_FALSE(greyColour);
            EXPECT_EQ(screen, colour);
        }
    }
}

TEST(ChartPictures, NegativeBarsHangBelowTheZeroLine) {
    const QColor bar = platform::detail::chartFill(0, false).colour;
    // A positive chart stands on its foot, a negative one hangs from its top.
    const auto [upFirst, upLast] = barRows(paint(yearChart({100, 200}), ChartMedium::Screen), bar);
    const auto [downFirst, downLast] = barRows(paint(yearChart({-100, -200}), ChartMedium::Screen), bar);
    ASSERT_GE(upFirst, 0);
    ASSERT_GE(downFirst, 0);
    EXPECT_GT(upLast, kHeight * 3 / 4);
    EXPECT_LT(downFirst, kHeight / 4);
    // Half each way: the zero line in the middle.
    const auto [mixedFirst, mixedLast] = barRows(paint(yearChart({-100, 100}), ChartMedium::Screen), bar);
    EXPECT_LT(mixedFirst, kHeight / 3);
    EXPECT_GT(mixedLast, kHeight * 2 / 3);
}

// The height in pixels of the shortest and of the tallest bar in a colour.
std::pair<int, int> barHeights(const QImage& image, const QColor& colour) {
    int shortest = image.height(), tallest = 0;
    for (int x = 0; x < image.width(); ++x) {
        int first = -1, last = -1;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) == colour.rgb()) {
                if (first < 0) first = y;
                last = y;
            }
        if (first < 0) continue;
        shortest = std::min(shortest, last - first + 1);
        tallest = std::max(tallest, last - first + 1);
    }
    return {shortest, tallest};
}

TEST(ChartPictures, PricesCloseTogetherShowTheirMovement) {
    const QColor bar = platform::detail::chartFill(0, false).colour;
    for (int type : {platform::kChartFlatBars, platform::kChartDepthBars}) {
        SCOPED_TRACE(type);
        ChartModel prices = yearChart({13.26, 14.81, 14.1});
        prices.chartType = type;
        const QImage image = paint(prices, ChartMedium::Screen);
        keep(image, "prices-" + std::to_string(type));
        // On an axis from zero the lowest bar would be nine tenths of the highest.
        const auto [shortest, tallest] = barHeights(image, bar);
        ASSERT_GT(tallest, 0);
        EXPECT_GT(shortest, 0);
        EXPECT_LT(shortest * 3, tallest);
    }
    // Negative prices hang from the top of the axis, above zero's place.
    const auto [first, last] = barRows(paint(yearChart({-13.26, -14.81}), ChartMedium::Screen), bar);
    ASSERT_GE(first, 0);
    EXPECT_LT(first, kHeight / 4);
    const auto [shortest, tallest] = barHeights(paint(yearChart({-13.26, -14.81}), ChartMedium::Screen), bar);
    EXPECT_LT(shortest * 3, tallest);
}

TEST(ChartPictures, ValuesTooSmallToShowDrawAsZero) {
    // Not a blank picture: the axis, its steps and the labels, as for zeros.
    const QImage zeros = paint(yearChart({0, 0, 0, 0}), ChartMedium::Screen);
    for (double tiny : {4.9e-324, -4.9e-324, 1e-300, 5e-13}) {
        EXPECT_EQ(paint(yearChart({0, tiny, 0, tiny}), ChartMedium::Screen), zeros) << tiny;
        ChartModel depth = yearChart({tiny, 0, 0, 0});
        depth.chartType = platform::kChartDepthBars;
        ChartModel depthZeros = yearChart({0, 0, 0, 0});
        depthZeros.chartType = platform::kChartDepthBars;
        EXPECT_EQ(paint(depth, ChartMedium::Screen), paint(depthZeros, ChartMedium::Screen)) << tiny;
    }
}

TEST(ChartPictures, AChartWithoutPointsIsBlank) {
    const QImage image = paint(ChartModel{}, ChartMedium::Screen);
    EXPECT_EQ(image.pixel(kWidth / 2, kHeight / 2), QColor(Qt::white).rgb());
}

}  // namespace
