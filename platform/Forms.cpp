// The forms and their controls over Qt widgets. The events keep the meaning
// the forms were written for (see Forms.h): keys are filtered before the
// widget sees them, pasted text is typed character by character, LostFocus
// comes only from a move between two controls of one form, and an access key
// moves the focus before it clicks.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QWindow>
#include <algorithm>
#include <array>
#include <type_traits>

#include "platform/ControlNative.h"
#include "platform/Grid.h"
#include "platform/Services.h"

namespace platform {

using detail::ControlNative;
using detail::FormNative;
using detail::Kind;
using detail::nativeOf;
using detail::qstr;
using detail::str;

namespace detail {

namespace {

// ---------------------------------------------------------------- widgets to controls

QHash<const QWidget*, ControlNative*>& registry() {
    // Both sides are plain pointers and neither is owned. An entry has to go before its native or
    // widget does, or a later lookup would hand out a dead control.
    static QHash<const QWidget*, ControlNative*> widgets;
    return widgets;
}

// ---------------------------------------------------------------- key codes

// The characters 128 .. 159 of the Western Windows code page.
constexpr std::array<char16_t, 32> kWindows1252 = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The character code of a character: Latin-1 as it is, the other characters
// of the Western code page by their place there, anything else "?".
int characterCode(char32_t ch) {
    // The euro sign 0x20AC stands at index 0 of the table and gives 128; the Greek alpha 0x3B1 is
    // not there and gives 63, the code of "?". The zeros in the table mark empty places and must
    // not match.
    if (ch < 256) return static_cast<int>(ch);
    for (std::size_t i = 0; i < kWindows1252.size(); ++i)
        if (kWindows1252[i] != 0 && kWindows1252[i] == ch) return static_cast<int>(128 + i);
    return '?';
}

// The way back from characterCode: 128 gives the euro sign, 65 gives "A". Zero, negative codes and
// codes above 255 give an empty string, so a handler that sets such a code inserts nothing.
QString characterOf(int code) {
    if (code >= 128 && code < 160 && kWindows1252[code - 128] != 0) return QString(QChar(kWindows1252[code - 128]));
    if (code > 0 && code < 256) return QString(QChar(static_cast<char16_t>(code)));
    return QString();
}

// Drops the keypad flag, which Qt reports among the modifiers; keyCodeOf reads that flag from the
// event itself.
Qt::KeyboardModifiers modifiersOf(const QKeyEvent* event) {
    return event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The bits add up: Shift is 1, Ctrl 2 and Alt 4, so Ctrl+Shift gives 3. The Meta key is not
// reported.
int shiftBits(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = modifiersOf(event);
    return (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) | (mods & Qt::AltModifier ? 4 : 0);
}

// One row of the tables below: a Qt key and the code the handlers get for it. Several keys may
// share a code, as a sign and its shifted sign do.
struct KeyCode {
    int key;
    int code;
};

// The key codes of the keys that are not digits, letters or function keys.
// The shifted digits and signs of a US keyboard are their unshifted keys.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 8},      {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},      {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},        {Qt::Key_Enter, 13},       {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},           {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},         {Qt::Key_PageUp, 33},      {Qt::Key_PageDown, 34},    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},          {Qt::Key_Left, 37},        {Qt::Key_Up, 38},          {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},          {Qt::Key_Select, 41},      {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},        {Qt::Key_Help, 47},        {Qt::Key_NumLock, 144},    {Qt::Key_ScrollLock, 145},
    {Qt::Key_ParenRight, 48},    {Qt::Key_Exclam, 49},      {Qt::Key_At, 50},          {Qt::Key_NumberSign, 51},
    {Qt::Key_Dollar, 52},        {Qt::Key_Percent, 53},     {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56},      {Qt::Key_ParenLeft, 57},   {Qt::Key_Semicolon, 186},  {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},        {Qt::Key_Plus, 187},       {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},        {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},     {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},        {Qt::Key_Question, 191},   {Qt::Key_QuoteLeft, 192},  {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},  {Qt::Key_BraceLeft, 219},  {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
};

// The keypad's own keys.
constexpr KeyCode kKeypadCodes[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109}, {Qt::Key_Period, 110}, {Qt::Key_Slash, 111},
};

// The key code KeyDown gives: the key itself, whatever the shift keys make of it.
int keyCodeOf(const QKeyEvent* event) {
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // The 5 of the main keys gives 48 + 5 = 53, the 5 of the keypad 96 + 5 = 101.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return (keypad ? 96 : 48) + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 65 + (key - Qt::Key_A);
    // Qt numbers the function keys in sequence, so F1 gives 112 and F12 gives 123.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    // A keypad key that is not in the small table falls through to the general one: the keypad's
    // Enter still gives 13. The small table must come first, because both hold the asterisk, plus,
    // minus, period and slash.
    if (keypad)
        for (const KeyCode& entry : kKeypadCodes)
            if (entry.key == key) return entry.code;
    for (const KeyCode& entry : kKeyCodes)
        if (entry.key == key) return entry.code;
    // Zero stands for a key without a code. The callers then skip KeyDown altogether, since a
    // handler's zero means that the key is swallowed.
    return 0;
}

// The character code KeyPress gives, or -1 for a key that types nothing
// (Tab, arrows, Delete, function keys, Alt combinations).
int pressCodeOf(const QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = modifiersOf(event);
    // These keys may carry a control character as their text, so they are sorted out before the
    // text is looked at.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete) return -1;
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) return -1;
    // Ctrl+Enter gives the line feed 10, plain Enter the carriage return 13. Both are accepted as
    // a line break further on.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return mods & Qt::ControlModifier ? 10 : 13;
    if (key == Qt::Key_Backspace) return 8;
    if (key == Qt::Key_Escape) return 27;
    // Ctrl+A gives 1 and Ctrl+Z gives 26. The code is worked out from the key, not from the
    // event's text; a Ctrl combination outside these ranges types nothing.
    if (mods & Qt::ControlModifier) {
        // Control characters, as the keyboard makes them.
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return 1 + (key - Qt::Key_A);
        if (key == Qt::Key_BracketLeft) return 27;
        if (key == Qt::Key_Backslash) return 28;
        if (key == Qt::Key_BracketRight) return 29;
        return -1;
    }
    const QString text = event->text();
    if (text.isEmpty()) return -1;
    // Read as UCS-4, so that a character outside the basic plane counts as one character and not
    // as two surrogates.
    const char32_t first = text.toUcs4().value(0);
    if (first == 0 || first == 127) return -1;
    return characterCode(first);
}

// ---------------------------------------------------------------- widgets

class FormWindow : public QWidget {
public:
    // With CustomizeWindowHint Qt adds just the decorations that are named: a title bar, with no
    // close, minimise or maximise button asked for.
    explicit FormWindow(FormNative* form)
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), form_(form) {
        // Heads the focus chain, so that the chain can be ordered freely after it.
        auto* head = new QWidget(this);
        head->setFocusPolicy(Qt::StrongFocus);
        head->hide();
    }

protected:
    // Tab and Shift+Tab follow the form's order, whatever the widgets' chain.
    bool focusNextPrevChild(bool next) override {
        // When the form is going away, or none of its controls can take the focus, Qt's own chain
        // decides.
        if (form_ && !form_->dying && form_->focusNext(next)) return true;
        return QWidget::focusNextPrevChild(next);
    }

