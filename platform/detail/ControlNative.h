// Inside the platform layer only: the Qt side of a control and of a form.
// A ControlNative watches its widgets' events (keys, paste, drop, context
// menu) and turns them into the forms' events; signals of its widgets are
// connected with it as the context, so they end with it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/detail/Native.h"
#include "platform/detail/Toolkit.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace platform::detail {

enum class Kind { Label, TextBox, ComboBox, Frame, Option, Check, Button, Grid, Chart };

class ControlNative;

struct FormNative : Native {
    Form* form = nullptr;
    FontSpec font;  // for controls added later
    Color back{192, 192, 192};
    bool hasBack = false;
    int left = 0, top = 0, width = 0, height = 0;
    std::string caption;
    bool modal = false;  // shown by showModal and not hidden since
    bool dying = false;
    std::vector<Control*> tabOrder;
    std::map<const Frame*, QButtonGroup*> optionGroups;
    Control* lastFocused = nullptr;         // the control that had the focus last
    CommandButton* exitButton = nullptr;    // what a close request clicks
    CommandButton* escapeButton = nullptr;  // what Escape clicks

    // The keys the form itself answers, once the KeyDown handlers have let
    // them pass: Escape clicks the escape button, F1 opens the form's help.
    // True when the key was taken.
    bool formKey(int keyCode, int shift);
    // A close request from the window manager: the exit button is clicked
    // once the request has been answered.
    void closeRequested();

    // The controls that take the focus, in the order Tab follows.
    std::vector<Control*> focusOrder() const;
    void applyTabOrder();
    // Moves the focus on by Tab or Shift+Tab; false when no control can take it.
    bool focusNext(bool forward);
    // The options of one container, in the order Tab follows.
    std::vector<ControlNative*> groupOf(const ControlNative* option) const;
    // Whether Tab stops at the control: an option only when it is its group's
    // selected option (or the first, while none is selected).
    bool isTabStop(const ControlNative* n) const;
    // The arrow keys on an option: the focus goes to the next or previous
    // option of the group, round at the ends, and selects it.
    bool moveInGroup(ControlNative* from, bool forward);
    QButtonGroup* optionGroup(const Frame* container);
};

class ControlNative : public QObject, public Native {
public:
    ControlNative(Kind kind, FormNative* form);
    ~ControlNative() override;

    const Kind kind;
    FormNative* const form;
    Control* control = nullptr;

    // Own state, whatever the parents do.
    bool shown = true, enabled = true;
    int left = 0, top = 0, width = 0, height = 0;
    // Sizes that wait for the form to be shown: measuring a caption loads the
    // fonts, which a form being built does not need before its window is up.
    bool placed = false;       // given its place; until then it takes its own size when its form is shown
    bool autoSizeDue = false;  // an auto-size label not measured since its caption, font or border changed
    bool hasBack = false;
    Color back{255, 255, 255};
    bool hasFore = false;
    Color fore = kBlack;
    FontSpec font;
    std::string caption;
    Align align = Align::Left;
    std::string givenName;  // the name for a screen reader that the form gave
    bool hasGivenName = false;
    // The label that names it for a screen reader (its "labelled by"), found when its form is shown.
    QPointer<ControlNative> namedBy;
    bool figure = false;  // a label that shows a figure and takes the Tab focus (Label::setFigure)

    // The widgets of each kind (only those of its kind are set).
    QLabel* label = nullptr;
    bool autoSize = false, border = false;
    QLineEdit* line = nullptr;
    QPlainTextEdit* multi = nullptr;
    bool locked = false;
    int maxLength = 0;
    bool numeric = false;    // a box for figures: the keypad's decimal key types the decimal mark, a paste is read as a figure
    bool wholeNumbers = false;  // a box for figures without decimals: a paste ends at the decimal mark
    bool dateEntry = false;  // a box for dates: the keypad's decimal key types the point
    bool selectOnEntry = false;
    bool entryClickDue = false;  // the click that entered a box that selects on entry is still to come
    ScrollBars scrollBars = ScrollBars::Vertical;
    QComboBox* combo = nullptr;
    QGroupBox* frame = nullptr;
    QAbstractButton* button = nullptr;  // option, check box or command button
    QButtonGroup* group = nullptr;      // an option's group: the options of its frame or form

