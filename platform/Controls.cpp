// The controls of a form: labels, text boxes, combo boxes, frames, option
// buttons, check boxes and command buttons over their Qt widgets.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "platform/Forms.h"
#include "platform/detail/ControlNative.h"
#include "platform/detail/OneWindow.h"
#include "platform/detail/Widgets.h"

namespace platform {

using namespace detail;

namespace {

// The cast is unchecked, so a control handled here must have been built with a ControlNative as
// its native. A const control still yields a native that can be changed, which lets getters such
// as width() settle a waiting size.
ControlNative* nat(const Control* control) {
    return static_cast<ControlNative*>(control->native());
}

// The multi-line box and the box of one line are different widgets: the
// text box changes its widget when it changes between them.
void replaceTextWidget(ControlNative* n, bool multiLine) {
    // Text and focus are read from the old widget first, because n->line and n->multi are
    // overwritten below. Without an old widget the new one starts with no parent and an empty
    // text.
    QWidget* old = n->widget;
    QWidget* parent = old ? old->parentWidget() : nullptr;
    QString text;
    if (n->line) text = n->line->text();
    if (n->multi) text = n->multi->toPlainText();
    const bool hadFocus = old && old->hasFocus();

    QWidget* created = nullptr;
    if (multiLine) {
        auto* edit = new MultiLineEdit(n, parent);
        // Tab moves on to the next control instead of putting a tab character in the text.
        edit->setTabChangesFocus(true);
        edit->setUndoRedoEnabled(false);
        edit->setReadOnly(n->locked);
        edit->setPlainText(text);
        // A plain text edit has no alignment setting of its own, so the alignment goes through the
        // default option of its document.
        QTextOption option = edit->document()->defaultTextOption();
        option.setAlignment(horizontal(n->align));
        edit->document()->setDefaultTextOption(option);
        // This must be set before applyScrollBars(), which returns at once while n->multi is null.
        n->multi = edit;
        n->line = nullptr;
        n->applyScrollBars();
        created = edit;
    } else {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(n->locked);
        edit->setAlignment(horizontal(n->align) | Qt::AlignVCenter);
        edit->setText(text);
        n->line = edit;
        n->multi = nullptr;
        created = edit;
    }
    created->setFocusPolicy(Qt::StrongFocus);
    // The old registration goes before watch() makes the new one; in the other order the new
    // widget would be dropped along with the old.
    unregisterWidgets(n);
    n->widget = created;
    n->watch(created);
    if (n->line) n->fitLineTextAlways();
    // The new widget knows nothing of the control's state, so the stored geometry, font, colours,
    // enabled state and visibility are all applied again from the native.
    n->applyGeometry();
    n->applyFont();
    n->applyBackColor();
    n->applyForeColor();
    created->setEnabled(n->enabled);
    // The new widget takes the old one's place in the stacking order, which works only while both
    // have the same parent.
    if (old) created->stackUnder(old);
    created->setVisible(n->shown);
    if (hadFocus) created->setFocus(Qt::OtherFocusReason);
    if (old) {
        // The filter comes off first, so that hiding the old widget sends no events to the native,
        // which by now stands for the new one. Deletion waits for the event loop, since the old
        // widget may still be handling an event further up the call stack.
        old->removeEventFilter(n);
        old->hide();
        old->deleteLater();
    }
    // Qt puts a newly made widget at the end of the focus chain, so the form's order has to be set
    // again.
    n->form->applyTabOrder();
}

}  // namespace

// ---------------------------------------------------------------- Control

Control::Control(Form& form, std::string name, std::unique_ptr<Native> native)
    : form_(form), name_(std::move(name)), native_(std::move(native)) {}

Control::~Control() = default;

// Measures are in twips. For a label that sizes itself, applyAutoSize() then replaces the width
// and height given here with those of its caption, at once or when the deferred sizes are settled;
// the position stays.
void Control::move(int left, int top, int width, int height) {
    ControlNative* n = nat(this);
    n->left = left;
    n->top = top;
    n->width = width;
    n->height = height;
    n->applyGeometry();
    n->applyAutoSize();
}

int Control::left() const {
    return nat(this)->left;
}
int Control::top() const {
    return nat(this)->top;
}
// A label's size may still be waiting, because sizes are deferred or the label is hidden, so it is
// settled before it is read. left() and top() need no such step, as settling changes only the
// width and height.
int Control::width() const {
    nat(this)->settleSize();
    return nat(this)->width;
}
int Control::height() const {
    nat(this)->settleSize();
    return nat(this)->height;
}

// The flag holds what was asked for, even before there is a widget. On a visible form the size is
// settled before showing, so that the label does not appear at its old size.
void Control::setVisible(bool visible) {
    ControlNative* n = nat(this);
    n->shown = visible;
    if (!n->widget) return;
    if (visible && n->form->widget->isVisible()) n->settleSize();
    n->widget->setVisible(visible);
}

// This is the stored flag, not Qt's visibility: a shown control on a hidden form still gives true.
bool Control::visible() const {
    return nat(this)->shown;
}

void Control::setEnabled(bool enabled) {
    ControlNative* n = nat(this);
    n->enabled = enabled;
    if (n->widget) n->widget->setEnabled(enabled);
}

bool Control::enabled() const {
    return nat(this)->enabled;
}

void Control::setFocus() {
    ControlNative* n = nat(this);
    if (!n->widget || !takesFocus(*n)) return;
    // Inside the background's window, a form that is not in front keeps the
    // focus for when it comes to the front, as a window that is not active.
    if (focusWaitsForFront(n->form->widget, n->widget)) return;
    n->widget->setFocus(Qt::OtherFocusReason);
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

// Until a colour is set, the answer comes from the widget's palette, under the same role that
// applyBackColor() writes for this kind.
Color Control::backColor() const {
    ControlNative* n = nat(this);
    if (n->hasBack || !n->widget) return n->back;
    return colorFrom(n->widget->palette().color(backRoleOf(n->kind)));
}

void Control::setFont(const FontSpec& font) {
    ControlNative* n = nat(this);
    n->font = font;
    n->applyFont();
}

// Whole numbers count only together with numeric: (false, true) leaves both flags false.
void Control::setNumeric(bool numeric, bool wholeNumbers) {
    nat(this)->numeric = numeric;
    nat(this)->wholeNumbers = numeric && wholeNumbers;
}

void Control::setDateEntry(bool dateEntry) {
    nat(this)->dateEntry = dateEntry;
}

// ---------------------------------------------------------------- Label

void Label::setCaption(const std::string& caption) {
    // The text goes to the label before applyAutoSize(), which measures the label's own size hint.
    // Several changes while sizes are deferred may queue the same label more than once; the first
    // settling clears autoSizeDue, so the later ones measure nothing.
    ControlNative* n = nat(this);
    n->caption = caption;
    n->label->setText(qstr(caption));
    n->applyAutoSize();
    if (n->figure) n->applyFigureFocus();
}

// A figure can be reached with Tab only while its caption has something other than blanks, so
// setCaption() decides the focus policy again at each change.
void Label::setFigure(bool figure) {
    ControlNative* n = nat(this);
    n->figure = figure;
    n->applyFigureFocus();
    n->form->applyTabOrder();
}

void Label::setBuddy(Control& control) {
    nat(this)->label->setBuddy(nat(&control)->widget);
}

std::string Label::caption() const {
    return nat(this)->caption;
}

void Label::setAlignment(Align align) {
    ControlNative* n = nat(this);
    n->align = align;
    n->label->setAlignment(horizontal(align) | Qt::AlignTop);
}

// The border changes the measured width: a caption with a hint of 50 pixels gives 54 with a border
// and 52 without, before the conversion to twips. The cast needs the label to be a FormLabel.
void Label::setBorder(bool single) {
    ControlNative* n = nat(this);
    n->border = single;
    static_cast<FormLabel*>(n->label)->setBoxed(single);
    n->applyAutoSize();
}

void Label::setForeColor(Color color) {
    ControlNative* n = nat(this);
    n->fore = color;
    n->hasFore = true;
    n->applyForeColor();
}

Color Label::foreColor() const {
    return nat(this)->fore;
}

// Turning this off keeps the last measured size, cancels a measurement still due and lets the
// caption wrap.
void Label::setAutoSize(bool autoSize) {
    ControlNative* n = nat(this);
    n->autoSize = autoSize;
    n->applyAutoSize();
}

// ---------------------------------------------------------------- TextBox

void TextBox::setText(const std::string& text) {
    ControlNative* n = nat(this);
    QString value = qstr(text);
    // The multi-line widget holds breaks as "\n" and text() gives them back as "\r\n". A lone "\n"
    // set here is therefore read back as "\r\n".
    if (n->multi) {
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

// The limit is only recorded here: text already in the box is not cut. A negative length becomes
// 0.
void TextBox::setMaxLength(int length) {
    ControlNative* n = nat(this);
    n->maxLength = std::max(0, length);
}

void TextBox::setMultiLine(bool multiLine) {
    ControlNative* n = nat(this);
    // A box already of the asked kind keeps its widget, and with it the cursor and selection.
    if (multiLine == (n->multi != nullptr)) return;
    replaceTextWidget(n, multiLine);
}

// On a box of one line this is only remembered; replaceTextWidget() applies it when the box
// becomes multi-line.
void TextBox::setScrollBars(ScrollBars bars) {
    ControlNative* n = nat(this);
    n->scrollBars = bars;
    n->applyScrollBars();
}

void TextBox::setLocked(bool locked) {
    ControlNative* n = nat(this);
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
    // Each break before the position adds one: in "ab\ncd", shown position 3, before the c,
    // becomes 4. Positions outside the text are moved to its nearest end.
    position = std::clamp(position, 0, static_cast<int>(shown.size()));
    return position + static_cast<int>(shown.left(position).count('\n'));
}
// The way back from shownToText(): in "ab\ncd", position 4 gives 3. Position 3, between the "\r"
// and the "\n", gives 2, the place before the break, and a position past the end gives the end.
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

void TextBox::setSelectOnEntry(bool select) {
    nat(this)->selectOnEntry = select;
}

void TextBox::setSelection(int start, int length) {
    ControlNative* n = nat(this);
    start = std::max(0, start);
    length = std::max(0, length);
    if (n->line) {
        if (length > 0)
            n->line->setSelection(start, length);
        else
            n->line->setCursorPosition(start);
    } else if (n->multi) {
        const QString shown = n->multi->toPlainText();
        // Both ends are converted separately, since a break inside the selection counts as two: in
        // "a\nb", start 1 and length 2 select the one character from 1 to 2.
        const int from = textToShown(shown, start), to = textToShown(shown, start + length);
        QTextCursor cursor = n->multi->textCursor();
        // The first call moves cursor and anchor together; the second leaves the anchor behind and
        // so makes the selection.
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        n->multi->setTextCursor(cursor);
    }
}

int TextBox::selStart() const {
    ControlNative* n = nat(this);
    // With a selection the cursor may stand at its far end, so the start is asked for separately.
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
    // Setting the index to -1 empties the edit field, so the kept text is put back. An unchanged
    // text is not set again, which leaves the cursor where it was.
    if (combo->lineEdit()->text() != kept) combo->setEditText(kept);
}

void ComboBox::clear() {
    QComboBox* combo = nat(this)->combo;
    // Clearing the list also empties the edit field, so what was typed is saved and restored.
    const QString kept = combo->lineEdit()->text();
    combo->clear();
    combo->setEditText(kept);
}

int ComboBox::listCount() const {
    return nat(this)->combo->count();
}

std::string ComboBox::list(int index) const {
    QComboBox* combo = nat(this)->combo;
    // An index out of range gives an empty text, not an error.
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
    readByCaption(n);
}

std::string OptionButton::caption() const {
    return nat(this)->caption;
}

void OptionButton::setValue(bool selected) {
    ControlNative* n = nat(this);
    if (selected) {
        n->button->setChecked(true);
    } else if (n->button->isChecked()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for that one step. Afterwards no button of the group is selected.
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
    readByCaption(n);
}

std::string CheckBox::caption() const {
    return nat(this)->caption;
}

// Any value but 0 ticks the box, and value() then gives 1: a 2 set here reads back as 1.
void CheckBox::setValue(int value) {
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
    if (!button || !button->isEnabled() || !n->enabled) return;
    // The focus first, so that the box being left has its LostFocus.
    QPointer<QAbstractButton> alive(button);
    // Moving the focus can run handlers that delete or disable this button, so both are checked
    // again before the click. A hidden button is clicked without taking the focus.
    if (button->isVisible()) button->setFocus(Qt::OtherFocusReason);
    if (alive && button->isEnabled()) button->click();
}

}  // namespace platform
