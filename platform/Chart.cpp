// The chart control: the operations build a ChartModel, draw() copies it to
// the widget, which paints the copy. The widget tells paper from the screen
// by its painter: the image of a form for the printer is recorded into a
// picture, the screen is painted by the raster engine.
#include "platform/Chart.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "platform/detail/ChartPaint.h"
#include "platform/detail/ControlNative.h"

namespace platform {

// ---------------------------------------------------------------- the control's native

namespace detail {

namespace {

// Keeps two models for each chart: the setters write into `loaded`, and draw() copies that into
// `shown`, the one the widget paints. The operations reach this state through chartOf(). The three
// lists of `loaded` keep one common length of at least one, and `current` stays within 1 .. that
// length, which is why the setters for a point's label, legend and value index without a check. A
// refused request throws before it changes anything.
class ChartNative;

class ChartWidget : public QWidget {
public:
    ChartWidget(ChartNative* native, QWidget* parent) : QWidget(parent), native_(native) {
        setFocusPolicy(Qt::NoFocus);
        // Qt does not clear the background of an opaque widget before a paint, so the painting has
        // to cover the whole rectangle itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        QPalette white = palette();
        // paintEvent() passes this Base colour on to paintChart(), so it is white whatever palette
        // the application uses.
        white.setColor(QPalette::Base, Qt::white);
        setPalette(white);
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPointer<ChartNative> native_;  // the control may go before its window
};

class ChartNative : public ControlNative {
public:
    ChartNative(FormNative* form, QWidget* parent) : ControlNative(Kind::Chart, form) {
        view = new ChartWidget(this, parent);
        widget = view;
        registerWidget(view, this);
        // One blank point from the start, so that `current` = 1 is valid before setPointCount();
        // `shown` has no points until the first draw().
        loaded.labels.assign(1, std::string());
        loaded.legends.assign(1, std::string());
        loaded.values.assign(1, 0.0);
    }

    // With three points `current` runs 1, 2, 3, 1; with a single point it stays at 1.
    void advance() {
        if (autoAdvance) current = current >= loaded.points() ? 1 : current + 1;
    }
    std::size_t here() const { return static_cast<std::size_t>(current - 1); }

