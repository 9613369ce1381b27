#include "platform/detail/PeriodStyle.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <map>
#include <memory>
#include <tuple>

namespace platform::detail {

namespace {

// The style keeps each arrow it draws in the pixmap cache, under a name that
// holds the identity of the palette it was drawn with. Every widget that has
// colours of its own (a yellow input box, a grid, a form's background) gets a
// palette never seen before, so each value list and scroll bar of a form
// loaded afresh drew its arrows again under new names, which were never asked
// for again: the cache grew with every form opened, and Qt 6.4 keeps the
// names even when the pixmaps are dropped. An arrow is drawn from three
// colours of the palette only (the arrow's, and the light and mid ones of a
// disabled arrow), so it is drawn here with a palette that stands for those
// three colours for the whole run: the same arrow is found again in the cache
// instead of drawn anew.
class PeriodStyle : public QProxyStyle {
public:
    PeriodStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (option && isArrow(element)) {
            std::unique_ptr<QStyleOption> steady(copyOf(option));
            steady->palette = arrowPalette(option->palette);
            QProxyStyle::drawPrimitive(element, steady.get(), painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    static bool isArrow(PrimitiveElement element) {
        return element == PE_IndicatorArrowUp || element == PE_IndicatorArrowDown || element == PE_IndicatorArrowLeft ||
               element == PE_IndicatorArrowRight;
    }

    // The option as it came, its own kind kept (the style reads the kind for some arrows).
    static QStyleOption* copyOf(const QStyleOption* option) {
        if (auto* complex = qstyleoption_cast<const QStyleOptionComplex*>(option))
            return new QStyleOptionComplex(*complex);
        return new QStyleOption(*option);
    }

    // One palette for each set of the colours an arrow is drawn with, kept for the run.
    const QPalette& arrowPalette(const QPalette& from) const {
        const auto colours = std::make_tuple(from.color(QPalette::ButtonText).rgba(),
                                             from.color(QPalette::Light).rgba(), from.color(QPalette::Mid).rgba());
        auto found = palettes_.find(colours);
        if (found != palettes_.end()) return found->second;
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::ButtonText, from.color(QPalette::ButtonText));
        palette.setColor(QPalette::Light, from.color(QPalette::Light));
        palette.setColor(QPalette::Mid, from.color(QPalette::Mid));
        return palettes_.emplace(colours, palette).first->second;
    }

    mutable std::map<std::tuple<QRgb, QRgb, QRgb>, QPalette> palettes_;
};

}  // namespace

QStyle* createPeriodStyle() {
    return new PeriodStyle;
}

}  // namespace platform::detail
