// The Qt side of a control: its geometry, font and colours, and the sizes
// that wait until a form is built.
#include "platform/detail/ControlNative.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Services.h"
#include "platform/detail/Keys.h"
#include "platform/detail/Widgets.h"

namespace platform::detail {

ControlNative::ControlNative(Kind kind, FormNative* form) : kind(kind), form(form), font(form->font) {}

namespace {
int deferDepth = 0;
// A line edit's text stands 2 pixels inside its contents on each side, and
// the cursor takes one more.
constexpr int kLineEditMargins = 5;
// The smallest size a box's text is drawn in to fit it, in points.
constexpr double kSmallestFittedSize = 4;
std::vector<ControlNative*> deferred;  // the controls whose sizes wait for the scope's end
}  // namespace

bool sizesDeferred() {
    return deferDepth > 0;
}

void deferSize(ControlNative* native) {
    deferred.push_back(native);
}

ControlNative::~ControlNative() {
    std::erase(deferred, this);
    unregisterWidgets(this);
}

void ControlNative::watch(QWidget* watched) {
    registerWidget(watched, this);
    watched->installEventFilter(this);
}

QLineEdit* ControlNative::lineEdit() const {
    if (line) return line;
    if (combo) return combo->lineEdit();
    return nullptr;
}

void ControlNative::applyGeometry() {
    if (!widget) return;
    widget->setGeometry(pixelRect(left, top, width, height));
    placed = true;
    fitLineText();
}

void ControlNative::applyFont() {
    if (!widget) return;
    widget->setFont(fontOf(font));
    fitLineText();
    applyAutoSize();
}

void ControlNative::fitLineText() {
    QLineEdit* edit = singleLine() ? lineEdit() : nullptr;
    if (!edit) return;
    QFont fitted = fontOf(font);
    // The room inside the frame, the line edit's own margins and the cursor.
    QStyleOptionFrame panel;
    panel.initFrom(edit);
    panel.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit) : 0;
    const int room =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit).width() - kLineEditMargins;
    const QString text = edit->text();
    double size = fitted.pointSizeF();
    while (size > kSmallestFittedSize && QFontMetrics(fitted).horizontalAdvance(text) > room) {
        size = std::max(kSmallestFittedSize, size - 0.25);
        fitted.setPointSizeF(size);
    }
    if (edit->font() != fitted) edit->setFont(fitted);
}

void ControlNative::fitLineTextAlways() {
    if (QLineEdit* edit = lineEdit()) QObject::connect(edit, &QLineEdit::textChanged, this, [this] { fitLineText(); });
}

void ControlNative::applyBackColor() {
    if (!widget || !hasBack) return;
    const QPalette::ColorRole role = backRoleOf(kind);
    QPalette palette = widget->palette();
    palette.setColor(role, colorOf(back));
    // Buttons of all kinds fill their background with the button colour.
    if (role == QPalette::Window) palette.setColor(widget->backgroundRole(), colorOf(back));
    widget->setPalette(palette);
    if (role == QPalette::Window) widget->setAutoFillBackground(true);
}

void ControlNative::applyForeColor() {
    if (!widget || !hasFore) return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colorOf(fore));
    palette.setColor(QPalette::Text, colorOf(fore));
    widget->setPalette(palette);
}

void ControlNative::applyScrollBars() {
    if (!multi) return;
    const bool horizontalBar = scrollBars == ScrollBars::Horizontal || scrollBars == ScrollBars::Both;
    const bool verticalBar = scrollBars == ScrollBars::Vertical || scrollBars == ScrollBars::Both;
    multi->setVerticalScrollBarPolicy(verticalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    multi->setHorizontalScrollBarPolicy(horizontalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    multi->setLineWrapMode(horizontalBar ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void ControlNative::applyAutoSize() {
    if (!label) return;
    label->setWordWrap(!autoSize);
    autoSizeDue = autoSize;
    if (!autoSize) return;
    if (sizesDeferred() && !form->widget->isVisible())
        deferSize(this);
    else
        settleSize();
}

void ControlNative::applyFigureFocus() {
    if (!label) return;
    const bool shows = !QString::fromStdString(caption).trimmed().isEmpty();
    label->setFocusPolicy(figure && shows ? Qt::TabFocus : Qt::NoFocus);
}

void ControlNative::settleSize() {
    if (!widget) return;
    if (!placed) {
        placed = true;
        widget->adjustSize();
    }
    if (autoSizeDue) {
        autoSizeDue = false;
        // One line, as wide as the caption and a little more.
        const QSize hint = label->sizeHint();
        const int padding = border ? 4 : 2;
        width = (hint.width() + padding) * kTwipsPerPixel;
        height = hint.height() * kTwipsPerPixel;
        applyGeometry();
    }
}

}  // namespace platform::detail

namespace platform {

DeferredSizes::DeferredSizes() {
    ++detail::deferDepth;
}

DeferredSizes::~DeferredSizes() {
    if (--detail::deferDepth > 0) return;
    // A hidden label is measured when it is shown or its size is asked.
    const std::vector<detail::ControlNative*> due = std::exchange(detail::deferred, {});
    for (detail::ControlNative* n : due)
        if (n->shown || !n->autoSizeDue) n->settleSize();
}

}  // namespace platform

namespace platform::detail {

void settleSizes(const Form& form) {
    // A hidden control is measured when it is shown or its size is asked.
    for (Control* control : form.controls())
        if (ControlNative* n = nativeOf(*control); n->shown) n->settleSize();
}

}  // namespace platform::detail