    ChartWidget* view = nullptr;
    ChartModel loaded, shown;
    int current = 1;
    bool autoAdvance = false;
    int draws = 0;
};

void ChartWidget::paintEvent(QPaintEvent*) {
    if (!native_) return;
    QPainter painter(this);
    // A picture or PDF engine counts as paper; any other, or none, counts as the screen.
    const QPaintEngine* engine = painter.paintEngine();
    const bool paper = engine && (engine->type() == QPaintEngine::Picture || engine->type() == QPaintEngine::Pdf);
    paintChart(painter, QRectF(rect()), native_->shown, paper ? ChartMedium::Paper : ChartMedium::Screen,
               palette().color(QPalette::Base));
}

}  // namespace

ControlNative* createChartNative(FormNative* form, QWidget* parent) {
    return new ChartNative(form, parent);
}

}  // namespace detail

namespace {

// The cast is not checked at run time: it relies on native() being the object createChartNative()
// made.
detail::ChartNative* chartOf(const Chart* chart) {
    return static_cast<detail::ChartNative*>(chart->native());
}

// What a screen reader says of a chart as drawn: its title as its name, and
// how many bars it has, the lowest and the highest value as its description.
void describeForScreenReaders(QWidget* view, const ChartModel& chart) {
    // simplified() also folds line breaks and runs of blanks, so a title of blanks alone gets the
    // fallback name.
    const QString title = QString::fromStdString(chart.title).simplified();
    view->setAccessibleName(title.isEmpty() ? QStringLiteral("Bar chart") : title);
    std::vector<double> values;
    // Values that are not finite count as 0, as in chartScale(); a NaN would also upset the
    // ordering minmax_element needs.
    for (double v : chart.values) values.push_back(std::isfinite(v) ? v : 0.0);
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    // One fraction anywhere gives both figures two decimals: 1, 2.5 and 4 read "lowest 1.00,
    // highest 4.00".
    const bool whole = std::all_of(values.begin(), values.end(), [](double v) { return v == std::floor(v); });
    const int decimals = whole ? 0 : 2;
    const int bars = chart.points();
    QString description = bars == 1 ? QStringLiteral("1 bar") : QStringLiteral("%1 bars").arg(bars);
    // For an empty list minmax_element returns end(), which must not be dereferenced.
    if (lowest != values.end())
        description += QStringLiteral(", lowest %1, highest %2")
                           .arg(QString::fromStdString(chartStepLabel(*lowest, decimals)),
                                QString::fromStdString(chartStepLabel(*highest, decimals)));
    view->setAccessibleDescription(description);
}

[[noreturn]] void refuse(const std::string& what) {
    throw std::invalid_argument("Chart: " + what);
}

}  // namespace

void Chart::setCurrentPoint(int point) {
    detail::ChartNative* c = chartOf(this);
    if (point < 1 || point > c->loaded.points()) refuse("no point " + std::to_string(point));
    c->current = point;
}

int Chart::currentPoint() const {
    return chartOf(this)->current;
}

void Chart::setPointCount(int count) {
    detail::ChartNative* c = chartOf(this);
    if (count < 1) refuse("a chart needs a point");
    const auto size = static_cast<std::size_t>(count);
    // The lists change size together, because here() indexes each of them while points() counts
    // `values` alone.
    c->loaded.labels.resize(size);
    c->loaded.legends.resize(size);
    c->loaded.values.resize(size, 0.0);
    // Going from five points to three with `current` at 5 makes it 3; left at 5, here() would
    // index past the end.
    c->current = std::min(c->current, count);
}

int Chart::pointCount() const {
    return chartOf(this)->loaded.points();
}

void Chart::setTitle(const std::string& title) {
    chartOf(this)->loaded.title = title;
}

void Chart::setAxisTitle(const std::string& title) {
    chartOf(this)->loaded.axisTitle = title;
}

void Chart::setDataSet(int set) {
    if (set != 1) refuse("one data set only");
}

void Chart::setAutoAdvance(int on) {
    chartOf(this)->autoAdvance = on != 0;
}

int Chart::autoAdvance() const {
    return chartOf(this)->autoAdvance ? 1 : 0;
}

void Chart::setColourFlag(int flag) {
    chartOf(this)->loaded.colourFlag = flag != 0 ? 1 : 0;
}

void Chart::setLabel(const std::string& text) {
    detail::ChartNative* c = chartOf(this);
    c->loaded.labels[c->here()] = text;
    // Stepping comes after the write. With auto-advance on, a full round of labels ends at the
    // point where it began, so the values that follow start there too.
    c->advance();
}

void Chart::setLegend(const std::string& text) {
    detail::ChartNative* c = chartOf(this);
    c->loaded.legends[c->here()] = text;
    c->advance();
}

void Chart::setValue(double value) {
    detail::ChartNative* c = chartOf(this);
    c->loaded.values[c->here()] = value;
    c->advance();
}

void Chart::setChartType(int type) {
    if (type != kChartFlatBars && type != kChartDepthBars) refuse("no chart type " + std::to_string(type));
    chartOf(this)->loaded.chartType = type;
}

void Chart::setBarWidth(int hundredths) {
    if (hundredths < 1) refuse("a bar needs a width");
    chartOf(this)->loaded.barWidth = hundredths;
}

void Chart::draw(int mode) {
    if (mode != kChartDraw && mode != kChartRedraw) refuse("no drawing mode " + std::to_string(mode));
    detail::ChartNative* c = chartOf(this);
    // update() only schedules a paint, so the widget paints from this copy later, even if `loaded`
    // has changed by then.
    c->shown = c->loaded;
    ++c->draws;
    describeForScreenReaders(c->view, c->shown);
    c->view->update();
}

// The reference is to the live model, so later setters show through it.
const ChartModel& Chart::model() const {
    return chartOf(this)->loaded;
}

const ChartModel& Chart::shown() const {
    return chartOf(this)->shown;
}

int Chart::drawCount() const {
    return chartOf(this)->draws;
}

}  // namespace platform
