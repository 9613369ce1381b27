// A small form toolkit in the vocabulary of the forms: a Form holds Labels,
// TextBoxes, ComboBoxes, Frames, OptionButtons, CheckBoxes, CommandButtons and
// a Grid. Positions and sizes are in twips (1440 to the inch, 15 to a pixel at
// 96 dpi); all forms share one origin that centres the 9480 x 6360 twip area
// on the screen. Events have the semantics the forms were written for:
//
//   onClick      a click, Enter or Space on a button, an access key, a pick
//                from a list, an option or check box changing to selected;
//   onKeyDown    the key code (Delete 46, F1 112, letters as capitals); the
//                handler may set it to 0 to swallow the key. A form's own
//                onKeyDown sees the key first;
//   onKeyPress   the character code (Backspace 8, Enter 13); the handler may
//                replace it, 0 discarding the key. Text pasted or dropped into
//                a box arrives here character by character, like typing.
//                The editing keys of a box (Ctrl+C copy, Ctrl+A select all,
//                Ctrl+X cut, Ctrl+Z undo, Ctrl+Y redo) never arrive here: they
//                work as in any text box, and cut and undo, which change the
//                text, count as the Delete key (onKeyDown 46) first;
//   onLostFocus  only when the focus moves to another control of the same
//                form, never on window activation, popups or message boxes;
//   onGotFocus   when the control receives the focus.
//
// Every handler runs inside platform::guard. No Qt type shows here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The character codes that onKeyPress gives and the key codes of onKeyDown.
inline constexpr int kBackspaceChar = 8;
inline constexpr int kEnterChar = 13;
inline constexpr int kDeleteChar = 127;
inline constexpr int kDeleteKey = 46;
inline constexpr int kF1Key = 112;

struct Native;  // the toolkit object behind a control or form
class Form;
class Frame;

struct Color {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Color&, const Color&) = default;
};
inline constexpr Color kBlue{0, 0, 255};
inline constexpr Color kCyan{0, 255, 255};
inline constexpr Color kGrey{192, 192, 192};
inline constexpr Color kYellow{255, 255, 0};
inline constexpr Color kGreen{0, 255, 0};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kRed{255, 0, 0};

// A font by the names the forms use: "MS Sans Serif" becomes Liberation Sans,
// "Arial" Liberation Sans, "Courier New" Liberation Mono.
struct FontSpec {
    std::string name = "MS Sans Serif";
    double size = 8.25;
    bool bold = true;
};

enum class Align { Left = 0, Right = 1, Center = 2 };

// The scroll bars of a text box of several lines. A box with a horizontal bar
// does not wrap its lines.
enum class ScrollBars { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    Form& form() const { return form_; }

    void move(int left, int top, int width, int height);  // twips, relative to the form or frame
    int left() const;
    int top() const;
    int width() const;
    int height() const;

    void setVisible(bool visible);
    bool visible() const;  // the control's own visibility, whether or not its form is shown
    void setEnabled(bool enabled);
    bool enabled() const;
    void setFocus();
    bool hasFocus() const;

    void setBackColor(Color color);
    Color backColor() const;
    void setFont(const FontSpec& font);
    // A text or combo box for figures: the keypad's decimal key types the
    // locale's decimal mark there, whatever the keyboard's layout puts on that
    // key, and a pasted or dropped text is typed as values::pastedFigure gives
    // it; in a box of whole numbers the decimal mark ends what it types.
    void setNumeric(bool numeric, bool wholeNumbers = false);
    // A text box for dates: the keypad's decimal key types the point, a mark
    // of the dates, whatever the keyboard's layout puts on that key.
    void setDateEntry(bool dateEntry);

    // The name a screen reader reads. Boxes, lists, grids and buttons take
    // the caption of the label beside or above them when the form is shown;
    // a name set here is kept.
    void setAccessibleName(const std::string& name);
    std::string accessibleName() const;

    std::function<void()> onClick;
    std::function<void(int& keyCode, int shift)> onKeyDown;
    std::function<void(int& keyAscii)> onKeyPress;
    std::function<void()> onLostFocus;
    std::function<void()> onGotFocus;

    Native* native() const { return native_.get(); }

protected:
    Control(Form& form, std::string name, std::unique_ptr<Native> native);

private:
    Form& form_;
    std::string name_;
    std::unique_ptr<Native> native_;
    friend class Form;
};

class Label : public Control {
public:
    void setCaption(const std::string& caption);
    std::string caption() const;
    void setAlignment(Align align);
    void setBorder(bool single);
    // Sized to its text on every caption change (one line, no wrapping).
    void setAutoSize(bool autoSize);
    // The colour of the caption (black unless set).
    void setForeColor(Color color);
    Color foreColor() const;
    // The control the label names: the letter after "&" in the caption is
    // then its access key (Alt+letter), which moves the focus there.
    void setBuddy(Control& control);
    // The label shows a figure beside its caption: while it shows one, Tab
    // stops at it (in the form's tab order; where that leaves it out, after the
    // controls that take the focus) and draws the focus frame in it, and a
    // screen reader reads it with the caption on its left as its label. A
    // click does not take the focus to it.
    void setFigure(bool figure);

private:
    using Control::Control;
    friend class Form;
};

