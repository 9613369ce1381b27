// The forms inside the background's window, on Wayland alone: their places,
// the caption bars of the smaller ones, which form is in front and has the
// keyboard, and the input a modal form takes from the forms under it.
#include "platform/detail/OneWindow.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QPointerEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "platform/detail/ControlNative.h"
#include "platform/detail/Toolkit.h"
#include "platform/detail/Widgets.h"

namespace platform::detail {

namespace {

bool oneWindowAsked = false;
FormNative* backgroundForm = nullptr;
QPointer<QWidget> background;

// The border and caption bar of a form smaller than the background, in
// pixels, as the period's dialogs had them.
constexpr int kBorder = 3;
constexpr int kCaptionBar = 18;

FormNative* formOfWindow(const QWidget* window) {
    const auto* form = dynamic_cast<const FormWindow*>(window);
    return form ? form->form() : nullptr;
}

bool fillsBackground(const FormNative& form) {
    return backgroundForm && form.left == backgroundForm->left && form.top == backgroundForm->top &&
           form.width == backgroundForm->width && form.height == backgroundForm->height;
}

// The forms inside the background, from the bottom up.
std::vector<QWidget*> formsInside() {
    std::vector<QWidget*> forms;
    if (!background) return forms;
    for (QObject* child : background->children())
        if (auto* form = dynamic_cast<FormWindow*>(child)) forms.push_back(form);
    return forms;
}

QWidget* frontForm() {
    const std::vector<QWidget*> forms = formsInside();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if ((*it)->isVisible()) return *it;
    return nullptr;
}

// The modal form highest up, if one is shown.
QWidget* modalForm() {
    const std::vector<QWidget*> forms = formsInside();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if (FormNative* form = formOfWindow(*it); (*it)->isVisible() && form && form->modal) return *it;
    return nullptr;
}

int heightOf(const QWidget* form) {
    return background ? static_cast<int>(background->children().indexOf(const_cast<QWidget*>(form))) : -1;
}

bool holdsKeyboard(const QWidget* form) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && form->isActiveWindow() && (focus == form || form->isAncestorOf(focus));
}

// The window bears the caption of the form in front that fills it, as that
// form's own title bar would cover the background's on X.
void retitle() {
    if (!background || !backgroundForm) return;
    QString title = qstr(backgroundForm->caption);
    const std::vector<QWidget*> forms = formsInside();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        const FormNative* form = formOfWindow(*it);
        if ((*it)->isVisible() && form && fillsBackground(*form)) {
            title = (*it)->windowTitle();
            break;
        }
    }
    if (background->windowTitle() != title) background->setWindowTitle(title);
}

// The control a form not in front was given the focus on, for when it comes to the front.
QHash<const QWidget*, QPointer<QWidget>>& waitingFocus() {
    static QHash<const QWidget*, QPointer<QWidget>> waiting;
    return waiting;
}

bool canTakeKeyboard(const QWidget* form, const QWidget* widget) {
    return widget && widget != form && form->isAncestorOf(widget) && widget->isVisible() && widget->isEnabled();
}

// The first control that Tab would reach in the form, as an activated window
// with no focus of its own gives it.
QWidget* firstInChain(QWidget* form) {
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && canTakeKeyboard(form, w)) return w;
    return nullptr;
}

// The keyboard goes to the form, where it was last, as to a window being activated.
void giveKeyboard(QWidget* form) {
    QWidget* to = waitingFocus().take(form).data();
    if (!canTakeKeyboard(form, to)) to = form->focusWidget();
    if (!canTakeKeyboard(form, to)) to = firstInChain(form);
    if (!to) to = form;
    if (QApplication::focusWidget() != to) to->setFocus(Qt::ActiveWindowFocusReason);
}

// The border and caption bar of a form smaller than the background: a
// sibling just under the form, in the active colours while the form has the
// keyboard.
class FormCaption : public QWidget {
public:
    explicit FormCaption(QWidget* form) : QWidget(form->parentWidget()), form_(form) {
        form->installEventFilter(this);
        QObject::connect(form, &QObject::destroyed, this, &QObject::deleteLater);
        QObject::connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
        follow();
        setVisible(form->isVisible());
    }
    QWidget* form() const { return form_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != form_) return false;
        switch (event->type()) {
            case QEvent::Show:
                follow();
                show();
                stackUnder(form_);
                break;
            case QEvent::Hide:
                hide();
                break;
            case QEvent::Move:
            case QEvent::Resize:
                follow();
                break;
            case QEvent::ZOrderChange:
                stackUnder(form_);
                break;
            case QEvent::WindowTitleChange:
                update();
                break;
            default:
                break;
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        if (!form_) return;
        QPainter painter(this);
        const QPalette palette = QApplication::palette();
        const QBrush face = palette.brush(QPalette::Button);
        qDrawWinPanel(&painter, rect(), palette, false, &face);
        const QRect bar(kBorder, kBorder, width() - 2 * kBorder, kCaptionBar - 1);
        const bool active = holdsKeyboard(form_);
        painter.fillRect(bar, active ? QColor(0, 0, 128) : QColor(128, 128, 128));
        painter.setPen(active ? QColor(255, 255, 255) : QColor(192, 192, 192));
        painter.setFont(fontOf(FontSpec{"MS Sans Serif", 8.25, true}));
        const QRect text = bar.adjusted(3, 0, -3, 0);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         cutToWidth(painter.fontMetrics(), form_->windowTitle(), Qt::AlignLeft, text.width()));
    }

