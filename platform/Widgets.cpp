// The widgets of our own behind the forms and controls.
#include "platform/detail/Widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/Services.h"
#include "platform/detail/Keys.h"
#include "platform/detail/OneWindow.h"
#include "platform/detail/Toolkit.h"

namespace platform::detail {

FormWindow::FormWindow(FormNative* form) : QWidget(nullptr, kFormWindowFlags), form_(form) {
    // Heads the focus chain, so that the chain can be ordered freely after it.
    auto* head = new QWidget(this);
    head->setFocusPolicy(Qt::StrongFocus);
    head->hide();
}

// Tab and Shift+Tab follow the form's order, whatever the widgets' chain.
bool FormWindow::focusNextPrevChild(bool next) {
    // A form inside the background hidden with the keyboard: the form in
    // front takes it, as a window manager gives it to the next window.
    if (!isWindow() && !isVisible()) {
        keyboardToFrontForm();
        return true;
    }
    if (form_ && !form_->dying && form_->focusNext(next)) return true;
    return QWidget::focusNextPrevChild(next);
}

// Only the end of the run closes a form's window. The close box and Alt+F4
// ask the form to leave through its own exit, which may ask its questions.
void FormWindow::closeEvent(QCloseEvent* event) {
    if (quitting()) {
        event->accept();
        return;
    }
    event->ignore();
    // The background's window holding the forms asks the form in front.
    FormNative* asked = formInFront(this);
    if (!asked) asked = form_;
    if (asked && !asked->dying) asked->closeRequested();
}

// A form offers no minimise or maximise; should the window manager (or, on
// Wayland, the title bar Qt draws itself, which always has both buttons)
// minimise or maximise one all the same, it comes back at once, so that no
// form (the background least of all) is lost.
void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    constexpr Qt::WindowStates kOffered = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() != QEvent::WindowStateChange || !(windowState() & kOffered)) return;
    QPointer<FormWindow> self(this);
    QTimer::singleShot(0, this, [self, kOffered] {
        if (!self || quitting() || !self->isVisible() || !(self->windowState() & kOffered)) return;
        self->setWindowState(self->windowState() & ~kOffered);
        self->showNormal();
        if (self->windowHandle()) self->windowHandle()->requestActivate();
    });
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    Form* form = form_ && !form_->dying ? form_->form : nullptr;
    const int code = form ? keyCodeOf(event) : 0;
    if (code != 0) {
        int left = code;
        const int shift = shiftBits(event);
        if (form->onKeyDown) {
            const auto handler = form->onKeyDown;
            {
                EventScope scope;
                guard([&] { handler(left, shift); });
            }
            // Unloading waits for the event's end, so the form is still here.
            if (left == 0 || form_->dying) return;
        }
        if (form_->formKey(left, shift) || form->onKeyDown) return;
    }
    QWidget::keyPressEvent(event);
    // A form inside the background is as far as a key goes, as a window is.
    if (!isWindow()) event->accept();
}

QString cutToWidth(const QFontMetrics& metrics, const QString& text, Qt::Alignment alignment, int width) {
    const Qt::TextElideMode mode = alignment.testFlag(Qt::AlignRight) ? Qt::ElideLeft : Qt::ElideRight;
    return metrics.elidedText(text, mode, std::max(0, width));
}

bool showWholeText(QHelpEvent* event, const QString& shown, const QString& whole, QWidget* widget, const QRect& rect) {
    if (shown == whole) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    const QPoint globalPos = event->globalPos();
    QString tip = whole;
    const QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen && QFontMetrics(QToolTip::font()).horizontalAdvance(whole) > screen->availableGeometry().width() / 2)
        tip.replace(QLatin1Char(','), QStringLiteral(",\u200B"));
    QToolTip::showText(globalPos, tip, widget, rect);
    return true;
}

QString FormLabel::shownText() const {
    const QString whole = text();
    if (!wordWrap()) return whole;
    const int width = contentsRect().width() - 2 * margin();
    const QFontMetrics metrics(font());
    bool fits = true;
    for (const QString& word : whole.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > width) fits = false;
    if (fits) return whole;
    return cutToWidth(metrics, whole.simplified(), alignment(), width);
}

bool FormLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty())
        return showWholeText(static_cast<QHelpEvent*>(event), shownText(), text(), this, rect());
    return QLabel::event(event);
}

void FormLabel::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
    } else {
        QFrame::paintEvent(event);
        QPainter painter(this);
        const QRect inside = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        style()->drawItemText(&painter, inside, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                              isEnabled(), shown, foregroundRole());
    }
    if (boxed_) {
        QPainter painter(this);
        DevicePixels(painter).frame(rect(), QApplication::palette(this).color(QPalette::WindowText));
    }
    if (hasFocus()) {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = contentsRect().adjusted(1, 1, -1, -1);
        option.backgroundColor = palette().color(backgroundRole());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void FormLabel::setBoxed(bool boxed) {
    boxed_ = boxed;
    const int inside = boxed ? 1 : 0;
    setContentsMargins(inside, inside, inside, inside);
    update();
}

DevicePixels::DevicePixels(QPainter& painter) : painter_(painter), toDevice_(painter.deviceTransform()) {
    painter_.save();
    // From here on the painter's units are the device's pixels.
    painter_.setWorldTransform(toDevice_.inverted());
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

DevicePixels::~DevicePixels() {
    painter_.restore();
}

// The widget's pixel column x covers the device's from x0 = x * scale to
// x1 = (x + 1) * scale (and the widget's offset); the column taken is the one
// whose middle lies in that span, a middle on x0 going to the right, as the
// widget's own area is rounded.
int DevicePixels::column(int x) const {
    return static_cast<int>(std::floor(toDevice_.map(QPointF(x, 0)).x() + 0.5 + 1e-9));
}

int DevicePixels::row(int y) const {
    return static_cast<int>(std::floor(toDevice_.map(QPointF(0, y)).y() + 0.5 + 1e-9));
}

void DevicePixels::fill(int left, int top, int right, int bottom, const QColor& colour) {
    if (right < left || bottom < top) return;
    painter_.fillRect(QRect(left, top, right - left + 1, bottom - top + 1), colour);
}

void DevicePixels::frame(const QRect& rect, const QColor& colour) {
    if (rect.isEmpty()) return;
    const int left = column(rect.left()), right = column(rect.right());
    const int top = row(rect.top()), bottom = row(rect.bottom());
    fill(left, top, right, top, colour);
    fill(left, bottom, right, bottom, colour);
    fill(left, top, left, bottom, colour);
    fill(right, top, right, bottom, colour);
}

MultiLineEdit::MultiLineEdit(ControlNative* native, QWidget* parent) : QPlainTextEdit(parent), native_(native) {}

void MultiLineEdit::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText() && native_) native_->typeText(source->text());
}

QPalette::ColorRole backRoleOf(Kind kind) {
    switch (kind) {
        case Kind::TextBox:
        case Kind::ComboBox:
        case Kind::Grid:
        case Kind::Chart:
            return QPalette::Base;
        case Kind::Button:
            return QPalette::Button;
        default:
            return QPalette::Window;
    }
}

Qt::Alignment horizontal(Align align) {
    switch (align) {
        case Align::Right:
            return Qt::AlignRight;
        case Align::Center:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}

bool takesFocus(Kind kind) {
    return kind != Kind::Label && kind != Kind::Frame && kind != Kind::Chart;
}

bool takesFocus(const ControlNative& native) {
    return takesFocus(native.kind) || native.figure;
}

}  // namespace platform::detail