    // A key that reaches the window itself (no control has the focus) goes to the form's key preview.
    void keyPressEvent(QKeyEvent* event) override {
        Form* form = form_ && !form_->dying ? form_->form : nullptr;
        if (form && form->onKeyDown) {
            // Keys without a code, and all keys when the form has no handler, go on to Qt's
            // default handling. A key that was given to the handler ends here, whatever the
            // handler makes of the code.
            if (int code = keyCodeOf(event); code != 0) {
                const int shift = shiftBits(event);
                // A copy, so that the handler can assign onKeyDown anew without destroying the
                // function it is running in.
                const auto handler = form->onKeyDown;
                EventScope scope;
                guard([&] { handler(code, shift); });
                return;
            }
        }
        QWidget::keyPressEvent(event);
    }

    // Forms are left through their own buttons; only the end of the run closes them.
    void closeEvent(QCloseEvent* event) override {
        if (quitting())
            event->accept();
        else
            event->ignore();
    }

private:
    FormNative* form_;
};

// An access key focuses the button and clicks it at once (Qt would click it
// a moment later, after the focus had long been given elsewhere).
template <class Base>
class AccessKeyButton : public Base {
public:
    explicit AccessKeyButton(QWidget* parent) : Base(parent) {}

protected:
    // An unambiguous shortcut ends here even when the button is disabled or hidden, so that Base
    // does not start its own delayed click. A shortcut shared by several widgets goes to Base,
    // which moves the focus among them without clicking.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            if (this->isEnabled() && this->isVisible()) {
                // The focus moves first, so the LostFocus handler of the control being left has
                // run before onClick reads what it may have changed.
                if (this->focusPolicy() != Qt::NoFocus) this->setFocus(Qt::ShortcutFocusReason);
                this->click();
            }
            return true;
        }
        return Base::event(event);
    }
};

// A label whose text may have a colour of its own: the text is drawn in the
// foreground colour, the border always in the window-text colour.
class FormLabel : public QLabel {
public:
    explicit FormLabel(QWidget* parent) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        // The border needs a second pass just when the label has both a box and a text colour of
        // its own, since QLabel has then drawn the frame in that colour. Label::setForeColor makes
        // this case by switching the foreground role.
        if (frameShape() != QFrame::Box || foregroundRole() == QPalette::WindowText) return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        // A pen of one pixel draws the right and bottom lines one pixel beyond the rectangle, so a
        // label of 100 by 20 is outlined with a rectangle of 99 by 19 to stay inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Several lines: pasted and dropped text is typed like keys.
class MultiLineEdit : public QPlainTextEdit {
public:
    MultiLineEdit(ControlNative* native, QWidget* parent) : QPlainTextEdit(parent), native_(native) {}

protected:
    // Qt brings both a paste and a drop through here. The base version is not called: typeText
    // sends each character through onKeyPress instead, and content without text is ignored.
    void insertFromMimeData(const QMimeData* source) override {
        if (source && source->hasText() && native_) native_->typeText(source->text());
    }

private:
    // Clears itself when the native is destroyed. The widget can live a little longer, waiting for
    // its deferred deletion, and must then type nothing.
    QPointer<ControlNative> native_;
};

// The palette role that paints the control's background. Setting and reading the back colour both
// go by it, and Form::add gives the grey start colour to the kinds that come out as Window.
QPalette::ColorRole backRoleOf(Kind kind) {
    switch (kind) {
        case Kind::TextBox:
        case Kind::ComboBox:
        case Kind::Grid:
            return QPalette::Base;
        case Kind::Button:
            return QPalette::Button;
        default:
            return QPalette::Window;
    }
}

// Labels and frames are left out of the tab order, and Control::setFocus does nothing for them.
bool takesFocus(Kind kind) {
    return kind != Kind::Label && kind != Kind::Frame;
}

// ---------------------------------------------------------------- focus

void focusChanged(QWidget* old, QWidget* now) {
    // Connected to the application's focus signal, so it hears of moves in all windows. A widget
    // that belongs to no control gives null, as does a null widget when the focus leaves the
    // application or comes back to it.
    ControlNative* from = nativeOf(old);
    ControlNative* to = nativeOf(now);
    if (from == to) return;  // within one control (a combo and its edit) or outside the forms
    // A move to another form or out of the application raises no LostFocus: the control stays the
    // last focused one of its form and is left later, or not at all.
    if (from && to && from->form == to->form && !from->form->dying) {
        const auto handler = from->control->onLostFocus;
        from->fire(handler);
        // The handler may have moved the focus on; that move had its own events.
        if (QApplication::focusWidget() != now) return;
        // Looked up again, because the handler may have destroyed the control that was found
        // before it ran. The test above compares just the address of the widget, which is possible
        // even when the widget is gone.
        to = nativeOf(now);
    }
    // Coming back from another window to the same control is no new GotFocus. If B had the focus
    // when the form was left, a return to B is silent, while a click on A raises GotFocus for A
    // without a LostFocus for B.
    if (to && !to->form->dying && to->form->lastFocused != to->control) {
        // Recorded before the handler runs. A handler that moves the focus on causes a nested call
        // here, which must find this control as the last one and may then put its own in place.
        to->form->lastFocused = to->control;
        const auto handler = to->control->onGotFocus;
        to->fire(handler);
    }
}

// Each Form constructor calls this, but one connection must serve them all, or the focus events
// would come several times. Without an application object the flag stays unset, so that a later
// form can still connect.
void trackFocus() {
    static bool connected = false;
    if (connected || !qApp) return;
    connected = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, &focusChanged);
}

// The positions of the forms count from the corner of an area of 9480 by 6360 twips centred on the
// primary screen. On a screen smaller than that the area starts at the screen's corner instead of
// to the left of it or above it.
QPoint formOrigin() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int width = pixels(9480), height = pixels(6360);
    return QPoint(area.x() + std::max(0, (area.width() - width) / 2),
                  area.y() + std::max(0, (area.height() - height) / 2));
}

void setWindowType(QWidget* window, Qt::WindowFlags type) {
    const bool wasVisible = window->isVisible();
    // Just the bits of the window type are exchanged; the hints for the title bar stay. Qt hides a
    // window whose flags are set, which is why its visibility is read before and restored after.
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | type);
    if (wasVisible) window->show();
}

}  // namespace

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

// One native may have several widgets: a combo box is entered under itself and under its edit. A
// widget that is entered again changes to the new native.
void registerWidget(QWidget* widget, ControlNative* native) {
    if (!widget) return;
    registry().insert(widget, native);
}

