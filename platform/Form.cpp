// A form: its window, its place from the shared origin, its controls and the
// ways it is shown.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <type_traits>

#include "platform/Chart.h"
#include "platform/Forms.h"
#include "platform/Grid.h"
#include "platform/Services.h"
#include "platform/detail/ControlNative.h"
#include "platform/detail/OneWindow.h"
#include "platform/detail/Widgets.h"

namespace platform {

using namespace detail;

namespace {

// The cast is unchecked. It holds because add() gives each control a ControlNative, grids and
// charts included.
ControlNative* nat(const Control* control) {
    return static_cast<ControlNative*>(control->native());
}

// The origin centres the main form's size in the part of the screen free of task bars. At 15 twips
// to a pixel that size is 632 x 424, so the fallback area of 1024 x 768 gives (196, 172). On a
// smaller screen the max with 0 keeps the origin at the area's top left corner.
QPoint formOrigin() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int width = pixels(kMainFormPlace.width), height = pixels(kMainFormPlace.height);
    return QPoint(area.x() + std::max(0, (area.width() - width) / 2),
                  area.y() + std::max(0, (area.height() - height) / 2));
}

// Only the type bits are replaced; hints such as staying at the bottom are kept. Qt hides a window
// whose flags change, so its visibility is read first and a window that was up is shown again.
void setWindowType(QWidget* window, Qt::WindowFlags type) {
    const bool wasVisible = window->isVisible();
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | type);
    if (wasVisible) {
        offerCaptionOnly(window);
        window->show();
    }
}

}  // namespace

// ---------------------------------------------------------------- Form

Form::Form(std::string name) : name_(std::move(name)), native_(std::make_unique<FormNative>()) {
    trackFocus();
    installAccessibleInterfaces();
    FormNative* fn = formNativeOf(*this);
    // The way back from the native to its form: formKey() reaches onHelp through it.
    fn->form = this;
    auto* window = new FormWindow(fn);
    window->setObjectName(qstr(name_));
    window->setFont(fontOf(fn->font));
    fn->widget = window;
    // Needs fn->widget, so it comes after the window is made. The starting size of 4800 x 3600
    // twips is 320 x 240 pixels.
    move(0, 0, 4800, 3600);
}

Form::~Form() {
    FormNative* fn = formNativeOf(*this);
    // Set before anything is taken down: the signal handlers made in add(), formKey() and
    // closeRequested() test it and then do nothing.
    fn->dying = true;
    fn->lastFocused = nullptr;
    for (const auto& control : owned_) unregisterWidgets(nat(control.get()));
    // Forms standing inside this window would be deleted with it as its Qt children, so they are
    // let go while it still exists.
    releaseForms(fn);
    QWidget* window = fn->widget;
    fn->widget = nullptr;
    // Qt deletes the controls' widgets along with the window, but the natives live on until owned_
    // is destroyed after this body. Their pointers are cleared first so that none is left
    // dangling. owned_ is declared after native_, so the controls still go before the FormNative
    // they point to.
    for (const auto& control : owned_) nat(control.get())->widget = nullptr;
    disposeWindow(window);
}

void Form::setCaption(const std::string& caption) {
    FormNative* fn = formNativeOf(*this);
    fn->caption = caption;
    fn->widget->setWindowTitle(qstr(caption));
}

std::string Form::caption() const {
    return formNativeOf(*this)->caption;
}

// The twips are stored as given and the getters return those, so a caller reads back exactly what
// it set, whatever the rounding to pixels. Left 60 and top 345 lie 4 and 23 pixels from the
// origin.
void Form::move(int left, int top, int width, int height) {
    FormNative* fn = formNativeOf(*this);
    fn->left = left;
    fn->top = top;
    fn->width = width;
    fn->height = height;
    QWidget* window = fn->widget;
    // The fixed size keeps the user from resizing the form. A width or height of zero or less
    // still gives one pixel.
    window->setFixedSize(std::max(1, pixels(width)), std::max(1, pixels(height)));
    window->move(insideBackground(window) ? placeInBackground(*fn) : formOrigin() + QPoint(pixels(left), pixels(top)));
}

int Form::left() const {
    return formNativeOf(*this)->left;
}
int Form::top() const {
    return formNativeOf(*this)->top;
}
int Form::width() const {
    return formNativeOf(*this)->width;
}
int Form::height() const {
    return formNativeOf(*this)->height;
}

Color Form::backColor() const {
    return formNativeOf(*this)->back;
}

void Form::setBackColor(Color color) {
    FormNative* fn = formNativeOf(*this);
    fn->back = color;
    fn->hasBack = true;
    QPalette palette = fn->widget->palette();
    palette.setColor(QPalette::Window, colorOf(color));
    fn->widget->setPalette(palette);
    // Qt fills a top-level window from its palette anyway, but a child widget, as a form inside
    // the background is, only with this flag.
    fn->widget->setAutoFillBackground(true);
}

