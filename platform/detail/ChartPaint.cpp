// Painting a chart: the layout is worked out first (title, legend, value
// axis, plot, label band), then drawn back to front. All lengths are in the
// painter's units (pixels on the screen, the picture's units on paper).
#include "platform/detail/ChartPaint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/detail/Toolkit.h"

namespace platform::detail {

namespace {

constexpr double kMargin = 8;

// The bars of a legend chart take these colours in turn; the second round is hatched in white.
const std::array<QColor, 12> kColours = {
    QColor(0, 0, 224),   QColor(224, 0, 0),   QColor(0, 160, 0),   QColor(255, 200, 0),
    QColor(160, 0, 160), QColor(0, 170, 170), QColor(255, 128, 0), QColor(128, 64, 0),
    QColor(255, 0, 255), QColor(0, 0, 128),   QColor(128, 128, 0), QColor(96, 160, 255),
};
// On grey paper: four shades, and after each round of shades a new pattern over them.
const std::array<int, 4> kGreys = {150, 225, 90, 35};
const std::array<Qt::BrushStyle, 7> kPatterns = {Qt::NoBrush,         Qt::BDiagPattern, Qt::FDiagPattern,
                                                 Qt::CrossPattern,    Qt::HorPattern,   Qt::VerPattern,
                                                 Qt::DiagCrossPattern};

}  // namespace

ChartFill chartFill(int index, bool grey) {
    ChartFill fill;
    if (grey) {
        const int shade = kGreys[static_cast<std::size_t>(index) % kGreys.size()];
        fill.colour = QColor(shade, shade, shade);
        fill.pattern = kPatterns[static_cast<std::size_t>(index / static_cast<int>(kGreys.size())) % kPatterns.size()];
        fill.patternColour = shade < 128 ? Qt::white : Qt::black;
    } else {
        fill.colour = kColours[static_cast<std::size_t>(index) % kColours.size()];
        if ((index / static_cast<int>(kColours.size())) % 2 == 1) {
            fill.pattern = Qt::BDiagPattern;
            fill.patternColour = Qt::white;
        }
    }
    return fill;
}

namespace {

void fillArea(QPainter& p, const QRectF& rect, const ChartFill& fill) {
    p.fillRect(rect, fill.colour);
    if (fill.pattern != Qt::NoBrush) p.fillRect(rect, QBrush(fill.patternColour, fill.pattern));
}

void fillPolygon(QPainter& p, const QPolygonF& polygon, const QColor& colour, const QPen& outline) {
    p.setPen(outline);
    p.setBrush(colour);
    p.drawPolygon(polygon);
    p.setBrush(Qt::NoBrush);
}

double finite(double v) {
    if (!std::isfinite(v)) return 0;
    return std::clamp(v, -1e18, 1e18);
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

int stepCount(const ChartScale& scale) {
    return static_cast<int>(std::lround((scale.high - scale.low) / scale.step));
}

// The label of step s from the foot of the axis; zero never shows as a tiny remainder.
std::string stepLabel(const ChartScale& scale, int s) {
    const double v = scale.low + s * scale.step;
    return chartStepLabel(std::abs(v) < scale.step / 1e6 ? 0 : v, scale.decimals);
}

// Where everything goes.
struct Layout {
    QRectF title;
    QRectF legend;
    int legendRows = 0, legendCols = 0;
    double legendText = 0;  // width of a legend text
    double axisTitleX = 0;
    ChartScale scale;
    double plotLeft = 0, plotRight = 0, plotTop = 0, plotBottom = 0;  // the front plane
    double depth = 0;
    double slot = 0;
    ChartLabelPlan plan;
    double bandLength = 0;  // how long an upright label may be
    bool labels = false;    // labels are drawn under the bars
};

// The text under bar i: its label, or in a legend chart without labels its number.
QString labelOf(const ChartModel& m, int i, bool numbered) {
    if (numbered) return QString::number(i + 1);
    return i < static_cast<int>(m.labels.size()) ? text(m.labels[static_cast<std::size_t>(i)]) : QString();
}

bool anyLabel(const ChartModel& m) {
    return std::any_of(m.labels.begin(), m.labels.end(), [](const std::string& s) { return !s.empty(); });
}

Layout layOut(const ChartModel& m, const QRectF& area, const QFontMetricsF& titleMetrics,
              const QFontMetricsF& metrics) {
    Layout l;
    const int n = m.points();
    const QRectF inner = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const double line = metrics.height();
    double top = inner.top();
    if (!m.title.empty()) {
        l.title = QRectF(inner.left(), top, inner.width(), titleMetrics.height());
        top += titleMetrics.height() + line * 0.5;
    }

    double right = inner.right() - kMargin;
    if (m.hasLegend()) {
        const double swatch = line * 0.8;
        const double rowHeight = line + 2;
        const double available = std::max(rowHeight, inner.bottom() - top - 8);
        l.legendRows = std::max(1, static_cast<int>(available / rowHeight));
        l.legendCols = (n + l.legendRows - 1) / l.legendRows;
        l.legendRows = (n + l.legendCols - 1) / l.legendCols;
        double widest = 0;
        for (const std::string& legend : m.legends) widest = std::max(widest, metrics.horizontalAdvance(text(legend)));
        const double extra = swatch + 12;  // swatch, gaps
        const double room = inner.width() * 0.35 / l.legendCols - extra;
        l.legendText = std::max(metrics.averageCharWidth() * 4, std::min(widest, room));
        const double width = l.legendCols * (l.legendText + extra) + 6;
        const double height = l.legendRows * rowHeight + 8;
        l.legend = QRectF(inner.right() - width, top + std::max(0.0, (inner.bottom() - top - height) / 2), width,
                          std::min(height, inner.bottom() - top));
        right = l.legend.left() - line;
    }

    double left = inner.left();
    if (!m.axisTitle.empty()) {
        l.axisTitleX = left + line / 2;
        left += line + 4;
    }

    std::vector<double> values;
    values.reserve(m.values.size());
    for (double v : m.values) values.push_back(finite(v));
    const bool numbered = m.hasLegend() && !anyLabel(m);
    l.labels = numbered || anyLabel(m);
    double widest = 0;
    if (l.labels)
        for (int i = 0; i < n; ++i) widest = std::max(widest, metrics.horizontalAdvance(labelOf(m, i, numbered)));

    // Twice round: the steps depend on the plot's height, the band under it on the bars' width.
    double plotHeight = (inner.bottom() - top) * 0.7;
    for (int round = 0; round < 2; ++round) {
        const int steps = std::clamp(static_cast<int>(plotHeight / (line * 2)), 1, 10);
        l.scale = chartScale(values, steps);
        double axisWidth = 0;
        for (int s = 0; s <= stepCount(l.scale); ++s)
            axisWidth = std::max(axisWidth, metrics.horizontalAdvance(text(stepLabel(l.scale, s))));
        l.plotLeft = left + axisWidth + 6;
        const double width = std::max(1.0, right - l.plotLeft);
        l.depth = m.chartType == kChartDepthBars ? std::clamp(width / n * 0.3, 3.0, 16.0) : 0.0;
        l.plotRight = l.plotLeft + std::max(1.0, width - l.depth);
        l.slot = (l.plotRight - l.plotLeft) / n;
        l.plan = l.labels ? chartLabelPlan(l.slot, widest, line) : ChartLabelPlan{};
        double band = 4;
        if (l.labels) {
            l.bandLength = std::min(widest, area.height() * 0.3);
            band = l.plan.upright ? l.bandLength + 6 : line + 4;
        }
        l.plotTop = top + line / 2 + l.depth;
        l.plotBottom = std::max(l.plotTop + 1, inner.bottom() - band);
        plotHeight = l.plotBottom - l.plotTop;
    }
    return l;
}

}  // namespace

namespace {

// One painting: the painter, the model, its layout and the text metrics,
// which each part of the chart paints with.
struct Painting {
    QPainter& p;
    const ChartModel& m;
    const Layout& l;
    const QRectF& area;
    const QFontMetricsF& metrics;
    double line;  // the height of a line of text
    bool grey;    // shades of grey on paper
    QPen ink;
    int n;          // the bars
    bool perPoint;  // a colour and a legend text for each bar