void unregisterWidgets(ControlNative* native) {
    auto& widgets = registry();
    // Goes through the whole table, as the natives do not know their entries. erase gives the next
    // position, so the iterator moves on by itself only when nothing was removed.
    for (auto it = widgets.begin(); it != widgets.end();) {
        if (it.value() == native)
            it = widgets.erase(it);
        else
            ++it;
    }
}

ControlNative* nativeOf(const QWidget* widget) {
    const auto& widgets = registry();
    if (widgets.isEmpty()) return nullptr;
    // Climbs the parents, so that an inner widget of a control leads to that control. The window
    // itself is still looked up, but the climb ends there: a menu or dialog whose parent is a
    // control does not count as part of it.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto it = widgets.constFind(w); it != widgets.constEnd()) return it.value();
        if (w->isWindow()) break;
    }
    return nullptr;
}

// ---------------------------------------------------------------- FormNative

std::vector<Control*> FormNative::focusOrder() const {
    // The controls of the set tab order come first, then the others in the form's own order. With
    // the controls A, B, C and a tab order of C, A the result is C, A, B. Labels, frames, controls
    // without a widget and repeated entries are left out.
    std::vector<Control*> order;
    auto add = [&](Control* control) {
        ControlNative* native = control ? nativeOf(*control) : nullptr;
        if (!native || !takesFocus(native->kind) || !native->widget) return;
        if (std::find(order.begin(), order.end(), control) == order.end()) order.push_back(control);
    };
    // An entry is compared by address with the form's own controls before it is used, so one that
    // is not among them is passed over without being touched.
    for (Control* control : tabOrder)
        if (std::find(form->controls().begin(), form->controls().end(), control) != form->controls().end())
            add(control);
    for (Control* control : form->controls()) add(control);
    return order;
}

void FormNative::applyTabOrder() {
    // Qt's own chain too, for the focus a window gives when it is activated.
    const std::vector<Control*> order = focusOrder();
    // Links each widget to the one before it, so the chain comes out in the order of the list. It
    // has to be done again whenever a control is added or a text box changes its widget, since Qt
    // puts new widgets at the end.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(nativeOf(*order[i - 1])->widget, nativeOf(*order[i])->widget);
}

