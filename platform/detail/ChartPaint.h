// Inside the platform layer only: painting a chart model. The chart control
// paints with it on the screen and, through the image of its form, on paper;
// tests paint with it into pictures.
#pragma once

#include <QColor>
#include <QRectF>

#include "platform/ChartModel.h"

class QPainter;

namespace platform::detail {

// Paper follows the model's colour flag; the screen is always in colour.
enum class ChartMedium { Screen, Paper };

// The fill of bar `index` of a legend chart (a chart without legend fills every bar
// as bar 0): its colour, and a pattern drawn over it in a second colour.
struct ChartFill {
    QColor colour;
    Qt::BrushStyle pattern = Qt::NoBrush;
    QColor patternColour;
    friend bool operator==(const ChartFill&, const ChartFill&) = default;
};
// Colours, or on grey paper shades of grey: 24 bars in a row are told apart by their fills.
ChartFill chartFill(int index, bool grey);

// Paints the chart filling `area`: background and border, title, value axis
// with its steps and grid lines, the bars, the axis labels, the axis title and
// the legend. A model without points paints the background alone.
void paintChart(QPainter& painter, const QRectF& area, const ChartModel& model, ChartMedium medium,
                const QColor& background = Qt::white);

}  // namespace platform::detail