private:
    void follow() {
        if (form_) setGeometry(form_->geometry().adjusted(-kBorder, -(kBorder + kCaptionBar), kBorder, kBorder));
    }
    QPointer<QWidget> form_;
};

// The caption bar of a form inside the background (nullptr: it has none).
// One whose form is gone, waiting to be deleted, is no form's.
FormCaption* captionOf(const QWidget* form) {
    if (!background || !form) return nullptr;
    for (QObject* child : background->children())
        if (auto* caption = dynamic_cast<FormCaption*>(child); caption && caption->form() == form) return caption;
    return nullptr;
}

// The form inside the background that a widget belongs to (a caption bar
// belongs to its form); nullptr for the background itself.
QWidget* formHolding(QWidget* widget) {
    for (QWidget* w = widget; w && w != background; w = w->parentWidget()) {
        if (w->parentWidget() != background) continue;
        if (auto* caption = dynamic_cast<FormCaption*>(w)) return caption->form();
        return dynamic_cast<FormWindow*>(w) ? w : nullptr;
    }
    return nullptr;
}

bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
    }
}

// The widget of the background's window that the pointer of an event to
// the window itself is over: Qt gives the focus to a widget clicked before
// the click reaches it, so a click on a form under a modal one is stopped on
// its way to the window.
QWidget* widgetUnderPointer(QEvent* event) {
    auto* pointer = dynamic_cast<QPointerEvent*>(event);
    if (!pointer || pointer->pointCount() == 0) return nullptr;
    QWidget* under = background->childAt(pointer->point(0).position().toPoint());
    return under ? under : background.data();
}

// What the window manager does between windows, done between the forms
// inside the background: a modal form takes the input from the forms under
// it, and the window bears the caption of the form that fills it.
class FormsGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (!background) return false;
        if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::WindowTitleChange) {
            auto* widget = receiver->isWidgetType() ? static_cast<QWidget*>(receiver) : nullptr;
            if (widget && widget->parentWidget() == background && formOfWindow(widget)) retitle();
            return false;
        }
        if (!isInput(type)) return false;
        QWidget* modal = modalForm();
        if (!modal) return false;
        QWidget* target = nullptr;
        if (receiver->isWidgetType())
            target = static_cast<QWidget*>(receiver);
        else if (receiver == background->windowHandle())
            target = widgetUnderPointer(event);
        if (!target || target->window() != background) return false;
        QWidget* form = formHolding(target);
        return !form || heightOf(form) < heightOf(modal);
    }
};

void guardTheForms() {
    static QPointer<FormsGuard> guard;
    if (guard || !qApp) return;
    guard = new FormsGuard(qApp);
    qApp->installEventFilter(guard);
}

}  // namespace

bool formsInOneWindow() {
    return oneWindowAsked || onWayland();
}

void setFormsInOneWindow(bool oneWindow) {
    oneWindowAsked = oneWindow;
}

void setBackgroundForm(FormNative* form) {
    if (backgroundForm && backgroundForm != form) releaseForms(backgroundForm);
    backgroundForm = form;
    background = form ? form->widget : nullptr;
}

bool takeIntoBackground(FormNative* form) {
    QWidget* window = form->widget;
    if (insideBackground(window)) return true;
    if (!formsInOneWindow() || !background || !window || form == backgroundForm) return false;
    window->setParent(background, Qt::SubWindow);
    // A window fills itself in its colour; a child shows its parent's through
    // unless it is told to fill itself, and would take its parent's colour.
    if (!form->hasBack) {
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
        window->setPalette(palette);
    }
    window->setAutoFillBackground(true);
    if (!fillsBackground(*form)) new FormCaption(window);
    window->move(placeInBackground(*form));
    guardTheForms();
    return true;
}

bool insideBackground(const QWidget* window) {
    return window && background && window->parentWidget() == background && formOfWindow(window);
}

QPoint placeInBackground(const FormNative& form) {
    if (!backgroundForm) return {};
    QPoint at(pixels(form.left) - pixels(backgroundForm->left), pixels(form.top) - pixels(backgroundForm->top));
    if (captionOf(form.widget)) at += QPoint(kBorder, kBorder + kCaptionBar);
    return at;
}

void bringFormToFront(QWidget* window) {
    QWidget* top = window->window();
    if (!top->isActiveWindow()) bringToFront(top);
    window->raise();
    retitle();
    QPointer<QWidget> form(window);
    QTimer::singleShot(0, window, [form] {
        if (form && form->isVisible() && form == frontForm()) giveKeyboard(form);
    });
}

void keyboardToFrontForm() {
    if (QWidget* front = frontForm())
        giveKeyboard(front);
    else if (background && background->isVisible())
        background->setFocus(Qt::ActiveWindowFocusReason);
}

bool focusWaitsForFront(QWidget* form, QWidget* control) {
    if (!insideBackground(form) || form == frontForm()) return false;
    waitingFocus().insert(form, control);
    return true;
}

FormNative* formInFront(const QWidget* window) {
    if (!window || window != background) return nullptr;
    QWidget* front = frontForm();
    return front ? formOfWindow(front) : nullptr;
}

void releaseForms(FormNative* form) {
    if (!form || form != backgroundForm) return;
    for (QWidget* inside : formsInside()) {
        inside->hide();
        inside->setParent(nullptr, kFormWindowFlags);
    }
    backgroundForm = nullptr;
    background = nullptr;
}

bool isFormCaption(const QObject* object) {
    return dynamic_cast<const FormCaption*>(object) != nullptr;
}

}  // namespace platform::detail