bool FormNative::focusNext(bool forward) {
    const std::vector<Control*> order = focusOrder();
    if (order.empty()) return false;
    const int count = static_cast<int>(order.size());
    ControlNative* current = nativeOf(QApplication::focusWidget());
    // Stays -1 when the focus is on none of the ordered controls; the search then starts before
    // the first control or, going backward, after the last.
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (current && order[i] == current->control) at = i;
    // The last step comes round to the current control itself, so when it is the only one that can
    // take the focus, Tab stays there and counts as handled.
    for (int step = 1; step <= count; ++step) {
        // Adding 2 * count keeps the sum from going negative before the remainder is taken. With
        // three controls, going back from index 0 gives (0 - 1 + 6) % 3 = 2; without a current
        // control, going back gives (3 - 1 + 6) % 3 = 2 and going forward (-1 + 1 + 6) % 3 = 0.
        const int i = ((at < 0 ? (forward ? -1 : count) : at) + (forward ? step : -step) + 2 * count) % count;
        QWidget* candidate = nativeOf(*order[i])->widget;
        // Visibility is asked relative to the form, so a control inside a hidden frame is skipped
        // although it was not hidden itself.
        if (candidate->isVisibleTo(widget) && candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

// Option buttons exclude each other within one container; a null container stands for the form
// itself. The reference points into the map, so a group made on the first call is kept there. The
// window is the group's Qt parent and deletes it.
QButtonGroup* FormNative::optionGroup(const Frame* container) {
    QButtonGroup*& group = optionGroups[container];
    if (!group) {
        group = new QButtonGroup(widget);
        group->setExclusive(true);
    }
    return group;
}

// ---------------------------------------------------------------- ControlNative

ControlNative::ControlNative(Kind kind, FormNative* form) : kind(kind), form(form), font(form->font) {}

// Qt forgets a destroyed event filter by itself, but the registry does not, so the entries are
// taken out here.
ControlNative::~ControlNative() {
    unregisterWidgets(this);
}

// For widgets whose events must pass through eventFilter. Labels and frames are just registered,
// since they have no keys or text to watch.
void ControlNative::watch(QWidget* watched) {
    registerWidget(watched, this);
    watched->installEventFilter(this);
}

// The edit of a text box with one line or of a combo box. It is null for a multi-line box and for
// the other kinds, and callers use that to tell them apart.
QLineEdit* ControlNative::lineEdit() const {
    if (line) return line;
    if (combo) return combo->lineEdit();
    return nullptr;
}

// The numbers are kept as they were given and converted for the widget here, so a value read back
// has not been rounded to whole pixels.
void ControlNative::applyGeometry() {
    if (widget) widget->setGeometry(pixelRect(left, top, width, height));
}

void ControlNative::applyFont() {
    if (!widget) return;
    widget->setFont(fontOf(font));
    // Another font changes the size of the caption, so a label that sizes itself is measured
    // again.
    applyAutoSize();
}

void ControlNative::applyBackColor() {
    // Until a colour has been set, the widget keeps the one from its inherited palette.
    if (!widget || !hasBack) return;
    const QPalette::ColorRole role = backRoleOf(kind);
    QPalette palette = widget->palette();
    palette.setColor(role, colorOf(back));
    // Buttons of all kinds fill their background with the button colour.
    if (role == QPalette::Window) palette.setColor(widget->backgroundRole(), colorOf(back));
    widget->setPalette(palette);
    // Labels, frames, options and check boxes do not paint the Window role by themselves; without
    // this the colour would be set but not seen. Text boxes and push buttons paint their own
    // background.
    if (role == QPalette::Window) widget->setAutoFillBackground(true);
}

void ControlNative::applyAutoSize() {
    if (!label) return;
    // Must come before the size hint is read: with word wrap on, the hint would be that of a text
    // broken into several lines.
    label->setWordWrap(!autoSize);
    if (!autoSize) return;
    // One line, as wide as the caption and a little more.
    const QSize hint = label->sizeHint();
    const int padding = border ? 4 : 2;
    // A hint of 50 pixels becomes 54 with a border and 52 without, stored in twips. The width and
    // height that were set before are overwritten, so the label keeps the measured size when
    // autoSize is turned off again.
    width = (hint.width() + padding) * kTwipsPerPixel;
    height = hint.height() * kTwipsPerPixel;
    applyGeometry();
}

// The handler may do anything, including destroying this object. Callers that go on afterwards
// test a QPointer, and where needed the form's dying flag, before they touch a member.
void ControlNative::fire(const std::function<void()>& handler) {
    if (!handler) return;
    EventScope scope;
    // A copy: the handler may replace itself.
    const std::function<void()> run = handler;
    guard(run);
}

// Puts one character into the box, whatever its widget. The code decides what is done; original is
// the character the code was made from and is given when no handler changed it. So an alpha, whose
// code is just that of "?", still goes in as an alpha.
void ControlNative::insertCharacter(int code, const QString& original) {
    if (locked) return;
    if (QLineEdit* edit = lineEdit()) {
        if (edit->isReadOnly()) return;
        // A backspace can get here when pasted text holds one or when a handler turns another key
        // into it. It deletes and inserts nothing.
        if (code == 8) {
            edit->backspace();
        } else if (code != 13 && code != 10) {
            edit->insert(original.isEmpty() ? characterOf(code) : original);
        }
    } else if (multi) {
        if (multi->isReadOnly()) return;
        if (code == 8) {
            multi->textCursor().deletePreviousChar();
            return;
        }
        const QString text = code == 13 || code == 10 ? QString("\n")
                             : original.isEmpty()     ? characterOf(code)
                                                      : original;
        // Qt counts the end of the last paragraph as a character, so "abc" has a count of 4 and a
        // length of 3. QPlainTextEdit has no limit of its own, which is why it is kept here; a
        // QLineEdit has been given its limit.
        if (maxLength > 0 && multi->document()->characterCount() - 1 >= maxLength) return;
        multi->insertPlainText(text);
    }
}

// Each character goes through onKeyPress as if it had been typed, so the checks and conversions of
// a handler also hold for pasted and dropped text. The whole text is not inserted at once for that
// reason.
void ControlNative::typeText(const QString& pasted) {
    if (!isTextEntry() || !control) return;
    QString text = pasted;
    // The pair must be replaced before the single "\r", or each Windows line break would become
    // two.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    if (singleLine()) {
        // A box of one line takes the first line only.
        if (const int end = text.indexOf('\n'); end >= 0) text.truncate(end);
    }
    // A handler may close the form in the middle of the text; the rest is then dropped.
    QPointer<ControlNative> alive(this);
    for (const char32_t ch : text.toUcs4()) {
        const QString original = QString::fromUcs4(&ch, 1);
        const int typed = ch == '\n' ? 13 : characterCode(ch);
        int code = typed;
        if (control->onKeyPress) {
            // Read anew for each character, so a handler that replaces itself takes effect from
            // the next one.
            const auto handler = control->onKeyPress;
            fire([&] { handler(code); });
            if (!alive) return;
        }
        // A handler sets the code to zero to refuse the character; the ones after it are still
        // typed.
        if (code == 0) continue;
        // If the handler turns "a", 97, into 65, the two differ and "A" is inserted by its code.
        // An untouched code inserts the character as it was pasted.
        insertCharacter(code, code == typed ? original : QString());
    }
}

// True means that the key is used up and the widget does not see it; false lets the widget handle
// it. The stages are the form's onKeyDown, the control's onKeyDown, the special cases for buttons
// and pasting, and last onKeyPress.
bool ControlNative::keyPress(QKeyEvent* event) {
    QPointer<ControlNative> alive(this);
    const int key = event->key();

    int keyCode = keyCodeOf(event);
    // The form's key preview comes first, then the control's KeyDown: either may swallow the key.
    if (keyCode != 0 && form->form && form->form->onKeyDown) {
        const int shift = shiftBits(event);
        const auto handler = form->form->onKeyDown;
        fire([&] { handler(keyCode, shift); });
        // After a handler that destroyed the control or its form, the key must not reach the
        // widget, so it is reported as used up.
        if (!alive || form->dying) return true;
        if (keyCode == 0) return true;
    }
    if (keyCode != 0 && control->onKeyDown) {
        // Takes over what the form's handler left, so a code changed there is the one the
        // control's handler sees. The steps after this go by the Qt key: a change to another code
        // than zero does not alter what is typed.
        int code = keyCode;
        const int shift = shiftBits(event);
        const auto handler = control->onKeyDown;
        fire([&] { handler(code, shift); });
        if (!alive || form->dying) return true;
        if (code == 0) return true;
    }

    if (kind == Kind::Button && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !(modifiersOf(event) & (Qt::AltModifier | Qt::ControlModifier))) {
        // Enter on a focused button clicks it, as Space does.
        if (button && button->isEnabled()) button->click();
        // The key is used up even when the button is disabled, and it raises no onKeyPress.
        return true;
    }

    // The paste shortcut comes after both onKeyDown handlers, so either can stop it. The widget
    // must not see it, as it would insert the text without asking onKeyPress.
    if (isTextEntry() && event->matches(QKeySequence::Paste)) {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) typeText(clipboard->text());
        return true;
    }

    if (isTextEntry() && (modifiersOf(event) & (Qt::AltModifier | Qt::MetaModifier)) && !event->text().isEmpty()) {
        // An Alt+letter that is no access key of the window types nothing.
        beep();
        return true;
    }

    const int typed = pressCodeOf(event);
    // Arrows, Delete, Tab and function keys leave here: they have had their onKeyDown and the
    // widget now does its usual work.
    if (typed < 0) return false;  // a key that types nothing: the widget's own
    int code = typed;
    if (control->onKeyPress) {
        const auto handler = control->onKeyPress;
        fire([&] { handler(code); });
        if (!alive || form->dying) return true;
    }
    // Zero from the handler swallows the key. This must be tested before the code is compared, or
    // it would be taken for a changed character.
    if (code == 0) return true;
    if (code == typed) {
        // Enter in a box of one line does nothing, and is nothing else either.
        if ((code == 13 || code == 10) && singleLine()) return true;
        // Codes from 32 up are text; where the control does not let text keys pass, they stop
        // here. Lower codes, such as 8 for Backspace, still go to the widget.
        if (!passTextKeys() && code >= 32) return true;
        return false;  // the widget takes the key into the box as it is now
    }
    // The event still carries the old character, so the widget must not get it. When a handler
    // turns "a" into "A", code 65 is inserted here instead. A control without text just loses the
    // key.
    if (isTextEntry()) insertCharacter(code, QString());
    return true;
}

void ControlNative::deleteAsKey(const std::function<void()>& action) {
    // Cutting or deleting from the menu changes the text as the Delete key does.
    QPointer<ControlNative> alive(this);
    // 46 is the code keyCodeOf gives for Delete. Here the control's own handler is asked, not the
    // form's key preview. If it sets the code to zero, the action does not run and the text stays.
    if (control->onKeyDown) {
        int code = 46;
        const auto handler = control->onKeyDown;
        fire([&] { handler(code, 0); });
        if (!alive || code == 0) return;
    }
    action();
}

bool ControlNative::contextMenu(QLineEdit* edit, const QPoint& globalPos) {
    // Our own menu: pasting types the text, cutting and deleting count as
    // the Delete key, and there is no undo to bring back an unconverted text.
    QPointer<QLineEdit> target(edit);
    // The state is taken once, when the menu opens, and decides which entries can be chosen.
    const bool selected = edit->hasSelectedText();
    const bool writable = !edit->isReadOnly() && !locked;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // On the heap and watched, and counted as an event being handled: a form
    // destroyed while the menu is open waits until it has closed.
    EventScope scope;
    // A child of the edit, so Qt deletes the menu together with it. The watched pointer is then
    // null, and the delete after exec does nothing.
    QPointer<QMenu> menu = new QMenu(edit);
    QAction* cut = menu->addAction(QLineEdit::tr("Cu&t") + "\t" +
                                   QKeySequence(QKeySequence::Cut).toString(QKeySequence::NativeText));
    // In a password box neither cutting nor copying is offered, since both would put the hidden
    // text on the clipboard.
    cut->setEnabled(writable && selected && edit->echoMode() == QLineEdit::Normal);
    // With this object as the context, the connection ends when the native is destroyed. The same
    // goes for the paste and delete entries; copying and selecting all hang on the edit itself, as
    // they need no handler.
    QObject::connect(cut, &QAction::triggered, this, [this, target] {
        deleteAsKey([target] {
            if (target) target->cut();
        });
    });
    QAction* copy = menu->addAction(QLineEdit::tr("&Copy") + "\t" +
                                    QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
    copy->setEnabled(selected && edit->echoMode() == QLineEdit::Normal);
    QObject::connect(copy, &QAction::triggered, edit, &QLineEdit::copy);
    QAction* paste = menu->addAction(QLineEdit::tr("&Paste") + "\t" +
                                     QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText));
    paste->setEnabled(writable && clipboard && !clipboard->text().isEmpty());
    QObject::connect(paste, &QAction::triggered, this, [this] {
        if (QClipboard* board = QGuiApplication::clipboard()) typeText(board->text());
    });
    QAction* remove = menu->addAction(QLineEdit::tr("Delete"));
    remove->setEnabled(writable && selected);
    QObject::connect(remove, &QAction::triggered, this, [this, target] {
        deleteAsKey([target] {
            // Asked again because the key handler may have removed the selection; del() would then
            // delete the character after the cursor.
            if (target && target->hasSelectedText()) target->del();
        });
    });
    menu->addSeparator();
    QAction* all = menu->addAction(QLineEdit::tr("Select All") + "\t" +
                                   QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText));
    all->setEnabled(!edit->text().isEmpty());
    QObject::connect(all, &QAction::triggered, edit, &QLineEdit::selectAll);
    // exec runs its own event loop until the menu closes, and the chosen action runs within it.
    // The edit or this object may be gone afterwards, so nothing of either is used from here on.
    menu->exec(globalPos);
    delete menu.data();
    return true;
}