    // Takes part in the forms' events: key filtering, paste, focus.
    void watch(QWidget* widget);
    void applyGeometry();
    virtual void applyFont();
    void applyBackColor();
    void applyForeColor();
    void applyScrollBars();
    void applyAutoSize();
    // A figure takes the Tab focus while it shows something.
    void applyFigureFocus();
    // A box of one line shows its whole text: a text wider than the box is
    // drawn in a smaller size of the box's font, so that a figure is never cut
    // at either end (the text itself is left as it is).
    void fitLineText();
    // Connects fitLineText to the box's text changes.
    void fitLineTextAlways();
    // Takes the sizes that waited for the form to be shown (see placed, autoSizeDue).
    void settleSize();

    // Runs a handler inside the guard, counted as an event being handled.
    void fire(const std::function<void()>& handler);

    // The text boxes' and combo's own handling.
    bool isTextEntry() const { return kind == Kind::TextBox || kind == Kind::ComboBox; }
    QLineEdit* lineEdit() const;
    // A box of one line holding its length limit of characters (a selection
    // that typing would replace does not count).
    bool lineIsFull() const;
    bool singleLine() const { return isTextEntry() && multi == nullptr; }
    // Feeds text through KeyPress character by character, as typing would.
    void typeText(const QString& text);
    void insertCharacter(int code, const QString& original);

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    // The grid overrides what happens to keys that KeyPress left alone.
    virtual bool passTextKeys() const { return true; }
    // The copy key (Ctrl+C) on a control that copies what it shows: true
    // when it did. Text boxes copy their selection themselves.
    virtual bool copyToClipboard() { return false; }

private:
    bool keyPress(QKeyEvent* event);
    // The editing keys of a box: copy, select all, cut, undo, redo.
    // None: not one; Widget: the widget does it; Done: done here.
    enum class EditingKey { None, Widget, Done };
    EditingKey editingKey(QKeyEvent* event, bool deleteSeen);
    // Cut: the selection to the clipboard, then taken away as the Delete key
    // does (its KeyDown first unless the key was the Delete key itself).
    void cutAsDelete(bool deleteSeen);
    bool contextMenu(QLineEdit* edit, const QPoint& globalPos);
    void deleteAsKey(const std::function<void()>& action);
};

// The grid's native, made by the grid's own module.
ControlNative* createGridNative(FormNative* form, QWidget* parent);
// The text a grid's cell shows in its width, as it is drawn (row 0: the title).
QString shownGridText(const ControlNative* grid, int gridRow, int col);
// The chart's native, made by the chart's own module.
ControlNative* createChartNative(FormNative* form, QWidget* parent);

// Widgets to controls: a widget, or the nearest parent within its window,
// that belongs to a control.
void registerWidget(QWidget* widget, ControlNative* native);
void unregisterWidgets(ControlNative* native);
ControlNative* nativeOf(const QWidget* widget);

inline ControlNative* nativeOf(const Control& control) {
    return static_cast<ControlNative*>(control.native());
}

inline FormNative* formNativeOf(const Form& form) {
    return static_cast<FormNative*>(form.native());
}

// Whether a DeferredSizes lives; deferSize keeps a control to settle at its end.
bool sizesDeferred();
void deferSize(ControlNative* native);

// Settles the sizes of a form's shown controls that waited for it to be shown.
void settleSizes(const Form& form);
// Gives the form's boxes, lists, grids and buttons the names a screen reader
// reads: the label beside or above each, unless the form named it.
void nameControls(const Form& form);
// An option or check box that is given a caption is read by it from then on,
// whatever label named it while it had none.
void readByCaption(ControlNative* native);
// Our own accessible interfaces for the list boxes, the charts and the forms'
// windows, once the application is up (called when a form is made).
void installAccessibleInterfaces();

// Connects the focus moves of the application to the controls' LostFocus
// and GotFocus, once.
void trackFocus();

}  // namespace platform::detail
