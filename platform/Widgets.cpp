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
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <algorithm>

#include "platform/Services.h"
#include "platform/detail/Keys.h"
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
    if (form_ && !form_->dying) form_->closeRequested();
}

// A form offers no minimise; should the window manager minimise one all the
// same, it comes back at once, so that no form (the background least of all)
// is lost.
void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized)) return;
    QPointer<FormWindow> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || quitting() || !self->isVisible() || !(self->windowState() & Qt::WindowMinimized)) return;
        self->setWindowState(self->windowState() & ~Qt::WindowMinimized);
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
    if (frameShape() != QFrame::Box) return;
    const QColor border = QApplication::palette(this).color(QPalette::WindowText);
    if (palette().color(QPalette::WindowText) == border) return;
    QPainter painter(this);
    painter.setPen(border);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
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

}  // namespace platform::detail