bool ControlNative::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed while Form::add is still building the control, so events can come
    // before there is a control to hand them to.
    if (!control || form->dying) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent*>(event));
        case QEvent::ContextMenu:
            // In a combo box both the box and its edit are watched, but the menu belongs to the
            // edit.
            if (QLineEdit* edit = lineEdit(); edit && watched == edit)
                return contextMenu(edit, static_cast<QContextMenuEvent*>(event)->globalPos());
            break;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            QLineEdit* edit = lineEdit();
            QClipboard* clipboard = QGuiApplication::clipboard();
            if (edit && watched == edit && mouse->button() == Qt::MiddleButton && clipboard &&
                clipboard->supportsSelection() && !edit->isReadOnly()) {
                // The X11 selection pasted with the middle button is typed, too.
                edit->setCursorPosition(edit->cursorPositionAt(mouse->position().toPoint()));
                typeText(clipboard->text(QClipboard::Selection));
                return true;
            }
            break;
        }
        // Drops on a box of one line are handled here; the multi-line box gets its own through
        // insertFromMimeData.
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            QLineEdit* edit = lineEdit();
            if (edit && watched == edit) {
                if (drop->mimeData() && drop->mimeData()->hasText() && !edit->isReadOnly()) {
                    edit->setCursorPosition(edit->cursorPositionAt(drop->position().toPoint()));
                    // Reported as a copy, so that the source of the drag does not remove its text
                    // as it would after a move.
                    drop->setDropAction(Qt::CopyAction);
                    drop->accept();
                    QDragLeaveEvent leave;
                    // The edit does not see the drop, so it is told that the drag has left;
                    // otherwise it would keep the state of a drag under way.
                    QCoreApplication::sendEvent(edit, &leave);
                    typeText(drop->mimeData()->text());
                } else {
                    drop->ignore();
                }
                // A refused drop is used up as well, or the edit would get the event and could
                // handle it by itself.
                return true;
            }
            break;
        }
        case QEvent::Wheel:
            // The wheel over a closed list does not change the box.
            if (combo && watched == combo) return true;
            break;
        default:
            break;
    }
    return false;
}

}  // namespace detail

using namespace detail;

namespace {

// The cast holds because the Form constructor makes a FormNative, and nothing else, as the native
// part.
FormNative* formNativeOf(const Form& form) {
    return static_cast<FormNative*>(form.native());
}

ControlNative* nat(const Control* control) {
    return static_cast<ControlNative*>(control->native());
}

// The multi-line box and the box of one line are different widgets: the
// text box changes its widget when it changes between them.
void replaceTextWidget(ControlNative* n, bool multiLine) {
    // The text, the focus and the parent are read from the old widget before anything changes.
    // Everything else is set on the new one from the values kept in the native.
    QWidget* old = n->widget;
    QWidget* parent = old ? old->parentWidget() : nullptr;
    QString text;
    if (n->line) text = n->line->text();
    if (n->multi) text = n->multi->toPlainText();
    const bool hadFocus = old && old->hasFocus();

    QWidget* created = nullptr;
    if (multiLine) {
        auto* edit = new MultiLineEdit(n, parent);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tab leaves the box, as it does in a box of one line, instead of typing a tab character.
        edit->setTabChangesFocus(true);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Undo would bring back text as it was before a handler converted it.
        edit->setUndoRedoEnabled(false);
        edit->setReadOnly(n->locked);
        edit->setPlainText(text);
        QTextOption option = edit->document()->defaultTextOption();
        option.setAlignment(horizontal(n->align));
        edit->document()->setDefaultTextOption(option);
        n->multi = edit;
        n->line = nullptr;
        created = edit;
    } else {
        auto* edit = new QLineEdit(parent);
        // A length of 0 means no limit set, and 32767 is QLineEdit's own default. The limit comes
        // before the text, so a longer text from the multi-line box is cut to it.
        edit->setMaxLength(n->maxLength > 0 ? n->maxLength : 32767);
        edit->setReadOnly(n->locked);
        edit->setAlignment(horizontal(n->align) | Qt::AlignVCenter);
        edit->setText(text);
        // Just one of line and multi is set at a time. The other TextBox methods choose their
        // branch by this, so the two must change together.
        n->line = edit;
        n->multi = nullptr;
        created = edit;
    }
    created->setFocusPolicy(Qt::StrongFocus);
    // This removes all entries of the control, so it has to come before watch(); the other way
    // round the new widget would be lost from the registry as well.
    unregisterWidgets(n);
    n->widget = created;
    n->watch(created);
    n->applyGeometry();
    n->applyFont();
    n->applyBackColor();
    created->setEnabled(n->enabled);
    if (old) created->stackUnder(old);
    created->setVisible(n->shown);
    // The form still has this control as its last focused one, so giving the focus back to it does
    // not raise GotFocus again.
    if (hadFocus) created->setFocus(Qt::OtherFocusReason);
    if (old) {
        old->removeEventFilter(n);
        old->hide();
        // Deleted later, not at once, because the change may be asked for by a handler that runs
        // inside an event of the old widget. Its filter is already gone by then.
        old->deleteLater();
    }
    // The new widget stands at the end of Qt's focus chain until the order is applied again.
    n->form->applyTabOrder();
}

}  // namespace

