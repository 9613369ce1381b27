// Inside the platform layer only: the widgets of our own behind the forms and
// controls, and what the controls' kinds decide about the Qt side.
#pragma once

#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcutEvent>
#include <QTransform>
#include <QWidget>

#include "platform/detail/ControlNative.h"

class QCloseEvent;
class QKeyEvent;
class QPaintEvent;
class QMimeData;
class QPainter;

namespace platform::detail {

// Caption alone: no window menu, minimise, maximise or close box.
inline constexpr Qt::WindowFlags kFormWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// A form's window: Tab follows the form's order, a close request is refused
// until the run ends, and a window minimised by the window manager comes back.
class FormWindow : public QWidget {
public:
    explicit FormWindow(FormNative* form);
    FormNative* form() const { return form_; }

protected:
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A key that reaches the window itself (no control has the focus) goes to the form's key preview.
    void keyPressEvent(QKeyEvent* event) override;

private:
    FormNative* form_;
};

// A label whose text may have a colour of its own: the text takes the
// foreground colour, the single border keeps the window-text colour.
//
// A caption is never shown cut as if it were whole. Its lines break at its
// blanks; a word wider than the label (a figure has no blanks) is not broken
// into pieces that each look like a number: the caption is shown on one line
// behind an ellipsis, on its left when the label keeps to the right (a figure
// keeps its last digits), on its right otherwise, and the whole caption is
// the label's tooltip.
class FormLabel : public QLabel {
public:
    explicit FormLabel(QWidget* parent) : QLabel(parent) {}
    // The text drawn: the caption, or its cut form behind an ellipsis.
    QString shownText() const;
    // The single border, one device pixel wide on each side at any scale
    // (drawn here, not by QFrame, whose lines drop out or double when the
    // screen is scaled by a fraction); it takes one pixel inside each edge.
    void setBoxed(bool boxed);
    bool boxed() const { return boxed_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A label is never edited: the focus only draws its frame (Qt's label would
    // start laying its text out as a document of its own).
    void focusInEvent(QFocusEvent* event) override { QWidget::focusInEvent(event); }
    void focusOutEvent(QFocusEvent* event) override { QWidget::focusOutEvent(event); }

private:
    bool boxed_ = false;
};

// Painting in the device's own pixels, whatever the screen's scale: a line
// one pixel wide in the widget's units becomes one whole device pixel (at
// 125 % a pixel of the widget is 1.25 device pixels, and Qt's own thin lines
// come out one or two pixels wide, or fall outside the widget). Made on the
// painter of a widget's paint event before it is moved or scaled; the
// painter's state comes back when this ends.
class DevicePixels {
public:
    explicit DevicePixels(QPainter& painter);
    ~DevicePixels();
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;
    // The device column or row on which the widget's pixel column x or row y lies.
    int column(int x) const;
    int row(int y) const;
    // Fills device pixels left..right, top..bottom (both ends included).
    void fill(int left, int top, int right, int bottom, const QColor& colour);
    // A frame one device pixel wide along the edges of the widget's rectangle.
    void frame(const QRect& rect, const QColor& colour);

private:
    QPainter& painter_;
    QTransform toDevice_;
};

// An access key focuses the button and clicks it at once (Qt would click it
// a moment later, after the focus had long been given elsewhere).
template <class Base>
class AccessKeyButton : public Base {
public:
    explicit AccessKeyButton(QWidget* parent) : Base(parent) {}

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            if (this->isEnabled() && this->isVisible()) {
                if (this->focusPolicy() != Qt::NoFocus) this->setFocus(Qt::ShortcutFocusReason);
                this->click();
            }
            return true;
        }
        return Base::event(event);
    }
};

// Several lines: pasted and dropped text is typed like keys.
class MultiLineEdit : public QPlainTextEdit {
public:
    MultiLineEdit(ControlNative* native, QWidget* parent);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    QPointer<ControlNative> native_;
};

// Tells the window manager that the window offers its caption alone: it can
// be moved, not minimised, maximised, resized or closed. Called whenever Qt
// may have written its own hints (creation, a change of the window's flags).
void offerCaptionOnly(QWidget* window);
// Under openbox, gives a normal window of ours (the help viewer) a window
// group of its own. Openbox keeps a toolbar that is transient for no window
// above every normal window of its group, so the forms (toolbars there) would
// otherwise cover it for good.
void keepOwnWindowGroup(QWidget* window);

// The palette role that holds a control's back colour.
QPalette::ColorRole backRoleOf(Kind kind);
// Labels and frames never take the focus, but for a label that shows a figure.
bool takesFocus(Kind kind);
bool takesFocus(const ControlNative& native);

}  // namespace platform::detail