void Form::setFont(const FontSpec& font) {
    FormNative* fn = formNativeOf(*this);
    fn->font = font;
    fn->widget->setFont(fontOf(font));
}

void Form::setIcon(const std::string& path) {
    const QString file = qstr(path);
    // Read in the format its name gives, so that no other image format is tried.
    QImageReader reader(file, QFileInfo(file).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    // An empty path is not read at all. It gives a null image, as a failed read does, and then the
    // icon set before stays and no error is reported.
    const QImage icon = path.empty() ? QImage() : reader.read();
    if (!icon.isNull()) formNativeOf(*this)->widget->setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

void Form::setShowInTaskbar(bool show) {
    // In one window no form has a window of its own but the background, and
    // that one must stay in the task bar, the way back to every form.
    if (formsInOneWindow()) return;
    // A tool window keeps its caption but stays out of the task bar.
    setWindowType(formNativeOf(*this)->widget, show ? Qt::Window : Qt::Tool);
}

// Builds the widget for T, wraps it in a ControlNative, hands that to a new control and enters the
// control in the form's lists. The branches are chosen at compile time, and a type without one
// stops the build at the static_assert. The caller gets a reference; the form keeps the ownership.
template <class T>
T& Form::add(const std::string& name, Frame* container) {
    FormNative* fn = formNativeOf(*this);
    QWidget* parent = container ? nat(container)->widget : fn->widget;
    ControlNative* n = nullptr;
    if constexpr (std::is_same_v<T, Label>) {
        n = new ControlNative(Kind::Label, fn);
        auto* label = new FormLabel(parent);
        // A caption with angle brackets is shown as written, never read as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setIndent(0);
        label->setMargin(0);
        label->setAutoFillBackground(true);
        n->label = label;
        n->widget = label;
        registerWidget(label, n);
    } else if constexpr (std::is_same_v<T, TextBox>) {
        n = new ControlNative(Kind::TextBox, fn);
        auto* edit = new QLineEdit(parent);
        edit->setFocusPolicy(Qt::StrongFocus);
        n->line = edit;
        n->widget = edit;
        n->watch(edit);
    } else if constexpr (std::is_same_v<T, ComboBox>) {
        n = new ControlNative(Kind::ComboBox, fn);
        auto* combo = new QComboBox(parent);
        // Comes first, since the line edit that setCompleter() and the watch below need exists
        // only in an editable box.
        combo->setEditable(true);
        // Text typed and confirmed with Enter stays out of the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->setDuplicatesEnabled(true);
        combo->setFocusPolicy(Qt::StrongFocus);
        combo->setMaxVisibleItems(8);
        n->combo = combo;
        n->widget = combo;
        n->watch(combo);
        // The text part is a child widget with events of its own, so it is watched besides the
        // combo.
        n->watch(combo->lineEdit());
        n->fitLineTextAlways();
        // A pick from the list, by the mouse or the arrow keys.
        QObject::connect(combo, &QComboBox::activated, n, [n](int index) {
            if (!n->control || n->form->dying) return;
            // Qt reports a pick even of the item that is already current, when the text may have
            // been edited since. The text is set before onClick, so the handler reads the picked
            // item.
            n->combo->setEditText(n->combo->itemText(index));
            n->fire(n->control->onClick);
        });
    } else if constexpr (std::is_same_v<T, Frame>) {
        n = new ControlNative(Kind::Frame, fn);
        auto* frame = new QGroupBox(parent);
        frame->setFocusPolicy(Qt::NoFocus);
        frame->setAutoFillBackground(true);
        n->frame = frame;
        n->widget = frame;
        registerWidget(frame, n);
    } else if constexpr (std::is_same_v<T, OptionButton>) {
        n = new ControlNative(Kind::Option, fn);
        auto* option = new AccessKeyButton<QRadioButton>(parent);
        option->setFocusPolicy(Qt::StrongFocus);
        option->setAutoFillBackground(true);
        // One group for each container, or the form's own when container is null, so choosing an
        // option clears only those beside it.
        n->group = fn->optionGroup(container);
        n->group->addButton(option);
        n->button = option;
        n->widget = option;
        n->watch(option);
        QObject::connect(option, &QAbstractButton::toggled, n, [n](bool selected) {
            // Moving from one option to another toggles both; only the one becoming selected
            // raises onClick, so the handler runs once.
            if (selected && n->control && !n->form->dying) n->fire(n->control->onClick);
        });
    } else if constexpr (std::is_same_v<T, CheckBox>) {
        n = new ControlNative(Kind::Check, fn);
        auto* check = new AccessKeyButton<QCheckBox>(parent);
        check->setFocusPolicy(Qt::StrongFocus);
        check->setAutoFillBackground(true);
        n->button = check;
        n->widget = check;
        n->watch(check);
        // Follows changes in both directions, made by the user or by code; setting the value it
        // already has toggles nothing and raises nothing.
        QObject::connect(check, &QAbstractButton::toggled, n, [n](bool) {
            if (n->control && !n->form->dying) n->fire(n->control->onClick);
        });
    } else if constexpr (std::is_same_v<T, CommandButton>) {
        n = new ControlNative(Kind::Button, fn);
        auto* button = new AccessKeyButton<QPushButton>(parent);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAutoDefault(false);
        button->setDefault(false);
        n->button = button;
        n->widget = button;
        n->watch(button);
        QObject::connect(button, &QAbstractButton::clicked, n, [n] {
            if (n->control && !n->form->dying) n->fire(n->control->onClick);
        });
    } else if constexpr (std::is_same_v<T, Grid>) {
        n = createGridNative(fn, parent);
    } else {
        static_assert(std::is_same_v<T, Chart>);
        n = createChartNative(fn, parent);
    }
    // From here the native has an owner. The controls' constructors are not public, so the control
    // is made with new here, where Form is a friend, and not by make_unique.
    std::unique_ptr<Native> owned(n);
    T* control = new T(*this, name, std::move(owned));
    owned_.emplace_back(control);
    order_.push_back(control);
    // The handlers connected above test this pointer, so a signal sent while the widget was being
    // set up reached no handler.
    n->control = control;
    n->applyFont();
    if (backRoleOf(n->kind) == QPalette::Window) {
        // Labels, frames, options and check boxes start in the button face
        // colour, whatever the form's own colour.
        n->back = kGrey;
        n->hasBack = true;
        n->applyBackColor();
    }
    // While sizes are deferred, a control added to a form not shown yet takes
    // its size when it is placed (or, never placed, when the deferring ends):
    // measuring its caption now would load the fonts before the window is up.
    const bool early = sizesDeferred() && !fn->widget->isVisible();
    // Qt gives a widget without an explicit size its size hint when it is first shown, which
    // measures the text. This attribute makes the size count as set already.
    if (early) n->widget->setAttribute(Qt::WA_Resized);
    n->widget->setVisible(true);
    n->placed = !early;
    if (early) deferSize(n);
    // Run again after every control, so an order given before later controls were added is applied
    // to the chain that now includes them.
    n->form->applyTabOrder();
    return *control;
}

Label& Form::addLabel(const std::string& name, Frame* container) {
    return add<Label>(name, container);
}
TextBox& Form::addTextBox(const std::string& name, Frame* container) {
    return add<TextBox>(name, container);
}
ComboBox& Form::addComboBox(const std::string& name, Frame* container) {
    return add<ComboBox>(name, container);
}
Frame& Form::addFrame(const std::string& name, Frame* container) {
    return add<Frame>(name, container);
}
OptionButton& Form::addOptionButton(const std::string& name, Frame* container) {
    return add<OptionButton>(name, container);
}
CheckBox& Form::addCheckBox(const std::string& name, Frame* container) {
    return add<CheckBox>(name, container);
}
CommandButton& Form::addCommandButton(const std::string& name, Frame* container) {
    return add<CommandButton>(name, container);
}
Grid& Form::addGrid(const std::string& name, Frame* container) {
    return add<Grid>(name, container);
}
Chart& Form::addChart(const std::string& name, Frame* container) {
    return add<Chart>(name, container);
}

Control* Form::control(const std::string& name) const {
    // Searched in the order of adding, with exact case; of two controls with one name the first
    // added is found.
    for (Control* control : order_)
        if (control->name() == name) return control;
    return nullptr;
}

void Form::setTabOrder(const std::vector<Control*>& order) {
    FormNative* fn = formNativeOf(*this);
    fn->tabOrder = order;
    fn->applyTabOrder();
}

void Form::show() {
    FormNative* fn = formNativeOf(*this);
    QWidget* window = fn->widget;
    // A change of modality has no effect on a visible window in Qt, so the form is hidden before
    // it turns modeless and is shown again below.
    if (fn->modal) {
        window->hide();
        window->setWindowModality(Qt::NonModal);
        fn->modal = false;
    }
    // A form shown over a modal form belongs to it, so that it is not blocked;
    // in one window it stands inside the background's.
    const bool inside = takeIntoBackground(fn);
    if (!inside) {
        // Asking for the id creates the native window; until then windowHandle() is null and no
        // transient parent could be set before the form appears.
        window->winId();
        if (QWindow* handle = window->windowHandle()) handle->setTransientParent(parentWindowFor(window));
    }
    settleSizes(*this);
    nameControls(*this);
    if (!inside) offerCaptionOnly(window);
    window->show();
    formShown(window);
    bringToFront(window);
}

void Form::showModal() {
    FormNative* fn = formNativeOf(*this);
    QWidget* window = fn->widget;
    // A form that is already modal skips this setup and is only shown again and brought to the
    // front.
    if (!fn->modal) {
        // Hidden first, since the new modality takes hold only at the next show.
        if (window->isVisible()) window->hide();
        // Inside the background the forms under it are kept from the input
        // by the background (platform/OneWindow.cpp); a window is by Qt.
        if (!takeIntoBackground(fn)) {
            window->setWindowModality(Qt::ApplicationModal);
            window->winId();
            if (onWayland() && window->windowHandle())
                window->windowHandle()->setTransientParent(parentWindowFor(window));
        }
        fn->modal = true;
    }
    // Asked afresh, because a form that was already modal did not pass through
    // takeIntoBackground() in this call.
    const bool inside = insideBackground(window);
    settleSizes(*this);
    nameControls(*this);
    if (!inside) offerCaptionOnly(window);
    window->show();
    formShown(window);
    bringToFront(window);
}

void Form::hide() {
    FormNative* fn = formNativeOf(*this);
    QWidget* window = fn->widget;
    // Hidden before the modality is reset. Clearing the flag then makes the next showModal() set
    // everything up anew.
    window->hide();
    if (fn->modal) {
        window->setWindowModality(Qt::NonModal);
        fn->modal = false;
    }
}

bool Form::visible() const {
    return formNativeOf(*this)->widget->isVisible();
}

bool Form::isModal() const {
    return formNativeOf(*this)->modal;
}

void Form::setEnabled(bool enabled) {
    // Qt disables the controls along with the form; one disabled on its own stays so when the form
    // is enabled again.
    formNativeOf(*this)->widget->setEnabled(enabled);
}

Control* Form::activeControl() const {
    // Qt remembers the focus widget of an inactive window too, so a control can be returned while
    // another window is active.
    QWidget* focus = formNativeOf(*this)->widget->focusWidget();
    ControlNative* n = nativeOf(focus);
    // The background's window can hold other forms, so the focus found may belong to one of those;
    // that counts as none here.
    return n && n->form == formNativeOf(*this) ? n->control : nullptr;
}

void Form::setExitButton(CommandButton* button) {
    // The button is not owned. Null takes it away, and closeRequested() then clicks nothing.
    formNativeOf(*this)->exitButton = button;
}

void Form::setEscapeButton(CommandButton* button) {
    formNativeOf(*this)->escapeButton = button;
}

void Form::setStaysBehind(bool behind) {
    if (QWidget* window = native() ? native()->widget : nullptr) {
        // Changing a flag hides a visible window in Qt and nothing here shows it again, so this
        // belongs before show().
        window->setWindowFlag(Qt::WindowStaysOnBottomHint, behind);
        if (behind)
            setBackgroundForm(formNativeOf(*this));
        else
            releaseForms(formNativeOf(*this));
    }
}

}  // namespace platform

namespace platform::detail {

namespace {
// Codes on the scale of onKeyDown, which differ from the Qt::Key values.
constexpr int kEscapeKeyCode = 27, kF1KeyCode = 112;
}  // namespace

// True means the key is used up. With a modifier held, or with no Escape button or help handler
// set, the key is left to go on.
bool FormNative::formKey(int keyCode, int shift) {
    if (dying || shift != 0) return false;
    if (keyCode == kEscapeKeyCode && escapeButton) {
        escapeButton->click();
        // The key counts as used even when the button is disabled and click() did nothing.
        return true;
    }
    if (keyCode == kF1KeyCode && form->onHelp) {
        // A copy, since the handler may replace onHelp or destroy the form while it runs; no
        // member is touched after the call.
        const std::function<void()> help = form->onHelp;
        EventScope scope;
        guard(help);
        return true;
    }
    return false;
}

void FormNative::closeRequested() {
    if (dying || !exitButton) return;
    // Clicked once the request has been answered, since the exit may unload
    // the form; a button gone by then clicks nothing.
    QPointer<ControlNative> exit(nativeOf(*exitButton));
    // A zero timer runs once control is back in the event loop. With the button's native as
    // context, Qt drops the call if that is destroyed first.
    QTimer::singleShot(0, exit, [exit] {
        // Tested again at the time of the click, because the form may have begun to go down since
        // the request.
        if (exit && exit->control && !exit->form->dying) static_cast<CommandButton*>(exit->control)->click();
    });
}

}  // namespace platform::detail