// ---------------------------------------------------------------- Control

Control::Control(Form& form, std::string name, std::unique_ptr<Native> native)
    : form_(form), name_(std::move(name)), native_(std::move(native)) {}

Control::~Control() = default;

void Control::move(int left, int top, int width, int height) {
    ControlNative* n = nat(this);
    n->left = left;
    n->top = top;
    n->width = width;
    n->height = height;
    n->applyGeometry();
    // Comes last, so that a label that sizes itself keeps the new position but replaces the width
    // and height just given.
    n->applyAutoSize();
}

int Control::left() const {
    return nat(this)->left;
}
int Control::top() const {
    return nat(this)->top;
}
int Control::width() const {
    return nat(this)->width;
}
int Control::height() const {
    return nat(this)->height;
}

void Control::setVisible(bool visible) {
    ControlNative* n = nat(this);
    // Kept apart from the widget, whose own visibility also depends on its parents. visible()
    // therefore gives what was set, even while the form or the frame around the control is hidden.
    n->shown = visible;
    if (n->widget) n->widget->setVisible(visible);
}

bool Control::visible() const {
    return nat(this)->shown;
}

void Control::setEnabled(bool enabled) {
    ControlNative* n = nat(this);
    // As with visibility, enabled() gives the control's own setting, not that of a disabled form
    // or frame around it.
    n->enabled = enabled;
    if (n->widget) n->widget->setEnabled(enabled);
}

bool Control::enabled() const {
    return nat(this)->enabled;
}