class TextBox : public Control {
public:
    void setText(const std::string& text);
    std::string text() const;
    void setMaxLength(int length);        // 0: no limit
    void setMultiLine(bool multiLine);    // set before the first text; a vertical scroll bar unless told otherwise
    void setScrollBars(ScrollBars bars);  // for several lines; Vertical unless set
    void setLocked(bool locked);          // the user cannot change the text
    void setAlignment(Align align);
    void setSelection(int start, int length);
    int selStart() const;
    // Entering the box, by the keyboard or a click, selects its whole text,
    // so that what is typed replaces it (a click into the box it is already
    // in places the cursor as usual).
    void setSelectOnEntry(bool select);

private:
    using Control::Control;
    friend class Form;
};

// An editable drop-down list box: a text plus a list of preset values.
// Picking an item puts it into the text and raises onClick.
class ComboBox : public Control {
public:
    void setText(const std::string& text);
    std::string text() const;
    void addItem(const std::string& item);
    void clear();
    int listCount() const;
    std::string list(int index) const;

private:
    using Control::Control;
    friend class Form;
};

class Frame : public Control {
public:
    void setCaption(const std::string& caption);
    std::string caption() const;

private:
    using Control::Control;
    friend class Form;
};

class OptionButton : public Control {
public:
    void setCaption(const std::string& caption);
    std::string caption() const;
    // Selecting clears the other options of the same frame (or form) and raises onClick.
    void setValue(bool selected);
    bool value() const;

private:
    using Control::Control;
    friend class Form;
};

class CheckBox : public Control {
public:
    void setCaption(const std::string& caption);
    std::string caption() const;
    void setValue(int value);  // 0 or 1; a change raises onClick
    int value() const;

private:
    using Control::Control;
    friend class Form;
};

class CommandButton : public Control {
public:
    void setCaption(const std::string& caption);  // "&" marks the access key
    std::string caption() const;
    // Clicks the button as the user would: it takes the focus first (so the
    // box being left is converted), then onClick runs. Does nothing while
    // the button or its form is disabled.
    void click();

private:
    using Control::Control;
    friend class Form;
};

class Grid;
class Chart;

// While one lives, the controls added to forms not shown yet take their sizes
// when they are placed, and the auto-size labels are measured when it ends (a
// hidden one when it is shown or its size is asked): a form built in one go
// and then shown loads no font before its window is up.
class DeferredSizes {
public:
    DeferredSizes();
    ~DeferredSizes();
    DeferredSizes(const DeferredSizes&) = delete;
    DeferredSizes& operator=(const DeferredSizes&) = delete;
};

// Where a main form stands: 9480 x 6360 twips at left 60, top 345 from the
// shared origin, the area that origin centres on the screen.
struct FormPlace {
    int left = 0, top = 0, width = 0, height = 0;
};
inline constexpr FormPlace kMainFormPlace{60, 345, 9480, 6360};

class Form {
public:
    explicit Form(std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }

    void setCaption(const std::string& caption);
    std::string caption() const;
    void move(int left, int top, int width, int height);  // twips from the shared origin
    void move(const FormPlace& place) { move(place.left, place.top, place.width, place.height); }
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setBackColor(Color color);
    Color backColor() const;
    void setFont(const FontSpec& font);  // the default font of controls added later
    void setIcon(const std::string& path);
    void setShowInTaskbar(bool show);
    // Keeps the window below the program's other windows (the background
    // form). On Wayland alone its window is the program's one window, which
    // holds every other form at its place (platform/detail/OneWindow.h).
    void setStaysBehind(bool behind);

    // Controls, placed inside `container` when one is given.
    Label& addLabel(const std::string& name, Frame* container = nullptr);
    TextBox& addTextBox(const std::string& name, Frame* container = nullptr);
    ComboBox& addComboBox(const std::string& name, Frame* container = nullptr);
    Frame& addFrame(const std::string& name, Frame* container = nullptr);
    OptionButton& addOptionButton(const std::string& name, Frame* container = nullptr);
    CheckBox& addCheckBox(const std::string& name, Frame* container = nullptr);
    CommandButton& addCommandButton(const std::string& name, Frame* container = nullptr);
    Grid& addGrid(const std::string& name, Frame* container = nullptr);
    Chart& addChart(const std::string& name, Frame* container = nullptr);

    Control* control(const std::string& name) const;  // nullptr when there is none
    const std::vector<Control*>& controls() const { return order_; }

    // The order Tab and Shift+Tab follow. The options of one container are
    // one stop: the selected option; the arrow keys move within them.
    void setTabOrder(const std::vector<Control*>& order);

    // Sees every key of the form's controls before the control's own
    // onKeyDown; setting the key code to 0 swallows the key, any other value
    // is what the control's handler sees.
    std::function<void(int& keyCode, int shift)> onKeyDown;

    // The button that the window's close box and Alt+F4 click, as the user
    // would click it, its questions and all; without one a close request is
    // refused.
    void setExitButton(CommandButton* button);
    // The button that Escape clicks, wherever the focus is on the form.
    void setEscapeButton(CommandButton* button);
    // F1 anywhere on the form, once the KeyDown handlers have let it pass:
    // the form's help. The key goes no further.
    std::function<void()> onHelp;

    void show();       // modeless, brought to the front
    void showModal();  // input to every other form is blocked while it is shown; no nested loop
    void hide();
    bool visible() const;
    bool isModal() const;
    void setEnabled(bool enabled);
    Control* activeControl() const;  // the control of this form with the focus

    Native* native() const { return native_.get(); }

private:
    template <class T>
    T& add(const std::string& name, Frame* container);
    std::string name_;
    std::unique_ptr<Native> native_;
    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control*> order_;
};

}  // namespace platform