    void paintAxes() const;
    void paintBars() const;
    void paintLabels() const;
    void paintLegend() const;

    // The height on the chart of a value.
    double y(double v) const {
        const double span = l.scale.high - l.scale.low;
        return l.plotBottom - (finite(v) - l.scale.low) / span * (l.plotBottom - l.plotTop);
    }
    // The line the bars stand on (or hang from): zero, or the end of an axis
    // that leaves zero out.
    double base() const { return y(std::clamp(0.0, l.scale.low, l.scale.high)); }
};

// The walls in depth, the steps of the value axis with their grid lines and
// labels, the axis and the zero line (a floor in depth), or the foot of an
// axis that leaves zero out.
void Painting::paintAxes() const {
    const double d = l.depth;
    const QPen gridPen(QColor(160, 160, 160), 0, Qt::DotLine);
    // The walls: in depth a back wall and a side wall behind the bars.
    if (d > 0) {
        const QPolygonF back({QPointF(l.plotLeft + d, l.plotTop - d), QPointF(l.plotRight + d, l.plotTop - d),
                              QPointF(l.plotRight + d, l.plotBottom - d), QPointF(l.plotLeft + d, l.plotBottom - d)});
        fillPolygon(p, back, grey ? QColor(245, 245, 245) : QColor(240, 240, 255), ink);
        const QPolygonF side({QPointF(l.plotLeft, l.plotTop), QPointF(l.plotLeft + d, l.plotTop - d),
                              QPointF(l.plotLeft + d, l.plotBottom - d), QPointF(l.plotLeft, l.plotBottom)});
        fillPolygon(p, side, grey ? QColor(225, 225, 225) : QColor(220, 220, 240), ink);
    }

    // Steps of the value axis: grid lines (on the walls in depth) and their labels.
    for (int s = 0; s <= stepCount(l.scale); ++s) {
        const double yy = y(l.scale.low + s * l.scale.step);
        p.setPen(gridPen);
        if (d > 0) {
            p.drawLine(QPointF(l.plotLeft, yy), QPointF(l.plotLeft + d, yy - d));
            p.drawLine(QPointF(l.plotLeft + d, yy - d), QPointF(l.plotRight + d, yy - d));
        } else {
            p.drawLine(QPointF(l.plotLeft, yy), QPointF(l.plotRight, yy));
        }
        p.setPen(ink);
        p.drawLine(QPointF(l.plotLeft - 3, yy), QPointF(l.plotLeft, yy));
        const QRectF box(area.left(), yy - line / 2, l.plotLeft - 5 - area.left(), line);
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text(stepLabel(l.scale, s)));
    }
    // The value axis and the zero line (a floor in depth).
    p.setPen(ink);
    p.drawLine(QPointF(l.plotLeft, l.plotTop), QPointF(l.plotLeft, l.plotBottom));
    const double y0 = base();
    if (d > 0) {
        const QPolygonF floor({QPointF(l.plotLeft, y0), QPointF(l.plotLeft + d, y0 - d),
                               QPointF(l.plotRight + d, y0 - d), QPointF(l.plotRight, y0)});
        fillPolygon(p, floor, grey ? QColor(200, 200, 200) : QColor(200, 200, 220), ink);
    } else {
        p.drawLine(QPointF(l.plotLeft, y0), QPointF(l.plotRight, y0));
    }
}

void Painting::paintBars() const {
    const double d = l.depth;
    const double y0 = base();
    // The bars, left to right so that each side face lies under the next bar.
    const double ratio = std::max(1, m.barWidth);
    const double barWidth = std::max(1.0, l.slot * ratio / (ratio + 100));
    const bool outline = barWidth >= 4;
    for (int i = 0; i < n; ++i) {
        const double v = finite(m.values[static_cast<std::size_t>(i)]);
        const double x = l.plotLeft + i * l.slot + (l.slot - barWidth) / 2;
        const double yv = y(v);
        const QRectF front(x, std::min(yv, y0), barWidth, std::abs(yv - y0));
        const ChartFill fill = chartFill(perPoint ? i : 0, grey);
        const QPen edge = outline ? ink : QPen(Qt::NoPen);
        if (d > 0) {
            const double top = front.top(), bottom = front.bottom(), r = front.right();
            fillPolygon(
                p,
                QPolygonF({QPointF(r, top), QPointF(r + d, top - d), QPointF(r + d, bottom - d), QPointF(r, bottom)}),
                fill.colour.darker(160), edge);
            fillPolygon(p,
                        QPolygonF({QPointF(x, top), QPointF(x + d, top - d), QPointF(r + d, top - d), QPointF(r, top)}),
                        fill.colour.lighter(130), edge);
        }
        if (front.height() > 0) {
            fillArea(p, front, fill);
            if (outline) {
                p.setPen(ink);
                p.drawRect(front);
            }
        }
    }
}

void Painting::paintLabels() const {
    // Labels under the bars.
    if (l.labels) {
        p.setPen(ink);
        const bool numbered = m.hasLegend() && !anyLabel(m);
        const double room = l.slot * l.plan.every;
        for (int i = 0; i < n; i += l.plan.every) {
            const QString label = labelOf(m, i, numbered);
            if (label.isEmpty()) continue;
            const double cx = l.plotLeft + (i + 0.5) * l.slot;
            if (l.plan.upright) {
                p.save();
                p.translate(cx, l.plotBottom + 3);
                p.rotate(-90);
                p.drawText(QRectF(-l.bandLength, -line / 2, l.bandLength, line), Qt::AlignRight | Qt::AlignVCenter,
                           metrics.elidedText(label, Qt::ElideRight, l.bandLength));
                p.restore();
            } else {
                const double w = std::max(room, metrics.horizontalAdvance(label));
                p.drawText(QRectF(cx - w / 2, l.plotBottom + 2, w, line), Qt::AlignHCenter | Qt::AlignTop,
                           metrics.elidedText(label, Qt::ElideRight, std::max(room - 2, line)));
            }
        }
    }

    // The axis title, upright beside the value axis.
    if (!m.axisTitle.empty()) {
        p.save();
        p.setPen(ink);
        const double mid = (l.plotTop + l.plotBottom) / 2;
        const double length = std::max(line, l.plotBottom - l.plotTop + l.depth);
        p.translate(l.axisTitleX, mid);
        p.rotate(-90);
        p.drawText(QRectF(-length / 2, -line / 2, length, line), Qt::AlignCenter,
                   metrics.elidedText(text(m.axisTitle), Qt::ElideRight, length));
        p.restore();
    }
}

void Painting::paintLegend() const {
    // The legend: a swatch and the text of each bar, down the columns. A text too long
    // loses its middle, so that texts which differ only at their ends stay apart.
    if (perPoint) {
        p.setPen(ink);
        p.setBrush(Qt::NoBrush);
        p.drawRect(l.legend);
        const double rowHeight = line + 2;
        const double swatch = line * 0.8;
        const double colWidth = (l.legend.width() - 6) / l.legendCols;
        for (int i = 0; i < n; ++i) {
            const int col = i / l.legendRows, row = i % l.legendRows;
            const double x = l.legend.left() + 4 + col * colWidth;
            const double top = l.legend.top() + 4 + row * rowHeight;
            if (top + rowHeight > l.legend.bottom() + 1) continue;
            const QRectF box(x, top + (rowHeight - swatch) / 2, swatch, swatch);
            fillArea(p, box, chartFill(i, grey));
            p.setPen(ink);
            p.drawRect(box);
            const std::string& legend =
                i < static_cast<int>(m.legends.size()) ? m.legends[static_cast<std::size_t>(i)] : std::string();
            p.drawText(QRectF(x + swatch + 4, top, l.legendText + 4, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       metrics.elidedText(text(legend), Qt::ElideMiddle, l.legendText));
        }
    }
}

}  // namespace

void paintChart(QPainter& p, const QRectF& area, const ChartModel& m, ChartMedium medium, const QColor& background) {
    p.save();
    p.setClipRect(area);
    p.fillRect(area, background);
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(area.adjusted(0, 0, -1, -1));
    const int n = m.points();
    if (n == 0 || area.width() < 2 * kMargin + 10 || area.height() < 2 * kMargin + 10) {
        p.restore();
        return;
    }
    const bool grey = medium == ChartMedium::Paper && m.colourFlag == 0;
    const QFont titleFont = fontOf(FontSpec{"Arial", 10, true});
    const QFont textFont = fontOf(FontSpec{"Arial", 8, false});
    const QFontMetricsF titleMetrics(titleFont, p.device());
    const QFontMetricsF metrics(textFont, p.device());
    const Layout l = layOut(m, area, titleMetrics, metrics);
    const double line = metrics.height();
    const QPen ink(Qt::black, 0);

    // Title.
    if (!m.title.empty()) {
        p.setFont(titleFont);
        p.setPen(ink);
        p.drawText(l.title, Qt::AlignHCenter | Qt::AlignTop,
                   titleMetrics.elidedText(text(m.title), Qt::ElideRight, l.title.width()));
    }

    p.setFont(textFont);
    const Painting painting{p, m, l, area, metrics, line, grey, ink, n, m.hasLegend()};
    painting.paintAxes();
    painting.paintBars();
    painting.paintLabels();
    painting.paintLegend();
    p.restore();
}

}  // namespace platform::detail
