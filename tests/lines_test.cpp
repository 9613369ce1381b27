// Borders and grid lines stay whole and single when the screen is scaled by a
// fraction: ctest runs this program at 100 %, 125 % and 150 %
// (QT_SCALE_FACTOR), and at each scale every bordered label shows its four
// sides one device pixel wide, and every grid line is one device pixel wide.
// With ZELVORA_PICTURES set to a folder the pictures are kept there.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/Grid.h"
#include "platform/testing/Testing.h"

namespace {

using platform::Color;
using platform::Form;

double scaleAsked() {
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

void keep(const QImage& image, const std::string& name) {
    const QByteArray folder = qgetenv("ZELVORA_PICTURES");
    if (folder.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    image.save(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(name) + ".png");
}

// The runs of pixels of one colour along a line of the picture: their widths, in order.
std::vector<int> runs(const QImage& image, QPoint from, QPoint step, int count, const auto& isLine) {
    std::vector<int> widths;
    int run = 0;
    for (int i = 0; i < count; ++i, from += step) {
        const bool inside = from.x() >= 0 && from.y() >= 0 && from.x() < image.width() && from.y() < image.height();
        if (inside && isLine(image.pixel(from))) {
            ++run;
        } else if (run > 0) {
            widths.push_back(run);
            run = 0;
        }
    }
    if (run > 0) widths.push_back(run);
    return widths;
}

QImage picture(const Form& form) {
    QWidget* window = platform::widgetOf(form);
    EXPECT_DOUBLE_EQ(window->devicePixelRatioF(), scaleAsked()) << "the scale did not reach the window";
    return window->grab().toImage();
}

std::string scaleName() {
    return std::to_string(static_cast<int>(scaleAsked() * 100 + 0.5));
}

TEST(WholeLines, EveryBorderedLabelShowsFourSidesOnePixelWide) {
    Form form("Borders");
    form.move(0, 0, 6000, 4000);
    // Labels at places and sizes whose edges fall between device pixels at
    // 125 % and 150 % (15 twips a pixel: 37 px at 1.25 is 46.25).
    struct Place {
        int left, top, width, height;
    };
    std::vector<Place> places;
    for (int i = 0; i < 8; ++i) places.push_back({240 + i * 15 * 7, 120 + i * 480, 1500 + i * 15 * 3, 300 + i * 15});
    std::vector<platform::Label*> labels;
    for (std::size_t i = 0; i < places.size(); ++i) {
        platform::Label& label = form.addLabel("Label" + std::to_string(i));
        label.move(places[i].left, places[i].top, places[i].width, places[i].height);
        label.setBackColor(Color{0, 255, 255});
        label.setBorder(true);
        labels.push_back(&label);
    }
    form.show();
    const QImage image = picture(form);
    keep(image, "borders-" + scaleName());
    const double scale = scaleAsked();
    const auto black = [](QRgb pixel) { return qGray(pixel) < 64; };
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE("label " + std::to_string(i));
        const QRect area = platform::widgetOf(*labels[i])->geometry();
        // Across the middle and down the middle, with a margin round the label.
        const int midY = static_cast<int>((area.top() + area.height() / 2.0) * scale);
        const int midX = static_cast<int>((area.left() + area.width() / 2.0) * scale);
        const int left = static_cast<int>(area.left() * scale) - 2, top = static_cast<int>(area.top() * scale) - 2;
        const int across = static_cast<int>(area.width() * scale) + 8,
                  down = static_cast<int>(area.height() * scale) + 8;
        EXPECT_EQ(runs(image, QPoint(left, midY), QPoint(1, 0), across, black), (std::vector<int>{1, 1}));
        EXPECT_EQ(runs(image, QPoint(midX, top), QPoint(0, 1), down, black), (std::vector<int>{1, 1}));
    }
}

TEST(WholeLines, EveryGridLineIsOnePixelWide) {
    Form form("Grid");
    form.move(0, 0, 6000, 4000);
    platform::Grid& grid = form.addGrid("Grid1");
    grid.move(255, 165, 4500, 3300);
    grid.setCols(6);
    grid.setRows(20);
    for (int col = 0; col < 6; ++col) grid.setColWidth(col, 600 + col * 15);
    form.show();
    const QImage image = picture(form);
    keep(image, "grid-" + scaleName());
    const double scale = scaleAsked();
    auto* view = qobject_cast<QTableView*>(platform::widgetOf(grid));
    ASSERT_NE(view, nullptr);
    // The body's rectangle in the window: from the viewport's corner to the end of the last column and row.
    const QPoint corner = view->viewport()->mapTo(view->window(), QPoint(0, 0));
    const int width = view->columnViewportPosition(5) + view->columnWidth(5);
    const int height = std::min(view->viewport()->height(), view->rowViewportPosition(18) + view->rowHeight(18));
    // The lines of the empty body are the only pixels in it that are not white.
    const auto line = [](QRgb pixel) { return pixel != qRgb(255, 255, 255); };
    // Across the middle of the body, and down the middle of its first column.
    const int y = static_cast<int>((corner.y() + height / 2) * scale);
    const std::vector<int> vertical = runs(image, QPoint(static_cast<int>(corner.x() * scale), y), QPoint(1, 0),
                                           static_cast<int>(width * scale), line);
    EXPECT_EQ(vertical.size(), 6u);
    for (int w : vertical) EXPECT_EQ(w, 1);
    const int x = static_cast<int>((corner.x() + view->columnWidth(0) / 2) * scale);
    const std::vector<int> horizontal = runs(image, QPoint(x, static_cast<int>(corner.y() * scale)), QPoint(0, 1),
                                             static_cast<int>(height * scale), line);
    EXPECT_GE(horizontal.size(), 8u);
    for (int h : horizontal) EXPECT_EQ(h, 1);
}

}  // namespace