void Control::setFocus() {
    ControlNative* n = nat(this);
    if (n->widget && takesFocus(n->kind)) n->widget->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const {
    ControlNative* n = nat(this);
    return n->widget && n->widget->hasFocus();
}

void Control::setBackColor(Color color) {
    ControlNative* n = nat(this);
    n->back = color;
    n->hasBack = true;
    n->applyBackColor();
}

Color Control::backColor() const {
    ControlNative* n = nat(this);
    // Without a colour of its own, the control reports what its palette would paint.
    if (n->hasBack || !n->widget) return n->back;
    return colorFrom(n->widget->palette().color(backRoleOf(n->kind)));
}

void Control::setFont(const FontSpec& font) {
    ControlNative* n = nat(this);
    n->font = font;
    n->applyFont();
}

// ---------------------------------------------------------------- Label

void Label::setCaption(const std::string& caption) {
    ControlNative* n = nat(this);
    n->caption = caption;
    n->label->setText(qstr(caption));
    n->applyAutoSize();
}

std::string Label::caption() const {
    return nat(this)->caption;
}

void Label::setAlignment(Align align) {
    ControlNative* n = nat(this);
    n->align = align;
    n->label->setAlignment(horizontal(align) | Qt::AlignTop);
}

void Label::setBorder(bool single) {
    ControlNative* n = nat(this);
    n->border = single;
    n->label->setFrameStyle(single ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    n->label->setLineWidth(1);
    // The border changes both the size hint and the padding, so the label is measured again.
    n->applyAutoSize();
}

void Label::setAutoSize(bool autoSize) {
    ControlNative* n = nat(this);
    n->autoSize = autoSize;
    n->applyAutoSize();
}

void Label::setForeColor(Color color) {
    ControlNative* n = nat(this);
    n->hasFore = true;
    n->fore = color;
    // The text alone takes the colour: the border keeps the window-text colour.
    QPalette palette = n->label->palette();
    palette.setColor(QPalette::Text, colorOf(color));
    n->label->setPalette(palette);
    // The switch of the role is also the sign by which FormLabel knows that it has to draw the
    // border again in the window-text colour.
    n->label->setForegroundRole(QPalette::Text);
}

Color Label::foreColor() const {
    ControlNative* n = nat(this);
    if (n->hasFore) return n->fore;
    return colorFrom(n->label->palette().color(n->label->foregroundRole()));
}

// ---------------------------------------------------------------- TextBox

void TextBox::setText(const std::string& text) {
    ControlNative* n = nat(this);
    QString value = qstr(text);
    if (n->multi) {
        // Inside the widget a line break is one character; text() makes it two again. So "a\r\nb"
        // is kept as 3 characters and read back as 4.
        value.replace("\r\n", "\n");
        n->multi->setPlainText(value);
    } else {
        n->line->setText(value);
    }
}

std::string TextBox::text() const {
    ControlNative* n = nat(this);
    if (n->multi) return str(n->multi->toPlainText().replace('\n', "\r\n"));
    return str(n->line->text());
}

void TextBox::setMaxLength(int length) {
    ControlNative* n = nat(this);
    // Negative lengths count as 0, which is no limit. A multi-line box has no such setting:
    // insertCharacter holds the limit there, and a text it already has is not shortened.
    n->maxLength = std::max(0, length);
    if (n->line) n->line->setMaxLength(n->maxLength > 0 ? n->maxLength : 32767);
}

void TextBox::setMultiLine(bool multiLine) {
    ControlNative* n = nat(this);
    // Setting the same mode again returns early, so the widget with its cursor and selection is
    // not rebuilt for nothing.
    if (multiLine == (n->multi != nullptr)) return;
    replaceTextWidget(n, multiLine);
}

void TextBox::setLocked(bool locked) {
    ControlNative* n = nat(this);
    // Kept in the native too: insertCharacter and the context menu ask for it, and a widget made
    // later by setMultiLine starts with it.
    n->locked = locked;
    if (n->line) n->line->setReadOnly(locked);
    if (n->multi) n->multi->setReadOnly(locked);
}

void TextBox::setAlignment(Align align) {
    ControlNative* n = nat(this);
    n->align = align;
    if (n->line) n->line->setAlignment(horizontal(align) | Qt::AlignVCenter);
    if (n->multi) {
        QTextOption option = n->multi->document()->defaultTextOption();
        option.setAlignment(horizontal(align));
        n->multi->document()->setDefaultTextOption(option);
    }
}

namespace {
// Positions in the text as the forms see it, where a line break is "\r\n".
int shownToText(const QString& shown, int position) {
    // Each line break before the position counts one more. In "a\nb" the place before "b" is 2,
    // and 2 + 1 = 3 is its place in "a\r\nb". Positions outside the text are moved to its nearest
    // end.
    position = std::clamp(position, 0, static_cast<int>(shown.size()));
    return position + static_cast<int>(shown.left(position).count('\n'));
}
// The way back from shownToText. For "a\nb" position 3 gives 2, the place before "b". Position 2
// would fall between the "\r" and the "\n"; it gives 1, the place before the break. Positions past
// the end give the end.
int textToShown(const QString& shown, int position) {
    int text = 0;
    for (int i = 0; i < shown.size(); ++i) {
        const int width = shown[i] == '\n' ? 2 : 1;
        if (text + width > position) return i;
        text += width;
    }
    return static_cast<int>(shown.size());
}
}  // namespace

void TextBox::setSelection(int start, int length) {
    ControlNative* n = nat(this);
    start = std::max(0, start);
    length = std::max(0, length);
    if (n->line) {
        // QLineEdit needs a length to select anything, so an empty selection is made by placing
        // the cursor.
        if (length > 0)
            n->line->setSelection(start, length);
        else
            n->line->setCursorPosition(start);
    } else if (n->multi) {
        const QString shown = n->multi->toPlainText();
        const int from = textToShown(shown, start), to = textToShown(shown, start + length);
        QTextCursor cursor = n->multi->textCursor();
        // The first call sets both ends of the selection; the second moves just the cursor and
        // leaves the anchor, which selects the text between them.
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        n->multi->setTextCursor(cursor);
    }
}

int TextBox::selStart() const {
    ControlNative* n = nat(this);
    // Without a selection QLineEdit gives -1 as its start, so the position of the cursor stands in
    // for it.
    if (n->line) return n->line->hasSelectedText() ? n->line->selectionStart() : n->line->cursorPosition();
    if (n->multi) return shownToText(n->multi->toPlainText(), n->multi->textCursor().selectionStart());
    return 0;
}

// ---------------------------------------------------------------- ComboBox

void ComboBox::setText(const std::string& text) {
    nat(this)->combo->setEditText(qstr(text));
}

std::string ComboBox::text() const {
    return str(nat(this)->combo->lineEdit()->text());
}

void ComboBox::addItem(const std::string& item) {
    QComboBox* combo = nat(this)->combo;
    const QString kept = combo->lineEdit()->text();
    combo->addItem(qstr(item));
    // The first item would otherwise become the text: the text stays as it is.
    if (combo->count() == 1) combo->setCurrentIndex(-1);
    // The text is set again just when adding has changed it, so an untouched edit keeps its cursor
    // and selection.
    if (combo->lineEdit()->text() != kept) combo->setEditText(kept);
}

void ComboBox::clear() {
    QComboBox* combo = nat(this)->combo;
    // QComboBox::clear also empties the edit. The text belongs to the user and not to the list, so
    // it is kept and put back.
    const QString kept = combo->lineEdit()->text();
    combo->clear();
    combo->setEditText(kept);
}

int ComboBox::listCount() const {
    return nat(this)->combo->count();
}

std::string ComboBox::list(int index) const {
    QComboBox* combo = nat(this)->combo;
    if (index < 0 || index >= combo->count()) return "";
    return str(combo->itemText(index));
}

// ---------------------------------------------------------------- Frame, options, check box, button

void Frame::setCaption(const std::string& caption) {
    ControlNative* n = nat(this);
    n->caption = caption;
    n->frame->setTitle(qstr(caption));
}

std::string Frame::caption() const {
    return nat(this)->caption;
}

void OptionButton::setCaption(const std::string& caption) {
    ControlNative* n = nat(this);
    n->caption = caption;
    n->button->setText(qstr(caption));
}

std::string OptionButton::caption() const {
    return nat(this)->caption;
}

void OptionButton::setValue(bool selected) {
    ControlNative* n = nat(this);
    if (selected) {
        n->button->setChecked(true);
    } else if (n->button->isChecked()) {
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // for that moment. Afterwards none of the options in the container is selected, and no
        // onClick is raised, since that follows a selection only.
        n->group->setExclusive(false);
        n->button->setChecked(false);
        n->group->setExclusive(true);
    }
}

bool OptionButton::value() const {
    return nat(this)->button->isChecked();
}

void CheckBox::setCaption(const std::string& caption) {
    ControlNative* n = nat(this);
    n->caption = caption;
    n->button->setText(qstr(caption));
}

std::string CheckBox::caption() const {
    return nat(this)->caption;
}

void CheckBox::setValue(int value) {
    // Any value but 0 checks the box, and value() then gives 1: a 2 that was set is read back as
    // 1. A real change raises onClick here too, because that hangs on the toggled signal.
    nat(this)->button->setChecked(value != 0);
}

int CheckBox::value() const {
    return nat(this)->button->isChecked() ? 1 : 0;
}

void CommandButton::setCaption(const std::string& caption) {
    ControlNative* n = nat(this);
    n->caption = caption;
    n->button->setText(qstr(caption));
}

std::string CommandButton::caption() const {
    return nat(this)->caption;
}

void CommandButton::click() {
    ControlNative* n = nat(this);
    QAbstractButton* button = n->button;
    // The widget also counts as disabled when its form or frame is, so a click by code does no
    // more than a user could.
    if (!button || !button->isEnabled() || !n->enabled) return;
    // The focus first, so that the box being left has its LostFocus.
    QPointer<QAbstractButton> alive(button);
    if (button->isVisible()) button->setFocus(Qt::OtherFocusReason);
    // The LostFocus handler may have disabled or destroyed the button, so both are asked again
    // before the click.
    if (alive && button->isEnabled()) button->click();
}

// ---------------------------------------------------------------- Form

Form::Form(std::string name) : name_(std::move(name)), native_(std::make_unique<FormNative>()) {
    // Here the application object should exist, since the windows need it; the focus signal is
    // connected with the first form.
    trackFocus();
    FormNative* fn = formNativeOf(*this);
    // The window keeps a pointer to the native part and finds the form through it for its key
    // preview, so this is set before the window is made.
    fn->form = this;
    auto* window = new FormWindow(fn);
    window->setObjectName(qstr(name_));
    window->setFont(fontOf(fn->font));
    fn->widget = window;
    move(0, 0, 4800, 3600);
}

Form::~Form() {
    FormNative* fn = formNativeOf(*this);
    // Must come first: taking the window down moves the focus and sends events, and this flag
    // keeps them from reaching handlers of a form that is half gone.
    fn->dying = true;
    fn->lastFocused = nullptr;
    for (const auto& control : owned_) unregisterWidgets(nat(control.get()));
    QWidget* window = fn->widget;
    fn->widget = nullptr;
    // The widgets go with the window while the natives live on until the controls are destroyed,
    // so the pointers are cleared before that. Code that finds no widget then does nothing.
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

void Form::move(int left, int top, int width, int height) {
    FormNative* fn = formNativeOf(*this);
    fn->left = left;
    fn->top = top;
    fn->width = width;
    fn->height = height;
    QWidget* window = fn->widget;
    // The size is fixed, so the user cannot change it, and it is at least one pixel each way even
    // for a width or height of 0.
    window->setFixedSize(std::max(1, pixels(width)), std::max(1, pixels(height)));
    window->move(formOrigin() + QPoint(pixels(left), pixels(top)));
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

void Form::setBackColor(Color color) {
    FormNative* fn = formNativeOf(*this);
    fn->back = color;
    fn->hasBack = true;
    QPalette palette = fn->widget->palette();
    palette.setColor(QPalette::Window, colorOf(color));
    fn->widget->setPalette(palette);
    fn->widget->setAutoFillBackground(true);
}

void Form::setFont(const FontSpec& font) {
    FormNative* fn = formNativeOf(*this);
    // A control copies the form's font when it is made, so a later change does not reach the
    // controls that already exist.
    fn->font = font;
    fn->widget->setFont(fontOf(font));
}

void Form::setIcon(const std::string& path) {
    const QString file = qstr(path);
    // An empty path or a missing file leaves the icon as it is.
    if (!path.empty() && QFileInfo::exists(file)) formNativeOf(*this)->widget->setWindowIcon(QIcon(file));
}

void Form::setShowInTaskbar(bool show) {
    // A tool window keeps its caption but stays out of the task bar.
    setWindowType(formNativeOf(*this)->widget, show ? Qt::Window : Qt::Tool);
}

// Makes the widget, the native and the control, and ties them together. The widget belongs to its
// Qt parent, the native to the control and the control to the form. n->control stays null until
// the end, so signals raised while building reach no handler. A container must already have its
// widget.
template <class T>
T& Form::add(const std::string& name, Frame* container) {
    FormNative* fn = formNativeOf(*this);
    QWidget* parent = container ? nat(container)->widget : fn->widget;
    ControlNative* n = nullptr;
    if constexpr (std::is_same_v<T, Label>) {
        n = new ControlNative(Kind::Label, fn);
        auto* label = new FormLabel(parent);
        // The caption is shown as it is; by default QLabel would look for markup in it.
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
        combo->setEditable(true);
        // Enter must not add the typed text to the list, and without a completer the edit keeps
        // exactly what was typed.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->setDuplicatesEnabled(true);
        combo->setFocusPolicy(Qt::StrongFocus);
        combo->setMaxVisibleItems(8);
        n->combo = combo;
        n->widget = combo;
        n->watch(combo);
        // The edit is a widget of its own that gets the keys. Both lead to the same native, so a
        // focus change between them does not count as leaving the control.
        n->watch(combo->lineEdit());
        // A pick from the list, by the mouse or the arrow keys.
        QObject::connect(combo, &QComboBox::activated, n, [n](int index) {
            if (!n->control || n->form->dying) return;
            // The text is in the box before onClick runs, so the handler can read the picked item
            // with text().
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
        // A null container gives the group of the options that stand on the form itself.
        n->group = fn->optionGroup(container);
        n->group->addButton(option);
        n->button = option;
        n->widget = option;
        n->watch(option);
        // toggled also comes when the option is selected by setValue or with the arrow keys. The
        // option that loses its selection sends it too, with false, and stays silent.
        QObject::connect(option, &QAbstractButton::toggled, n, [n](bool selected) {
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
        // Unlike an option, a check box raises onClick in both directions.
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
        // clicked comes for the mouse, for Space and for the click() calls made for Enter, an
        // access key and CommandButton::click, so all of them end in this one place.
        QObject::connect(button, &QAbstractButton::clicked, n, [n] {
            if (n->control && !n->form->dying) n->fire(n->control->onClick);
        });
    } else {
        static_assert(std::is_same_v<T, Grid>);
        n = createGridNative(fn, parent);
    }
    std::unique_ptr<Native> owned(n);
    T* control = new T(*this, name, std::move(owned));
    owned_.emplace_back(control);
    // A second list in the order of creation, without ownership; the search by name goes through
    // it.
    order_.push_back(control);
    n->control = control;
    n->applyFont();
    if (backRoleOf(n->kind) == QPalette::Window) {
        // Labels, frames, options and check boxes start in the button face
        // colour, whatever the form's own colour.
        n->back = kGrey;
        n->hasBack = true;
        n->applyBackColor();
    }
    // A child made after its window was shown stays hidden in Qt until it is shown explicitly.
    n->widget->setVisible(true);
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

Control* Form::control(const std::string& name) const {
    // Names are not checked for duplicates when a control is added; of several with the same name
    // the first one made is found.
    for (Control* control : order_)
        if (control->name() == name) return control;
    return nullptr;
}

void Form::setTabOrder(const std::vector<Control*>& order) {
    FormNative* fn = formNativeOf(*this);
    // The list may be incomplete: focusOrder puts the controls it lacks after the ones it names.
    fn->tabOrder = order;
    fn->tabOrderSet = true;
    fn->applyTabOrder();
}

void Form::show() {
    FormNative* fn = formNativeOf(*this);
    QWidget* window = fn->widget;
    if (fn->modal) {
        // Qt applies a changed modality when the window is next shown, so a window shown modally
        // is hidden before it becomes an ordinary one.
        window->hide();
        window->setWindowModality(Qt::NonModal);
        fn->modal = false;
    }
    // A form shown over a modal form belongs to it, so that it is not blocked.
    window->winId();
    // Before winId() the native window may not exist yet, and windowHandle() would give null.
    if (QWindow* handle = window->windowHandle()) {
        QWindow* modal = QGuiApplication::modalWindow();
        // Without an open modal window the parent is cleared, so a link from an earlier show()
        // does not remain.
        handle->setTransientParent(modal && modal != handle ? modal : nullptr);
    }
    window->show();
    bringToFront(window);
}

// Comes back at once and does not wait for the form to close. The other windows of the application
// are blocked until hide() or show() ends the modal state.
void Form::showModal() {
    FormNative* fn = formNativeOf(*this);
    QWidget* window = fn->widget;
    if (!fn->modal) {
        if (window->isVisible()) window->hide();
        window->setWindowModality(Qt::ApplicationModal);
        fn->modal = true;
    }
    window->show();
    bringToFront(window);
}

void Form::hide() {
    FormNative* fn = formNativeOf(*this);
    QWidget* window = fn->widget;
    window->hide();
    if (fn->modal) {
        // Reset while the window is hidden, so that a later show() starts from an ordinary window.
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
    formNativeOf(*this)->widget->setEnabled(enabled);
}

Control* Form::activeControl() const {
    // The window remembers which of its widgets has the focus even while another window is active,
    // so this can differ from the application's focus. Without such a widget the result is null.
    QWidget* focus = formNativeOf(*this)->widget->focusWidget();
    ControlNative* n = nativeOf(focus);
    return n && n->form == formNativeOf(*this) ? n->control : nullptr;
}

}  // namespace platform
