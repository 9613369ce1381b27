// The form toolkit over real widgets: keys, paste, focus, clicks, modal
// forms, the guard, the grid, geometry and the services.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/Grid.h"
#include "platform/Services.h"
#include "platform/detail/Fonts.h"
#include "platform/testing/Testing.h"
#include "support/FormDriving.h"
#include "values/RuntimeError.h"

using namespace platform;

namespace {

// Keeps the messages asked for, answering OK or No.
class Messages {
public:
    // The handler holds a pointer to this object and stays installed for as long as the object
    // lives, so one Messages at a time is meant to stand in a test. A question gets No and a plain
    // notice OK, so no real box opens and blocks the run.
    Messages() {
        setMessageHandler([this](const MessageRecord& record) {
            asked.push_back(record);
            return record.buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::No;
        });
    }
    // Takes the handler away again; it would otherwise write into a list that no longer exists.
    // Tests that need a real message box run without a Messages object.
    ~Messages() { setMessageHandler(nullptr); }
    std::vector<MessageRecord> asked;
};

// Showing a form does not by itself make it Qt's active window in a test run. Focus and access
// keys depend on the active window, so it is set here by hand.
void activate(Form& form) {
    form.show();
    QApplication::setActiveWindow(widgetOf(form));
}

// A form like the calculators': a box, a combo box, a few buttons, and a
// record of the events in the order they came.
class FormTest : public ::testing::Test {
protected:
    // Runs once before the first fixture is built, since the constructor below already makes real
    // widgets.
    static void SetUpTestSuite() { initialise(); }

    // The references are filled from calls on form, so form has to be declared ahead of them.
    // Activating comes last, when the handlers are in place, so events may already hold an entry
    // when a test begins; tests that compare the whole record clear it first.
    FormTest()
        : form(std::make_unique<Form>("Test")),
          box(form->addTextBox("InBox")),
          combo(form->addComboBox("InCombo")),
          calc(form->addCommandButton("Calc")),
          other(form->addCommandButton("Other")) {
        form->setCaption("Test form");
        form->move(platform::kMainFormPlace);
        box.move(90, 510, 2085, 315);
        combo.move(90, 1350, 2085, 315);
        calc.move(7830, 6000, 1445, 325);
        calc.setCaption("&Calculate");
        other.move(6030, 6000, 1445, 325);
        other.setCaption("&Help");
        for (const char* item : {"10000", "15000", "20000"}) combo.addItem(item);
        box.onLostFocus = [this] { events.push_back("LostFocus InBox"); };
        box.onGotFocus = [this] { events.push_back("GotFocus InBox"); };
        combo.onLostFocus = [this] { events.push_back("LostFocus InCombo"); };
        combo.onClick = [this] { events.push_back("Click InCombo " + combo.text()); };
        calc.onClick = [this] { events.push_back("Click Calc"); };
        calc.onLostFocus = [this] { events.push_back("LostFocus Calc"); };
        other.onClick = [this] { events.push_back("Click Other"); };
        activate(*form);
    }
    // The form goes first, while events is still alive: the members would otherwise be destroyed
    // in reverse order, events before form, and a handler run by the closing form would write into
    // a dead list. The clipboard is shared by the whole run, so it is emptied for the next test.
    ~FormTest() override {
        form.reset();
        QApplication::clipboard()->clear();
    }

    QWidget* boxWidget() { return widgetOf(box); }
    void type(Control& control, const QString& text) {
        control.setFocus();
        QTest::keyClicks(widgetOf(control), text);
    }

    // Held by pointer so that a test can destroy the form midway. From then on the references to
    // its controls below must not be used.
    std::unique_ptr<Form> form;
    TextBox& box;
    ComboBox& combo;
    CommandButton& calc;
    CommandButton& other;
    std::vector<std::string> events;
};

// ---------------------------------------------------------------- KeyPress and KeyDown

TEST_F(FormTest, KeyPressSeesTheCharacterCodes) {
    // The codes are those of the characters, with 8 for Backspace, 13 for Enter and 27 for Escape.
    // Left has to come before Delete, because it puts the caret in front of the blank that Delete
    // then takes. Tab comes last as it leaves the box.
    std::vector<int> codes;
    box.onKeyPress = [&](int& key) { codes.push_back(key); };
    box.setFocus();
    QTest::keyClicks(boxWidget(), "a1 .");
    QTest::keyClick(boxWidget(), Qt::Key_Backspace);
    QTest::keyClick(boxWidget(), Qt::Key_Return);
    QTest::keyClick(boxWidget(), Qt::Key_Escape);
    // Keys that type nothing give no KeyPress.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Delete, Qt::Key_F1, Qt::Key_Home, Qt::Key_Tab})
        QTest::keyClick(boxWidget(), key);
    EXPECT_EQ(codes, (std::vector<int>{'a', '1', ' ', '.', 8, 13, 27}));
    EXPECT_EQ(box.text(), "a1");  // Backspace took the point, Delete the blank
}

TEST_F(FormTest, KeyPressCanDiscardOrReplaceTheKey) {
    // The handler gets the key by reference: 0 discards it, another value is typed in its place.
    // For "ab12c" the digits turn to 0, which the second test lets pass, and the letters become
    // "ABC".
    box.onKeyPress = [](int& key) {
        if (key >= '0' && key <= '9') key = 0;                // digits are discarded
        if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';  // letters become capitals
    };
    type(box, "ab12c");
    EXPECT_EQ(box.text(), "ABC");
}

TEST_F(FormTest, TheHandlerMayEmptyTheBoxBeforeTheKeyGoesIn) {
    box.setText("$1,000.00");
    bool armed = false;
    // The character goes in after the handler has returned, so a handler that empties the box on
    // the first key leaves just that key. The "7" replaces "$1,000.00", and the "5" is added
    // because armed is set by then.
    box.onKeyPress = [&](int&) {
        if (!armed) box.setText("");
        armed = true;
    };
    type(box, "7");
    EXPECT_EQ(box.text(), "7");
    type(box, "5");
    EXPECT_EQ(box.text(), "75");

    // A box of one character: the typed one replaces what was there.
    box.setText("$");
    // The length limit has to be judged after the handler has run. The box is full with "$", and
    // the new sign fits only because the handler has emptied it. The pound sign is two bytes in
    // UTF-8 but counts as one character.
    box.setMaxLength(1);
    box.onKeyPress = [&](int&) { box.setText(""); };
    type(box, QString::fromUtf8("\xC2\xA3"));
    EXPECT_EQ(box.text(), "\xC2\xA3");
    // Enter runs the handler too, which empties the box, but puts no character in, so the box
    // stays empty.
    QTest::keyClick(boxWidget(), Qt::Key_Return);
    EXPECT_EQ(box.text(), "");
}

TEST_F(FormTest, TheLengthLimitHoldsForTypingAndNotForTheProgramsText) {
    // A factor of 12.5 read from a file stays whole in a box of two characters.
    box.setMaxLength(2);
    box.setText("12.5");
    EXPECT_EQ(box.text(), "12.5");
    box.setText("");
    type(box, "123");
    EXPECT_EQ(box.text(), "12");
    // The pasted "45" fills the box, so the "6" behind it is refused. With the text selected the
    // "7" still goes in, as the selection it replaces is taken off the length first.
    QApplication::clipboard()->setText("45");
    box.setText("");
    QTest::keyClick(boxWidget(), Qt::Key_V, Qt::ControlModifier);
    type(box, "6");
    EXPECT_EQ(box.text(), "45");
    // A selection that the typed key replaces leaves room for it.
    QTest::keyClick(boxWidget(), Qt::Key_A, Qt::ControlModifier);
    type(box, "7");
    EXPECT_EQ(box.text(), "7");
}

TEST_F(FormTest, EnterInABoxOfOneLineDoesNothingElse) {
    // An editable Qt combo box by default adds the typed text to its list on Enter and reports a
    // pick. Here neither may happen: KeyPress sees 13, and the list, the text and the click count
    // stay as they were.
    combo.setText("15000");
    int clicks = 0;
    combo.onClick = [&] { ++clicks; };
    std::vector<int> codes;
    combo.onKeyPress = [&](int& key) { codes.push_back(key); };
    combo.setFocus();
    QTest::keyClick(widgetOf(combo), Qt::Key_Return);
    EXPECT_EQ(codes, std::vector<int>{13});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(combo.text(), "15000");
    EXPECT_EQ(combo.listCount(), 3);
}

TEST_F(FormTest, KeyDownComesFirstWithTheKeyCodeAndShiftBits) {
    std::vector<std::string> seen;
    // The second argument carries the modifiers as bits: 1 for Shift, 2 for Ctrl. KeyDown names
    // the key, KeyPress the character, which is why the letter A gives 65 in the one and 97 in the
    // other.
    box.onKeyDown = [&](int& key, int shift) {
        seen.push_back("down " + std::to_string(key) + "/" + std::to_string(shift));
    };
    box.onKeyPress = [&](int& key) { seen.push_back("press " + std::to_string(key)); };
    box.setText("12");
    box.setFocus();
    // An empty selection at 0 puts the caret at the start, so Delete takes the "1". The "a" then
    // gives "a2", Ctrl+Left goes back to the start and the "5" makes "5a2".
    box.setSelection(0, 0);
    QTest::keyClick(boxWidget(), Qt::Key_Delete);
    QTest::keyClick(boxWidget(), Qt::Key_F1);
    QTest::keyClick(boxWidget(), Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(boxWidget(), Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(boxWidget(), Qt::Key_5);
    // The shift keys have their own KeyDown (QTest presses them first; it
    // also keeps the letter's text small).
    EXPECT_EQ(seen, (std::vector<std::string>{"down 46/0", "down 112/0", "down 16/1", "down 65/1", "press 97",
                                              "down 17/2", "down 37/2", "down 53/0", "press 53"}));
    EXPECT_EQ(box.text(), "5a2");  // Delete removed the 1; Ctrl+Left went back to the start
}

TEST_F(FormTest, KeyDownCodesOfTheKeys) {
    struct KeyCase {
        Qt::Key key;
        int code;
    };
    const KeyCase cases[] = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13},   {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},  {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
        {Qt::Key_Home, 36},     {Qt::Key_Left, 37},    {Qt::Key_Up, 38},       {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},     {Qt::Key_Insert, 45},  {Qt::Key_Delete, 46},   {Qt::Key_0, 48},
        {Qt::Key_9, 57},        {Qt::Key_A, 65},       {Qt::Key_Z, 90},        {Qt::Key_F1, 112},
        {Qt::Key_F12, 123},     {Qt::Key_Period, 190}, {Qt::Key_Minus, 189}};
    int seen = -1;
    // Every key is noted and then set to 0, so the loop can press Tab, Delete or a digit without
    // moving the focus or changing the text for the next case. Resetting seen to -1 keeps a key
    // that gave no KeyDown from passing with the code before it.
    box.onKeyDown = [&](int& key, int) {
        seen = key;
        key = 0;  // swallowed: the box stays as it is
    };
    box.setText("12");
    box.setFocus();
    for (const KeyCase& c : cases) {
        seen = -1;
        QTest::keyClick(boxWidget(), c.key);
        EXPECT_EQ(seen, c.code) << QKeySequence(c.key).toString().toStdString();
    }
    EXPECT_EQ(box.text(), "12");
    EXPECT_TRUE(box.hasFocus()) << "a swallowed Tab moves nothing";
}

TEST_F(FormTest, KeyDownCanSwallowTheKey) {
    int presses = 0;
    box.onKeyDown = [](int& key, int) {
        // KeyDown reports a letter by its capital whether or not Shift is held, so 'X' also stops
        // the small x pressed below. A key swallowed here gives no KeyPress afterwards, so presses
        // stays at 0.
        if (key == 46 || key == 'X') key = 0;
    };
    box.onKeyPress = [&](int&) { ++presses; };
    box.setText("12");
    box.setFocus();
    box.setSelection(0, 0);
    QTest::keyClick(boxWidget(), Qt::Key_Delete);
    QTest::keyClick(boxWidget(), Qt::Key_X);
    EXPECT_EQ(box.text(), "12");
    EXPECT_EQ(presses, 0);
}

TEST_F(FormTest, SelectAllIsTheBoxsOwnAndNoKeyPress) {
    box.setText("Ann");
    std::vector<int> codes;
    box.onKeyPress = [&](int& key) { codes.push_back(key); };
    box.setFocus();
    // Ctrl+A selects the text without a KeyPress, though a control character could be made of it.
    // Backspace then removes the whole selection and is the one code the handler sees.
    QTest::keyClick(boxWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(boxWidget(), Qt::Key_Backspace);
    EXPECT_EQ(codes, (std::vector<int>{8}));
    EXPECT_EQ(box.text(), "");
}

// The editing keys of a box work as in any text box and never reach
// KeyPress, so no filter refuses them and no entry starts; cut and undo,
// which change the text, come as the Delete key first.
struct EditingKeyCase {
    const char* what;
    const char* typed;  // typed into the box after the program's text
    int selStart, selLength;
    QKeySequence keys;
    const char* text;       // the box afterwards
    const char* clipboard;  // the clipboard afterwards
    int deletes;            // KeyDown 46 seen
};

TEST_F(FormTest, EditingKeysWorkAsInAnyTextBoxAndNeverReachKeyPress) {
    // The text has nine characters, so position 9 is its end. Cutting three from 0 takes "$1," and
    // leaves "234.56". An action with nothing to do must change neither text nor clipboard and
    // report no Delete, as with a cut without a selection or an undo when nothing was typed.
    const EditingKeyCase cases[] = {
        {"copy", "", 1, 5, QKeySequence(Qt::CTRL | Qt::Key_C), "$1,234.56", "1,234", 0},
        {"copy by Ctrl+Insert", "", 0, 2, QKeySequence(Qt::CTRL | Qt::Key_Insert), "$1,234.56", "$1", 0},
        {"copy with nothing selected", "", 0, 0, QKeySequence(Qt::CTRL | Qt::Key_C), "$1,234.56", "old", 0},
        {"select all, then copy", "", 0, 0, QKeySequence(Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_C), "$1,234.56",
         "$1,234.56", 0},
        {"cut", "", 0, 3, QKeySequence(Qt::CTRL | Qt::Key_X), "234.56", "$1,", 1},
        {"cut by Shift+Delete", "", 0, 3, QKeySequence(Qt::SHIFT | Qt::Key_Delete), "234.56", "$1,", 1},
        {"cut with nothing selected", "", 0, 0, QKeySequence(Qt::CTRL | Qt::Key_X), "$1,234.56", "old", 0},
        {"undo of typed keys", "7", 9, 0, QKeySequence(Qt::CTRL | Qt::Key_Z), "$1,234.56", "old", 1},
        {"undo of the program's text", "", 9, 0, QKeySequence(Qt::CTRL | Qt::Key_Z), "$1,234.56", "old", 0},
    };
    for (Control* control : std::initializer_list<Control*>{&box, &combo}) {
        for (const EditingKeyCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + control->name());
            // A combo box keeps its text in a line edit inside it, so selection and caret are set
            // there, while the keys go to the control's own widget as they would from the user.
            QLineEdit* edit = control == &box ? qobject_cast<QLineEdit*>(boxWidget()) : lineEditOf(combo);
            if (control == &box)
                box.setText("$1,234.56");
            else
                combo.setText("$1,234.56");
            // A known text on the clipboard before each case shows whether the keys wrote to it:
            // where nothing was to be copied, "old" must still be there.
            QApplication::clipboard()->setText("old");
            std::vector<int> presses;
            int deletes = 0;
            control->onKeyPress = [&](int& key) { presses.push_back(key); };
            control->onKeyDown = [&](int& key, int) { deletes += key == 46; };
            control->setFocus();
            if (*c.typed) {
                edit->setCursorPosition(9);
                QTest::keyClicks(widgetOf(*control), c.typed);
                // Drops the KeyPress of the character typed as preparation, so that the list holds
                // only what the editing keys themselves cause.
                presses.clear();
            }
            edit->setSelection(c.selStart, c.selLength);
            // With a length of 0 there is nothing to select, so the caret is placed by itself.
            if (c.selLength == 0) edit->setCursorPosition(c.selStart);
            QTest::keySequence(widgetOf(*control), c.keys);
            EXPECT_EQ(edit->text().toStdString(), c.text);
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.clipboard);
            EXPECT_EQ(deletes, c.deletes);
            // The part behind << is evaluated only when the check fails. front() is therefore not
            // called on an empty list, and the same pattern is used with events further down.
            EXPECT_TRUE(presses.empty()) << presses.front();
        }
    }
}

TEST_F(FormTest, EditingKeysChangeNothingInALockedBox) {
    box.setText("12.50%");
    // A locked box can still be copied from but not cut. The refused cut must leave the clipboard
    // alone and report no Delete, since a form takes that key as a change of the entry.
    box.setLocked(true);
    int deletes = 0;
    box.onKeyDown = [&](int& key, int) { deletes += key == 46; };
    QApplication::clipboard()->setText("old");
    box.setFocus();
    box.setSelection(0, 2);
    QTest::keySequence(boxWidget(), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(box.text(), "12.50%");
    EXPECT_EQ(QApplication::clipboard()->text(), "old");
    QTest::keySequence(boxWidget(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(QApplication::clipboard()->text(), "12");
    EXPECT_EQ(deletes, 0);
}

// The keypad's decimal key, as a German layout gives it (","), or as others
// do ("."): in a box for figures it is the decimal point.
struct KeypadCase {
    const char* what;
    bool numeric;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    const char* expected;  // the box after "12" and the key and "5"
    int pressed;           // what KeyPress saw for the key
};

TEST_F(FormTest, TheKeypadsDecimalKeyTypesThePointInABoxForFigures) {
    // Two things must come together for the point: a box set to figures and the keypad flag on the
    // key. The comma of the main keys stays a comma in a figures box, and so does the keypad's in
    // a box for words.
    const KeypadCase cases[] = {
        {"keypad comma", true, Qt::Key_Comma, Qt::KeypadModifier, ",", "12.5", '.'},
        {"keypad period giving a comma", true, Qt::Key_Period, Qt::KeypadModifier, ",", "12.5", '.'},
        {"keypad period", true, Qt::Key_Period, Qt::KeypadModifier, ".", "12.5", '.'},
        {"the comma of the main keys", true, Qt::Key_Comma, Qt::NoModifier, ",", "12,5", ','},
        {"keypad comma in a box for words", false, Qt::Key_Comma, Qt::KeypadModifier, ",", "12,5", ','},
    };
    for (Control* control : std::initializer_list<Control*>{&box, &combo}) {
        for (const KeypadCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + control->name());
            control->setNumeric(c.numeric);
            if (control == &box)
                box.setText("");
            else
                combo.setText("");
            std::vector<int> presses;
            control->onKeyPress = [&](int& key) { presses.push_back(key); };
            type(*control, "12");
            // The event is built by hand because the key and the text it types have to be chosen
            // separately: one case is a period key that types a comma. The handler must already
            // see the point, not the comma.
            QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
            QApplication::sendEvent(widgetOf(*control), &press);
            type(*control, "5");
            const std::string text = control == &box ? box.text() : combo.text();
            EXPECT_EQ(text, c.expected);
            EXPECT_EQ(presses, (std::vector<int>{'1', '2', c.pressed, '5'}));
        }
    }
    // A key the handler refuses stays out, the point too.
    box.setNumeric(true);
    // The exchange for a point happens before KeyPress, so the handler still decides. Setting the
    // key to 0 keeps the point out and the box stays at "1".
    box.setText("1");
    box.onKeyPress = [](int& key) { key = 0; };
    box.setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Comma, Qt::KeypadModifier, ",");
    QApplication::sendEvent(boxWidget(), &press);
    EXPECT_EQ(box.text(), "1");
}

// ---------------------------------------------------------------- paste and drop

struct PasteCase {
    const char* what;
    QKeySequence keys;
};

TEST_F(FormTest, PastedTextIsTypedThroughKeyPress) {
    const PasteCase cases[] = {{"Ctrl+V", QKeySequence(Qt::CTRL | Qt::Key_V)},
                               {"Shift+Insert", QKeySequence(Qt::SHIFT | Qt::Key_Insert)}};
    for (const PasteCase& c : cases) {
        box.setText("$5.00");
        bool armed = false;
        std::vector<int> codes;
        // Pasted text passes through the same filter as typed text, character by character. The
        // first one empties the box of "$5.00", the "a" is refused, and "12.5" remains.
        box.onKeyPress = [&](int& key) {
            codes.push_back(key);
            if (!armed) box.setText("");  // the first key empties the box
            armed = true;
            if (key != '.' && (key < '0' || key > '9')) key = 0;
        };
        // A box of one line takes the paste up to the line break: neither the break nor "ignored"
        // reaches the handler.
        QApplication::clipboard()->setText("12a.5\r\nignored");
        box.setFocus();
        QTest::keySequence(boxWidget(), c.keys);
        EXPECT_EQ(box.text(), "12.5") << c.what;
        EXPECT_EQ(codes, (std::vector<int>{'1', '2', 'a', '.', '5'})) << c.what;
    }
}

TEST_F(FormTest, PasteIntoTheComboBoxAndDropIntoABoxAreTypedToo) {
    std::vector<int> codes;
    // The filter may also exchange a pasted character: "1x2" arrives as "1y2", and the handler
    // still sees the "x". The list keeps its three items, so pasting adds none.
    combo.onKeyPress = [&](int& key) {
        codes.push_back(key);
        if (key == 'x') key = 'y';
    };
    combo.setText("");
    QApplication::clipboard()->setText("1x2");
    combo.setFocus();
    QTest::keySequence(widgetOf(combo), QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(combo.text(), "1y2");
    EXPECT_EQ(codes, (std::vector<int>{'1', 'x', '2'}));
    EXPECT_EQ(combo.listCount(), 3);

    box.setText("");
    box.onKeyPress = [](int& key) {
        if (key == '-') key = 0;
    };
    // The drop is sent as Qt would deliver it, the entering drag first and then the drop with the
    // same data. The handler refuses the minus sign, so "4-2" ends as "42".
    QMimeData data;
    data.setText("4-2");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(boxWidget(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(boxWidget(), &drop);
    EXPECT_EQ(box.text(), "42");
}

TEST_F(FormTest, PasteFromTheContextMenuIsTypedToo) {
    box.setText("");
    box.onKeyPress = [](int& key) {
        if (key == ',') key = 0;
    };
    QApplication::clipboard()->setText("1,000");
    box.setFocus();
    bool pasted = false;
    // The context menu runs its own event loop inside sendEvent(), so the code that works on it
    // must be queued beforehand. Closing the popup at the end lets sendEvent() return; without a
    // popup nothing is pasted and the check below fails.
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) return;
        for (QAction* action : popup->actions()) {
            // The menu offers no Undo. Its Paste goes the way of typed keys as well, so the comma
            // is filtered out and "1,000" becomes "1000".
            EXPECT_FALSE(action->text().contains("Undo"));
            if (action->text().startsWith("&Paste")) {
                action->trigger();
                pasted = true;
            }
        }
        popup->close();
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), boxWidget()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(boxWidget(), &menu);
    EXPECT_TRUE(pasted);
    EXPECT_EQ(box.text(), "1000");
}

// ---------------------------------------------------------------- focus

TEST_F(FormTest, LostFocusWhenTheFocusMovesToAnotherControlOfTheForm) {
    box.setFocus();
    ASSERT_TRUE(box.hasFocus());
    events.clear();
    // Setting the focus in the program counts like a move by the user: the box reports its loss at
    // once. The Tab is sent to the widget that holds the focus, and leaving the combo box adds the
    // second entry.
    combo.setFocus();
    EXPECT_TRUE(combo.hasFocus());
    EXPECT_EQ(form->activeControl(), &combo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(events, (std::vector<std::string>{"LostFocus InBox", "LostFocus InCombo"}));
}

TEST_F(FormTest, NoLostFocusWhenAnotherWindowTakesTheFocus) {
    box.setFocus();
    events.clear();

    // A message box.
    auto* message = new QMessageBox(QMessageBox::NoIcon, "Advisory", "Text", QMessageBox::Ok, widgetOf(*form));
    message->show();
    QApplication::setActiveWindow(message);
    EXPECT_FALSE(box.hasFocus());
    message->close();
    delete message;
    QApplication::setActiveWindow(widgetOf(*form));
    EXPECT_TRUE(box.hasFocus());

    // Another form.
    Form second("Second");
    TextBox& secondBox = second.addTextBox("Box");
    secondBox.onLostFocus = [this] { events.push_back("LostFocus Second"); };
    activate(second);
    secondBox.setFocus();
    EXPECT_TRUE(secondBox.hasFocus());
    activate(*form);
    EXPECT_TRUE(box.hasFocus());

    // The window deactivated and activated again.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(widgetOf(*form));
    EXPECT_TRUE(box.hasFocus());
    EXPECT_TRUE(events.empty()) << events.front();

    // Only the first arrival in a control is a GotFocus.
    calc.setFocus();
    box.setFocus();
    EXPECT_EQ(events, (std::vector<std::string>{"LostFocus InBox", "LostFocus Calc", "GotFocus InBox"}));
}

TEST_F(FormTest, NoLostFocusWhenTheComboOpensItsList) {
    combo.setFocus();
    events.clear();
    // Opening the list moves Qt's focus into the popup, which belongs to the combo box. The events
    // are processed after showing and after hiding, so a LostFocus that is merely queued would be
    // caught as well.
    auto* qcombo = static_cast<QComboBox*>(widgetOf(combo));
    qcombo->showPopup();
    QApplication::processEvents();
    qcombo->hidePopup();
    QApplication::processEvents();
    EXPECT_TRUE(events.empty()) << events.front();
}

// ---------------------------------------------------------------- clicks

TEST_F(FormTest, AnAccessKeyLeavesTheBoxFirstThenClicks) {
    type(box, "5");
    events.clear();
    // The "&" in the caption "&Calculate" makes Alt+C its access key. The box is left before the
    // click, so a handler that takes in the entry on LostFocus has done so by the time the
    // calculation starts.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(events, (std::vector<std::string>{"LostFocus InBox", "Click Calc"}));
    EXPECT_TRUE(calc.hasFocus());
}

TEST_F(FormTest, AnAltLetterThatIsNoAccessKeyTypesNothing) {
    for (Control* target : std::initializer_list<Control*>{&box, &combo}) {
        target->setFocus();
        events.clear();
        // No caption on this form marks the Q, so the key beeps once and is dropped. The letter
        // must not land in the text, which is checked for both controls after the loop.
        const int beeps = beepCount();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier);
        EXPECT_TRUE(events.empty()) << target->name() << ": " << events.front();
        EXPECT_EQ(beepCount(), beeps + 1) << target->name();
    }
    EXPECT_EQ(box.text().find('q'), std::string::npos);
    EXPECT_EQ(combo.text().find('q'), std::string::npos);
}

TEST_F(FormTest, AccessKeysWorkInTheActiveWindowOnly) {
    // Both forms have a button on Alt+C and both are shown. The form activated last gets the key,
    // and the record would hold "Click Second" if the other one had reacted.
    Form second("Second");
    CommandButton& secondCalc = second.addCommandButton("Calc");
    secondCalc.setCaption("&Calculate");
    secondCalc.onClick = [this] { events.push_back("Click Second"); };
    activate(second);
    activate(*form);
    box.setFocus();
    events.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(events, (std::vector<std::string>{"LostFocus InBox", "Click Calc"}));
}

TEST_F(FormTest, EnterAndSpaceOnAFocusedButtonClickIt) {
    calc.setFocus();
    events.clear();
    // Enter of the main keys and Enter of the keypad are two different keys in Qt, so both are
    // tried beside the space bar. Three presses must give three clicks and no more.
    QTest::keyClick(widgetOf(calc), Qt::Key_Return);
    QTest::keyClick(widgetOf(calc), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(widgetOf(calc), Qt::Key_Space);
    EXPECT_EQ(events, (std::vector<std::string>{"Click Calc", "Click Calc", "Click Calc"}));
}

TEST_F(FormTest, ClickTakesTheFocusFirstAndDoesNothingWhenDisabled) {
    box.setFocus();
    events.clear();
    // click() behaves like the user's click: it takes the focus first, which makes the box report
    // its loss, and then runs the handler.
    calc.click();
    EXPECT_EQ(events, (std::vector<std::string>{"LostFocus InBox", "Click Calc"}));
    events.clear();
    calc.setEnabled(false);
    calc.click();
    calc.setEnabled(true);
    // Disabling the whole form blocks its buttons too. Only the clicks are counted here, because
    // switching a control off can move the focus and add other entries to the record.
    form->setEnabled(false);
    calc.click();
    form->setEnabled(true);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Click Calc"), 0);
    events.clear();
    calc.setFocus();
    QTest::mouseClick(widgetOf(other), Qt::LeftButton);
    EXPECT_EQ(events, (std::vector<std::string>{"LostFocus Calc", "Click Other"}));
}

TEST_F(FormTest, APickFromTheListPutsTheItemInTheBoxAndClicks) {
    combo.setText("$1,000.00");
    combo.setFocus();
    events.clear();
    // The typed text matches no item, so the first Down starts at the top of the list with 10000
    // and the second goes on to 15000. The handler already finds the picked text in the box, as
    // the record shows.
    QTest::keyClick(widgetOf(combo), Qt::Key_Down);
    QTest::keyClick(widgetOf(combo), Qt::Key_Down);
    EXPECT_EQ(events, (std::vector<std::string>{"Click InCombo 10000", "Click InCombo 15000"}));
    EXPECT_EQ(combo.text(), "15000");

    // From the open list: the same item again still gives its text and a Click.
    combo.setText("7");
    events.clear();
    auto* qcombo = static_cast<QComboBox*>(widgetOf(combo));
    // Item 1 is already the current one, so Qt reports no change of index, but it does report the
    // pick. The control must follow the pick, or "7" would stay in the box.
    emit qcombo->activated(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Click InCombo 15000"}));
}

TEST_F(FormTest, TypingIntoTheComboNeitherCompletesNorAddsItems) {
    combo.setText("");
    // The list holds items that begin with 1, so a completing combo box would turn the "1" into
    // "10000". Enter between the keys must not add "1" or "15" as items either.
    type(combo, "1");
    EXPECT_EQ(combo.text(), "1");
    QTest::keyClick(widgetOf(combo), Qt::Key_Return);
    type(combo, "5");
    QTest::keyClick(widgetOf(combo), Qt::Key_Return);
    EXPECT_EQ(combo.text(), "15");
    EXPECT_EQ(combo.listCount(), 3);
    EXPECT_EQ(combo.list(0), "10000");
    // Asking for an item past the last one gives an empty text and no error.
    EXPECT_EQ(combo.list(3), "");
    // Keys sent to the line edit itself are filtered the same way.
    combo.onKeyPress = [](int& key) { key = key == '9' ? 0 : key; };
    // Of "909" both nines are refused and the 0 goes in, which makes "150" of the "15".
    QTest::keyClicks(lineEditOf(combo), "909");
    EXPECT_EQ(combo.text(), "150");
}

TEST_F(FormTest, TheComboKeepsItsTextWhenItemsComeAndGo) {
    ComboBox& fresh = form->addComboBox("Fresh");
    // Qt makes the first item added to an empty combo box the current one and shows it. The text
    // set before must survive that, and must also survive clear(), which empties the list alone.
    fresh.setText("$.00");
    fresh.addItem("10");
    fresh.addItem("12.5");
    EXPECT_EQ(fresh.text(), "$.00");
    fresh.clear();
    EXPECT_EQ(fresh.listCount(), 0);
    EXPECT_EQ(fresh.text(), "$.00");
}

TEST(OptionButtons, AreExclusivePerContainerAndSelectingClicks) {
    Form form("Options");
    Frame& frame = form.addFrame("Frame1");
    OptionButton& option1 = form.addOptionButton("Option1", &frame);
    OptionButton& option2 = form.addOptionButton("Option2", &frame);
    OptionButton& outside = form.addOptionButton("Option3");
    std::vector<std::string> clicks;
    option1.onClick = [&] { clicks.push_back("1"); };
    option2.onClick = [&] { clicks.push_back("2"); };
    outside.onClick = [&] { clicks.push_back("3"); };

    option2.setValue(true);
    EXPECT_TRUE(option2.value());
    // The option outside the frame belongs to the form and so to another group. Selecting it
    // leaves the frame's choice standing, while selecting option1 takes it from option2.
    outside.setValue(true);
    EXPECT_TRUE(option2.value()) << "an option of the form does not clear the frame's";
    option1.setValue(true);
    EXPECT_FALSE(option2.value());
    option1.setValue(true);  // no change, no Click
    EXPECT_EQ(clicks, (std::vector<std::string>{"2", "3", "1"}));

    QTest::mouseClick(widgetOf(option2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(option2.value());
    EXPECT_FALSE(option1.value());
    // Qt refuses to uncheck the selected button of an exclusive group, but the program must be
    // able to leave a group with nothing selected. Doing so gives no Click, so the last entry is
    // still the mouse click on option2.
    option2.setValue(false);
    EXPECT_FALSE(option2.value());
    EXPECT_EQ(clicks.back(), "2");
}

// A frame of three options between a box and a button, as the forms have them.
class OptionGroupTest : public ::testing::Test {
protected:
    // The form and the frame are declared before the controls made from them, which the
    // initialisers depend on. The frame is the parent of the three options and so makes them one
    // group.
    OptionGroupTest()
        : form("Options"),
          box(form.addTextBox("InBox")),
          frame(form.addFrame("Frame1")),
          option1(form.addOptionButton("Option1", &frame)),
          option2(form.addOptionButton("Option2", &frame)),
          option3(form.addOptionButton("Option3", &frame)),
          button(form.addCommandButton("Calc")) {
        form.move(platform::kMainFormPlace);
        frame.move(3000, 300, 2000, 1200);
        option1.move(100, 200, 1500, 255);
        option2.move(100, 500, 1500, 255);
        option3.move(100, 800, 1500, 255);
        button.move(6000, 300, 1200, 325);
        form.setTabOrder({&box, &option1, &option2, &option3, &button});
        int number = 1;
        for (OptionButton* option : {&option1, &option2, &option3}) {
            // The number is captured by value, so each handler keeps its own 1, 2 or 3 although
            // the loop goes on counting.
            option->onClick = [this, number] { clicks.push_back(number); };
            ++number;
        }
        activate(form);
    }
    // Sends the key to the widget that holds the focus at that moment, as a keyboard would. Some
    // control must have the focus before this is called.
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    std::string focused() const { return form.activeControl() ? form.activeControl()->name() : "?"; }
    OptionButton* selected() {
        for (OptionButton* option : {&option1, &option2, &option3})
            if (option->value()) return option;
        return nullptr;
    }

    Form form;
    TextBox& box;
    Frame& frame;
    OptionButton& option1;
    OptionButton& option2;
    OptionButton& option3;
    CommandButton& button;
    std::vector<int> clicks;
};

TEST_F(OptionGroupTest, TheGroupIsOneTabStopTheSelectedOptionFromEitherSide) {
    struct Case {
        OptionButton* selected;  // nullptr: none selected
        const char* stop;
    };
    const Case cases[] = {{&option1, "Option1"}, {&option2, "Option2"}, {&option3, "Option3"}, {nullptr, "Option1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        // Each option is switched off first, as the last case needs a group with nothing selected
        // and picking one option could not produce that.
        for (OptionButton* option : {&option1, &option2, &option3}) option->setValue(false);
        if (c.selected) c.selected->setValue(true);
        box.setFocus();
        // From the box Tab goes to the selected option, and a second Tab leaves the group for the
        // button. Shift+Tab takes the same two steps back. With nothing selected the first option
        // is the stop in both directions.
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(), c.stop);
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(), "Calc") << "one stop for the whole group";
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), c.stop);
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), "InBox");
    }
    // A disabled option is passed over.
    option1.setValue(true);
    // option1 is still the selected one but can no longer take the focus. Tab then stops at the
    // next option that can, and the group is not skipped.
    option1.setEnabled(false);
    box.setFocus();
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "Option2");
}

TEST_F(OptionGroupTest, ArrowsMoveRoundTheGroupAndSelectWithAClick) {
    option1.setValue(true);
    // setValue() has clicked already, and the count at the end compares the number of clicks with
    // the number of steps.
    clicks.clear();
    button.setFocus();
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), "Option1");
    struct Step {
        Qt::Key key;
        const char* to;
        int click;
    };
    // The seven steps run round the group in both directions: Down from Option3 comes to Option1
    // and Up from Option1 to Option3. Left and Right do the same as Up and Down.
    const Step steps[] = {{Qt::Key_Down, "Option2", 2}, {Qt::Key_Down, "Option3", 3}, {Qt::Key_Down, "Option1", 1},
                          {Qt::Key_Up, "Option3", 3},   {Qt::Key_Left, "Option2", 2}, {Qt::Key_Right, "Option3", 3},
                          {Qt::Key_Right, "Option1", 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.to);
        key(step.key);
        EXPECT_EQ(focused(), step.to);
        ASSERT_NE(selected(), nullptr);
        EXPECT_EQ(selected()->name(), step.to);
        ASSERT_FALSE(clicks.empty());
        EXPECT_EQ(clicks.back(), step.click);
    }
    EXPECT_EQ(clicks.size(), std::size(steps)) << "one Click per move";
    // The option's own KeyDown comes first and may keep the focus where it is.
    option1.onKeyDown = [](int& code, int) {
        if (code == 40) code = 0;
    };
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), "Option1");
    EXPECT_TRUE(option1.value());
}

TEST(FormKeys, TheFormSeesEveryKeyFirstAndMaySwallowIt) {
    Form form("Keys");
    TextBox& box = form.addTextBox("InBox");
    CheckBox& check = form.addCheckBox("WeekPoints");
    box.move(100, 100, 2000, 315);
    check.move(100, 600, 2000, 240);
    std::vector<std::string> seen;
    // The form's handler runs ahead of the control's. For F1 (112) it sets the code to 0, so
    // neither the box nor the check box hears of the key; for the "a" and the space both handlers
    // are called, the form's first.
    form.onKeyDown = [&](int& code, int shift) {
        seen.push_back("form " + std::to_string(code) + "/" + std::to_string(shift));
        if (code == 112) code = 0;  // F1 opens the help and goes no further
    };
    box.onKeyDown = [&](int& code, int) { seen.push_back("box " + std::to_string(code)); };
    check.onKeyDown = [&](int& code, int) { seen.push_back("check " + std::to_string(code)); };
    std::vector<int> pressed;
    box.onKeyPress = [&](int& code) { pressed.push_back(code); };
    activate(form);

    box.setFocus();
    QTest::keyClick(widgetOf(box), Qt::Key_F1);
    QTest::keyClick(widgetOf(box), 'a');
    check.setFocus();
    QTest::keyClick(widgetOf(check), Qt::Key_F1);
    QTest::keyClick(widgetOf(check), Qt::Key_Space);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"form 112/0", "form 65/0", "box 65", "form 112/0", "form 32/0", "check 32"}));
    EXPECT_EQ(pressed, std::vector<int>{'a'});
    EXPECT_EQ(box.text(), "a");
    EXPECT_EQ(check.value(), 1);
}

TEST(Look, ALabelDrawsItsCaptionInItsForeColour) {
    Form form("Risk");
    Label& label = form.addLabel("Label1");
    label.move(100, 100, 2000, 400);
    label.setBackColor(kCyan);
    label.setCaption("1,056.25");
    // Counts the pixels that have exactly the colour asked for. The blended pixels at the edges of
    // the letters match neither colour, so the checks ask for more than none or for none, and not
    // for a number.
    const auto count = [&](Color color) {
        const QImage image = widgetOf(label)->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(color.r, color.g, color.b)) ++n;
        return n;
    };
    EXPECT_EQ(label.foreColor(), kBlack);
    EXPECT_GT(count(kBlack), 0);
    EXPECT_EQ(count(kRed), 0);
    label.setForeColor(kRed);
    EXPECT_EQ(label.foreColor(), kRed);
    EXPECT_GT(count(kRed), 0);
    EXPECT_EQ(count(kBlack), 0);
}

TEST(MultiLineBox, ScrollBarsAsChosen) {
    struct Case {
        ScrollBars bars;
        bool horizontal, vertical;
    };
    const Case cases[] = {{ScrollBars::None, false, false},
                          {ScrollBars::Horizontal, true, false},
                          {ScrollBars::Vertical, false, true},
                          {ScrollBars::Both, true, true}};
    // One line of 300 characters without a blank and 60 lines below it are too much for the box in
    // both directions. Which bars appear is thus decided by the setting and not by a text that
    // happens to fit.
    std::string text(300, 'x');
    for (int i = 0; i < 60; ++i) text += "\r\nLine " + std::to_string(i);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bars));
        // The bars are chosen once before and once after the box is made multi-line, because that
        // switch brings in a different Qt widget. The choice must carry over, so the order of the
        // two calls makes no difference.
        for (bool before : {true, false}) {
            Form form("Help");
            TextBox& help = form.addTextBox("TxtBox");
            help.move(100, 100, 4000, 3000);
            if (before) help.setScrollBars(c.bars);
            help.setMultiLine(true);
            if (!before) help.setScrollBars(c.bars);
            help.setText(text);
            activate(form);
            auto* edit = qobject_cast<QPlainTextEdit*>(widgetOf(help));
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->horizontalScrollBar()->isVisibleTo(edit), c.horizontal);
            EXPECT_EQ(edit->verticalScrollBar()->isVisibleTo(edit), c.vertical);
            // Lines wrap unless a horizontal bar scrolls them.
            EXPECT_EQ(edit->horizontalScrollBar()->maximum() > 0, c.horizontal);
            EXPECT_EQ(help.text(), text);
        }
    }
    // A box of several lines has a vertical bar unless told otherwise.
    Form form("Help");
    TextBox& help = form.addTextBox("TxtBox");
    help.setMultiLine(true);
    activate(form);
    auto* edit = qobject_cast<QPlainTextEdit*>(widgetOf(help));
    EXPECT_TRUE(edit->verticalScrollBar()->isVisibleTo(edit));
    EXPECT_FALSE(edit->horizontalScrollBar()->isVisibleTo(edit));
}

TEST(CheckBoxes, ClickOnEveryChange) {
    Form form("Check");
    CheckBox& check = form.addCheckBox("Weeks");
    int clicks = 0;
    check.onClick = [&] { ++clicks; };
    // The second setValue(1) changes nothing and gives no Click. With the change back to 0 the
    // count is 2.
    check.setValue(1);
    check.setValue(1);
    EXPECT_EQ(check.value(), 1);
    check.setValue(0);
    EXPECT_EQ(check.value(), 0);
    EXPECT_EQ(clicks, 2);
}

// ---------------------------------------------------------------- modal forms and the guard

TEST_F(FormTest, AModalFormBlocksTheOtherForms) {
    Form modal("Modal");
    modal.move(2880, 1650, 3750, 3780);
    CommandButton& exit = modal.addCommandButton("Exit");
    exit.move(990, 3420, 1725, 325);
    exit.onClick = [this] { events.push_back("Click Exit"); };
    // The modal form is shown while the first one stays visible behind it. It blocks the whole
    // application, which is what the next clicks put to the test.
    modal.showModal();
    EXPECT_TRUE(modal.isModal());
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(widgetOf(modal)->windowModality(), Qt::ApplicationModal);

    // Clicks arrive through the window system, where modality is applied.
    auto clickThroughWindow = [](Control& button) {
        QWidget* widget = widgetOf(button);
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(widget->window(), widget->rect().center()));
    };
    events.clear();
    clickThroughWindow(calc);
    EXPECT_TRUE(events.empty()) << events.front();
    clickThroughWindow(exit);
    EXPECT_EQ(events, std::vector<std::string>{"Click Exit"});

    // A form shown over the modal one still takes its clicks.
    Form over("Over");
    CommandButton& overButton = over.addCommandButton("Button");
    overButton.move(100, 100, 1000, 400);
    overButton.onClick = [this] { events.push_back("Click Over"); };
    over.show();
    clickThroughWindow(overButton);
    EXPECT_EQ(events.back(), "Click Over");

    // Hiding the modal form ends the block, and the same click on the first form, which was
    // swallowed before, now arrives.
    modal.hide();
    EXPECT_FALSE(modal.isModal());
    over.hide();
    events.clear();
    clickThroughWindow(calc);
    EXPECT_EQ(events.back(), "Click Calc");
}

TEST_F(FormTest, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
    Messages messages;
    // The text of a standard exception becomes the message. Something else thrown, here a plain
    // number, has no text of its own, so it is only required that the message is not empty.
    calc.onClick = [] { throw std::runtime_error("Overflow"); };
    other.onClick = [] { throw 42; };
    calc.click();
    other.click();
    ASSERT_EQ(messages.asked.size(), 2u);
    EXPECT_EQ(messages.asked[0].text, "Overflow");
    EXPECT_EQ(messages.asked[0].title, "Zelvora 95");
    EXPECT_EQ(messages.asked[0].buttons, MsgButtons::OK);
    EXPECT_FALSE(messages.asked[1].text.empty());
    // A handler for keys is guarded like one for clicks. The click that follows with a harmless
    // handler shows that the controls still work after the errors.
    box.onKeyPress = [](int&) { throw std::runtime_error("Type mismatch"); };
    type(box, "1");
    EXPECT_EQ(messages.asked.back().text, "Type mismatch");
    calc.onClick = [this] { events.push_back("Click Calc"); };
    calc.click();
    EXPECT_EQ(events.back(), "Click Calc");
}

// A question names its harmless answer: Escape, the box's close button and
// Alt+F4 give it, whichever it is. Enter gives its default button, Yes
// unless the question names No.
struct EscapeCase {
    // One way of answering a question and the answer expected. enter goes before closeInstead, and
    // with both false the Escape key is pressed. Cases that leave out the last member have Yes as
    // their default button.
    const char* what;
    MsgResult escape;
    bool closeInstead;  // the close button or Alt+F4, not the Escape key
    bool enter;         // Enter instead of either
    MsgResult expected;
    MsgResult defaultButton = MsgResult::Yes;
};

TEST_F(FormTest, ARealQuestionEscapesAndClosesWithItsHarmlessAnswer) {
    const EscapeCase cases[] = {
        {"Escape on a question that keeps the data by Yes", MsgResult::Yes, false, false, MsgResult::Yes},
        {"close on a question that keeps the data by Yes", MsgResult::Yes, true, false, MsgResult::Yes},
        {"Escape on a question whose No changes nothing", MsgResult::No, false, false, MsgResult::No},
        {"close on a question whose No changes nothing", MsgResult::No, true, false, MsgResult::No},
        {"Enter", MsgResult::No, false, true, MsgResult::Yes},
        {"Enter on a question that guards a file", MsgResult::No, false, true, MsgResult::No, MsgResult::No},
        {"Escape on a question that guards a file", MsgResult::No, false, false, MsgResult::No, MsgResult::No},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        bool shown = false;
        // msgBox() does not return until it is answered, so the key press is queued first and runs
        // inside the box's own loop. No handler is installed here, which is why a real box comes
        // up.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            shown = true;
            if (c.enter)
                QTest::keyClick(box, Qt::Key_Return);
            else if (c.closeInstead)
                box->close();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        // The harmless answer and the default button are given apart from each other. With No and
        // Yes, Escape gives No and Enter gives Yes; where a file is guarded both are No, so that a
        // hasty Enter changes nothing either.
        EXPECT_EQ(msgBox("Erase it?", MsgButtons::YesNo, "Create New File", c.escape, c.defaultButton), c.expected);
        EXPECT_TRUE(shown);
    }
}

TEST(Services, AQuestionTellsTheSeamItsHarmlessAnswer) {
    std::vector<MessageRecord> asked;
    setMessageHandler([&](const MessageRecord& record) {
        asked.push_back(record);
        // Answering with the record's own escape value shows what was passed on. A question that
        // names none has No, and a plain notice has OK even when the caller asked for Yes.
        return record.escape;
    });
    EXPECT_EQ(msgBox("Keep it?", MsgButtons::YesNo, "Changed", MsgResult::Yes), MsgResult::Yes);
    EXPECT_EQ(msgBox("Print?", MsgButtons::YesNo, "Printer"), MsgResult::No);
    EXPECT_EQ(msgBox("Done.", MsgButtons::OK, "Help", MsgResult::Yes), MsgResult::OK);
    // A question cannot escape with OK: it has no such button.
    EXPECT_THROW(msgBox("Which?", MsgButtons::YesNo, "Help", MsgResult::OK), std::logic_error);
    setMessageHandler(nullptr);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].escape, MsgResult::OK);
}

TEST_F(FormTest, ARealMessageBoxClosedByEscapeAnswersNoAndLeavesTheFocusAlone) {
    box.setFocus();
    events.clear();
    QString title, text;
    int buttons = 0;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown) return;
        title = shown->windowTitle();
        text = shown->text();
        // What the box shows is copied while it is open and compared afterwards, when msgBox() has
        // returned and the box is gone.
        buttons = static_cast<int>(shown->buttons().size());
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    EXPECT_EQ(msgBox("Save the changes?", MsgButtons::YesNo, "Zelvora"), MsgResult::No);
    EXPECT_EQ(title, "Zelvora");
    EXPECT_EQ(text, "Save the changes?");
    EXPECT_EQ(buttons, 2);
    // The form is made active again by hand, as at the start. The focus must then be back in the
    // box, with neither a LostFocus nor a GotFocus on the way.
    QApplication::setActiveWindow(widgetOf(*form));
    EXPECT_TRUE(box.hasFocus());
    EXPECT_TRUE(events.empty()) << events.front();
}

TEST_F(FormTest, AFormCanBeDestroyedFromItsOwnHandlerThroughDefer) {
    bool ran = false;
    calc.onClick = [this, &ran] {
        // The handler runs inside the button's own event, so destroying the form right there would
        // pull the button out from under it. defer() queues the work until the handler has
        // returned, which is why ran is still false after the click.
        defer([this, &ran] {
            form.reset();
            ran = true;
        });
    };
    QTest::mouseClick(widgetOf(calc), Qt::LeftButton);
    EXPECT_FALSE(ran);
    processEvents();
    EXPECT_TRUE(ran);
    EXPECT_EQ(form, nullptr);
    // Gives work that the destruction itself has queued a chance to run while the test is still
    // watching.
    processEvents();
}

TEST_F(FormTest, AFormDestroyedInsideAHandlerKeepsItsWindowUntilTheHandlerIsOver) {
    // The guarded pointer turns null when Qt deletes the window. Here the handler destroys the
    // form directly: the click must come back in one piece, and the window must be gone once the
    // events have been processed.
    QPointer<QWidget> window = widgetOf(*form);
    calc.onClick = [this] { form.reset(); };
    QTest::mouseClick(widgetOf(calc), Qt::LeftButton);
    EXPECT_EQ(form, nullptr);
    processEvents();
    EXPECT_TRUE(window.isNull());
}

TEST_F(FormTest, AFormMinimisedByTheWindowManagerComesBack) {
    QWidget* window = widgetOf(*form);
    EXPECT_FALSE(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                          Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    // The form's window has no minimise button, so this state could only come from outside. A
    // minimised form without a button to bring it back would be lost to the user, so the state is
    // taken back as soon as the events run.
    window->setWindowState(Qt::WindowMinimized);
    processEvents();
    EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(form->visible());
}

TEST_F(FormTest, ACloseRequestClicksTheExitButtonOnceItHasBeenAnswered) {
    form->setExitButton(&calc);
    box.setFocus();
    events.clear();
    QWidget* window = widgetOf(*form);
    // The request itself is refused and the click on the exit button is merely queued. Nothing is
    // recorded until the events run, so the button's handler does not work inside the window's
    // close event.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(events.empty()) << events.front();
    processEvents();
    // The box is left first, as when the user clicks the button.
    EXPECT_EQ(events, (std::vector<std::string>{"LostFocus InBox", "Click Calc"}));
    EXPECT_TRUE(form->visible()) << "the exit itself decides what goes";

    // A disabled exit button is not clicked, and a form gone by then clicks nothing.
    int clicks = 0;
    calc.onClick = [&] { ++clicks; };
    calc.setEnabled(false);
    window->close();
    processEvents();
    EXPECT_EQ(clicks, 0);
    calc.setEnabled(true);
    // Here the click is queued first and the form destroyed after it. The queued call has to
    // notice that its form is gone; calc is not touched any more from this point on.
    window->close();
    form.reset();
    processEvents();
    EXPECT_EQ(clicks, 0);
}

TEST_F(FormTest, EscapeClicksTheEscapeButtonWhereverTheFocusIs) {
    std::vector<int> presses;
    box.onKeyPress = [&](int& key) { presses.push_back(key); };
    // Without an escape button Escape is a key like any other.
    box.setFocus();
    QTest::keyClick(boxWidget(), Qt::Key_Escape);
    EXPECT_EQ(presses, std::vector<int>{27});

    // With an escape button set, the key no longer reaches KeyPress, from whichever control it
    // comes. The last entry alone is compared, because the move of the focus to the button adds a
    // LostFocus before it.
    form->setEscapeButton(&other);
    presses.clear();
    for (Control* control : std::initializer_list<Control*>{&box, &combo, &calc}) {
        SCOPED_TRACE(control->name());
        events.clear();
        control->setFocus();
        QTest::keyClick(widgetOf(*control), Qt::Key_Escape);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), "Click Other");
    }
    EXPECT_TRUE(presses.empty()) << presses.front();

    // A key the KeyDown handlers swallow goes no further.
    int clicks = 0;
    other.onClick = [&] { ++clicks; };
    // KeyDown comes before the escape button. A control that turns 27 to 0 keeps the key for
    // itself, and the count of clicks stays at 0.
    box.onKeyDown = [](int& key, int) {
        if (key == 27) key = 0;
    };
    box.setFocus();
    QTest::keyClick(boxWidget(), Qt::Key_Escape);
    EXPECT_EQ(clicks, 0);
}

TEST_F(FormTest, FOneOpensTheFormsHelpFromEveryControlAndTheWindow) {
    int helps = 0;
    form->onHelp = [&] { ++helps; };
    std::vector<int> presses;
    box.onKeyPress = [&](int& key) { presses.push_back(key); };
    // Three controls and the window itself make the four calls expected below. F1 types nothing,
    // so no KeyPress may be recorded for it either.
    for (Control* control : std::initializer_list<Control*>{&box, &combo, &calc}) {
        control->setFocus();
        QTest::keyClick(widgetOf(*control), Qt::Key_F1);
    }
    widgetOf(*form)->setFocus();
    QTest::keyClick(widgetOf(*form), Qt::Key_F1);
    EXPECT_EQ(helps, 4);
    // Shift+F1 and a swallowed F1 open nothing.
    box.setFocus();
    QTest::keyClick(boxWidget(), Qt::Key_F1, Qt::ShiftModifier);
    form->onKeyDown = [](int& key, int) {
        if (key == 112) key = 0;
    };
    QTest::keyClick(boxWidget(), Qt::Key_F1);
    EXPECT_EQ(helps, 4);
    EXPECT_TRUE(presses.empty()) << presses.front();
}

TEST_F(FormTest, CloseRequestsAreRefusedUntilTheRunEnds) {
    QWidget* window = widgetOf(*form);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(form->visible());
    // The end of the run is the one thing here that closes the form. This form has no exit button,
    // so the request before it was refused with nothing else happening.
    quit();
    EXPECT_FALSE(form->visible());
}

// ---------------------------------------------------------------- tab order

TEST_F(FormTest, TabFollowsTheOrderGivenThenTheOthers) {
    Label& label = form->addLabel("Label1");
    CommandButton& extra = form->addCommandButton("Extra");
    Grid& grid = form->addGrid("Grid1");
    // The label cannot take the focus and is passed over though it is listed. Controls left out of
    // the list follow in the order they were made, which gives Other, Extra and Grid1 before the
    // round starts again at Calc.
    form->setTabOrder({&calc, &combo, &label, &box});
    calc.setFocus();
    std::vector<std::string> visited;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(form->activeControl() ? form->activeControl()->name() : "?");
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"InCombo", "InBox", "Other", "Extra", "Grid1", "Calc"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(form->activeControl(), &grid);
    (void)extra;
}

TEST(TabOrder, TheFirstControlOfTheOrderGetsTheFocusWhenTheFormOpens) {
    Form form("Order");
    Frame& frame = form.addFrame("Frame1");
    OptionButton& option = form.addOptionButton("Option1", &frame);
    TextBox& box = form.addTextBox("InCurrency");
    CommandButton& exit = form.addCommandButton("ExitFonts");
    // The option was made first and the exit button last, but the order given here decides. It has
    // to be set before the form is shown for the first control to be chosen.
    form.setTabOrder({&exit, &box, &option});
    activate(form);
    EXPECT_TRUE(exit.hasFocus());
}

// ---------------------------------------------------------------- multi-line box

TEST(MultiLineBox, KeepsLineBreaksAndStaysScrollableWhenLocked) {
    Form form("Help");
    activate(form);
    TextBox& help = form.addTextBox("TxtBox");
    help.move(2295, 60, 7170, 5835);
    help.setMultiLine(true);
    help.setLocked(true);
    std::string text;
    for (int i = 0; i < 60; ++i) text += "Line " + std::to_string(i) + "\r\n";
    text += "End";
    help.setText(text);
    // Qt keeps line breaks as single characters, while the program's text has "\r\n". The box must
    // give back exactly what it was given, the last line without a break included.
    EXPECT_EQ(help.text(), text);
    auto* edit = qobject_cast<QPlainTextEdit*>(widgetOf(help));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->verticalScrollBar()->isVisibleTo(edit));

    std::vector<int> codes;
    help.onKeyPress = [&](int& key) { codes.push_back(key); };
    help.setFocus();
    EXPECT_TRUE(help.hasFocus());
    // PageDown moves the view although the box is locked, and gives no KeyPress. The "x" and Enter
    // are reported to the handler but leave the text as it was.
    QTest::keyClick(edit, Qt::Key_PageDown);
    EXPECT_GT(edit->verticalScrollBar()->value(), 0);
    QTest::keyClicks(edit, "x");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(codes, (std::vector<int>{'x', 13}));
    EXPECT_EQ(help.text(), text);

    // Unlocked, typed text and pasted text go in; "\r\n" comes back out.
    help.setLocked(false);
    help.setText("a");
    // Puts the caret behind the "a". Enter and the pasted "b", break and "c" then follow one
    // another, and the pasted line feed reaches the handler as 13, like the key.
    help.setSelection(1, 0);
    codes.clear();
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::clipboard()->setText("b\nc");
    QTest::keySequence(edit, QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(help.text(), "a\r\nb\r\nc");
    EXPECT_EQ(codes, (std::vector<int>{13, 'b', 13, 'c'}));
    // The position counts a line break as two characters, as in the text handed out: 1 + 2 + 1 + 2
    // + 1 gives 7.
    EXPECT_EQ(help.selStart(), 7);
}

// ---------------------------------------------------------------- the grid

class GridTest : public ::testing::Test {
protected:
    GridTest() : form("Grid"), grid(form.addGrid("Grid1")) {
        grid.move(2295, 60, 7170, 5835);
        grid.setCols(4);
        // The count includes the title row 0, so 25 rows mean 24 rows of figures.
        grid.setRows(25);
        grid.setRowHeight(0, 500);
    }
    // Writes through the current cell as the forms do, and leaves it on the cell written. Tests
    // that set a text without choosing a cell go on from there.
    void put(int row, int col, const std::string& text) {
        grid.setRow(row);
        grid.setCol(col);
        grid.setText(text);
    }
    Form form;
    Grid& grid;
};

TEST_F(GridTest, CountsCurrentCellAndTitles) {
    EXPECT_EQ(grid.cols(), 4);
    EXPECT_EQ(grid.rows(), 25);
    put(0, 1, "     Annual       Investment");
    put(3, 2, "1,000.00");
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.col(), 2);
    EXPECT_EQ(grid.text(), "1,000.00");
    EXPECT_EQ(grid.textAt(0, 1), "     Annual       Investment");
    EXPECT_EQ(grid.textAt(3, 2), "1,000.00");
    EXPECT_EQ(grid.textAt(3, 1), "");
    auto* view = qobject_cast<QTableView*>(widgetOf(grid));
    ASSERT_NE(view, nullptr);
    // The titles live in the header of the view and not in its model. Row 3 of the grid is
    // therefore row 2 of the model, while the columns are the same in both.
    EXPECT_EQ(view->model()->rowCount(), 24);
    EXPECT_EQ(view->model()->index(2, 2).data().toString(), "1,000.00");
    // The title row was set to 500 twips, which at 15 to a pixel comes to 33 pixels.
    EXPECT_EQ(view->horizontalHeader()->height(), 33);
    // Rows run from 0 to 24 and columns from 0 to 3, so the count itself is the first number
    // refused.
    EXPECT_THROW(grid.setRow(25), values::RuntimeError);
    EXPECT_THROW(grid.setCol(4), values::RuntimeError);
}

TEST_F(GridTest, RowsAndColumnsKeepTheirTextsWhenTheCountsChange) {
    put(0, 3, "Value");
    put(24, 3, "last");
    put(2, 1, "kept");
    grid.setRows(54);
    grid.setCols(6);
    EXPECT_EQ(grid.textAt(24, 3), "last");
    EXPECT_EQ(grid.textAt(53, 5), "");
    // Taking columns away drops their texts, titles included. Column 3 is back after setCols(4),
    // but "Value" in its title is not.
    grid.setCols(3);
    grid.setRows(10);
    EXPECT_EQ(grid.textAt(2, 1), "kept");
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(grid.rows(), 10);
    grid.setCols(4);
    EXPECT_EQ(grid.textAt(0, 3), "") << "a column that went and came back is empty";
}

TEST_F(GridTest, TheFillSwitchFillsTheSelectionBlock) {
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 4; ++c) put(r, c, "x");
    // A block given from its far corner is the same block.
    grid.setSelStartRow(5);
    grid.setSelStartCol(2);
    grid.setSelEndRow(3);
    grid.setSelEndCol(1);
    grid.setText("no fill");  // fill switch off: the current cell only
    EXPECT_EQ(grid.textAt(24, 3), "no fill");
    // With the switch on, one setText() goes to the whole block; with it off, as above, the
    // selection is ignored and the current cell takes the text. It is switched off again so that
    // later texts go to one cell.
    grid.setFillStyle(1);
    grid.setText("");
    grid.setFillStyle(0);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 4; ++c) {
            const bool inside = r >= 3 && r <= 5 && c >= 1 && c <= 2;
            const std::string expected = inside ? "" : (r == 24 && c == 3 ? "no fill" : "x");
            EXPECT_EQ(grid.textAt(r, c), expected) << r << "," << c;
        }
}

TEST_F(GridTest, ClearBodyKeepsTheTitles) {
    for (int c = 0; c < 4; ++c) put(0, c, "Title " + std::to_string(c));
    for (int r = 1; r < 25; ++r)
        for (int c = 0; c < 4; ++c) put(r, c, "v");
    grid.clearBody();
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(grid.textAt(0, c), "Title " + std::to_string(c));
        for (int r = 1; r < 25; ++r) EXPECT_EQ(grid.textAt(r, c), "");
    }
    // The fill switch is off again: the next text goes to one cell.
    put(1, 0, "1");
    EXPECT_EQ(grid.textAt(1, 0), "1");
    EXPECT_EQ(grid.textAt(2, 0), "");
}

TEST_F(GridTest, TextsAreDrawnWhereTheWidthsAndAlignmentsPutThem) {
    // What the user sees: the ink of each cell's text inside the column, at
    // the side its alignment gives.
    // A column starts at the grid's initial width; the forms widen it from there.
    EXPECT_EQ(grid.colWidth(3), 510);
    for (int c = 0; c < 4; ++c) grid.setColWidth(c, 1500);
    // The alignment of a column holds for its figures alone, and its title needs
    // setFixedAlignment(). Column 2 shows this in the cases below: centred figures under a title
    // that is still at the left.
    grid.setColAlignment(1, Align::Right);
    grid.setColAlignment(2, Align::Center);
    grid.setFixedAlignment(1, Align::Center);
    for (int c = 0; c < 4; ++c) {
        put(0, c, "Year");
        put(1, c, "8,888.00");
    }
    put(0, 3, "        Year");  // the blanks in front of a title move it along its column
    activate(form);
    auto* view = qobject_cast<QTableView*>(widgetOf(grid));
    ASSERT_NE(view, nullptr);
    QHeaderView* header = view->horizontalHeader();

    // The left and right ends of the dark pixels inside a rectangle of an image.
    const auto ink = [](const QImage& image, const QRect& rect) {
        // Turns the first and last inked column into the free space at the left and at the right
        // of the cell, so one pair of numbers is enough to tell the three alignments apart.
        const auto [first, last] = zeltest::inkColumns(image, rect);
        return std::pair{first - rect.left(), rect.right() - last};
    };
    const QImage body = view->viewport()->grab().toImage();
    const QImage titles = header->grab().toImage();
    EXPECT_EQ(header->height(), (500 + 7) / 15) << "the title row is as high as set";
    struct Case {
        int col;
        Align body, title;
    };
    const Case cases[] = {
        {0, Align::Left, Align::Left}, {1, Align::Right, Align::Center}, {2, Align::Center, Align::Left}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        // The rectangle is drawn in by a pixel or two on each side, so that the lines of the grid
        // are not measured as text.
        QRect cell = view->visualRect(view->model()->index(0, c.col)).adjusted(1, 1, -2, -2);
        EXPECT_EQ(header->sectionSize(c.col), 1500 / 15);
        QRect title(header->sectionViewportPosition(c.col) + 1, 1, header->sectionSize(c.col) - 3,
                    header->height() - 3);
        for (const auto& [image, rect, align] : {std::tuple{body, cell, c.body}, std::tuple{titles, title, c.title}}) {
            const auto [left, right] = ink(image, rect);
            ASSERT_GE(left, 0) << "no text drawn";
            switch (align) {
                case Align::Left:
                    EXPECT_LT(left, 8);
                    EXPECT_GT(right, 20);
                    break;
                case Align::Right:
                    EXPECT_LT(right, 8);
                    EXPECT_GT(left, 20);
                    break;
                case Align::Center:
                    EXPECT_NEAR(left, right, 3);
                    break;
            }
        }
    }
    // Column 3 is still aligned to the left, so the space of more than 15 pixels in front of its
    // title can come from the blanks alone.
    const QRect blanks(header->sectionViewportPosition(3) + 1, 1, header->sectionSize(3) - 3, header->height() - 3);
    const auto [left, right] = ink(titles, blanks);
    ASSERT_GE(left, 0) << "no title drawn";
    EXPECT_GT(left, 15) << "the blanks in front of the title are kept";
    EXPECT_GT(right, 20);
}

TEST_F(GridTest, ATextTooLongForItsCellShowsItIsCutAndHasItAllAsItsTooltip) {
    // A cell never shows a cut figure as if it were whole: a right-aligned
    // figure keeps its last digits behind an ellipsis, another text its first
    // characters; the whole text is the cell's tooltip. What fits is shown as it is.
    for (int c = 0; c < 4; ++c) grid.setColWidth(c, 900);
    grid.setColAlignment(1, Align::Right);
    grid.setColAlignment(2, Align::Center);
    const std::string ellipsis = "\u2026";
    const struct {
        int row, col;
        std::string text;
        bool cut;
        bool keepsItsEnd;
    } cases[] = {
        {1, 1, "1,619,401,488,553.59", true, true},  // right-aligned: the leading digits go
        {2, 1, "99,900.000%", true, true},
        {3, 1, "553.59", false, false},
        {1, 2, "1,619,401,488,553.59", true, false},  // centred and left-aligned: the end goes
        {1, 3, "Name of a long investment", true, false},
        {2, 3, "Short", false, false},
    };
    for (const auto& c : cases) put(c.row, c.col, c.text);
    activate(form);
    auto* view = qobject_cast<QTableView*>(widgetOf(grid));
    ASSERT_NE(view, nullptr);
    // The picture is taken before the loop, since each pass writes a further text into a spare
    // row.
    const QImage drawn = view->viewport()->grab().toImage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string shown = shownTextAt(grid, c.row, c.col);
        const QModelIndex index = view->model()->index(c.row - 1, c.col);
        if (!c.cut) {
            EXPECT_EQ(shown, c.text);
        } else if (c.keepsItsEnd) {
            // The sizes are in bytes and the ellipsis takes three of them in UTF-8. At least four
            // characters of the text itself must therefore be left, which rules out a cell that
            // shows little more than the ellipsis.
            ASSERT_GT(shown.size(), ellipsis.size() + 3);
            EXPECT_EQ(shown.substr(0, ellipsis.size()), ellipsis);
            const std::string kept = shown.substr(ellipsis.size());
            // As many characters as are shown behind the ellipsis are taken from the end of the
            // full text and must be the same. For the right-aligned figure these are its last
            // digits.
            EXPECT_EQ(c.text.substr(c.text.size() - kept.size()), kept);
        } else {
            ASSERT_GT(shown.size(), ellipsis.size() + 3);
            EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
            const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
            EXPECT_EQ(c.text.substr(0, kept.size()), kept);
        }
        // What is drawn is the shown text: the same pixels as a cell of the
        // column that holds that text (which fits).
        const int spare = 10;
        put(spare, c.col, shown);
        EXPECT_EQ(shownTextAt(grid, spare, c.col), shown);
        const QImage same = view->viewport()->grab().toImage();
        const QRect copy = view->visualRect(view->model()->index(spare - 1, c.col));
        EXPECT_EQ(drawn.copy(view->visualRect(index)), same.copy(copy));

        // The tooltip: the whole text of a cut cell, none for a cell that fits.
        const QPoint at = view->visualRect(index).center();
        // The tooltip is asked for with the event Qt sends when the pointer rests on a cell. The
        // view accepts it only if it has something to show, which is how a text that fits is told
        // from one that is cut.
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &help);
        EXPECT_EQ(help.isAccepted(), c.cut) << "a tooltip was shown";
        if (c.cut) {
            EXPECT_EQ(QToolTip::text().toStdString(), c.text);
        }
    }
    QToolTip::hideText();
}

TEST_F(GridTest, KeysGoThroughTheHandlers) {
    activate(form);
    std::vector<int> codes;
    int downs = 0;
    // Both keys reach KeyDown, so it counts two. Down (40) is swallowed there and types nothing in
    // any case, which leaves the "a" as the one KeyPress.
    grid.onKeyDown = [&](int& key, int) {
        ++downs;
        if (key == 40) key = 0;
    };
    grid.onKeyPress = [&](int& key) { codes.push_back(key); };
    grid.setFocus();
    QTest::keyClicks(widgetOf(grid), "a");
    QTest::keyClick(widgetOf(grid), Qt::Key_Down);
    EXPECT_EQ(codes, std::vector<int>{'a'});
    EXPECT_EQ(downs, 2);
}

// ---------------------------------------------------------------- geometry and look

TEST(Geometry, TwipsAreFifteenToAPixelFromTheSharedOrigin) {
    Form form("Menu");
    form.move(platform::kMainFormPlace);
    CommandButton& button = form.addCommandButton("Savings");
    button.move(540, 500, 3390, 500);
    QWidget* window = widgetOf(form);
    EXPECT_EQ(window->size(), QSize(632, 424));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // Dividing by 15 gives 540 -> 36 and 3390 -> 226. The 500 twips come to 33.3 pixels, which
    // appear as 33 for the top and 34 for the height.
    EXPECT_EQ(widgetOf(button)->geometry(), QRect(36, 33, 226, 34));
    EXPECT_EQ(button.left(), 540);
    EXPECT_EQ(button.width(), 3390);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The shared origin centres an area of 632 by 424 pixels on the screen, and on a smaller
    // screen stays at its edge and does not go off it. Forms are placed from there: 2880 and 1650
    // twips are 192 and 110 pixels.
    const QPoint origin(area.x() + std::max(0, (area.width() - 632) / 2),
                        area.y() + std::max(0, (area.height() - 424) / 2));
    EXPECT_EQ(window->pos(), origin + QPoint(4, 23));
    Form settings("Settings");
    settings.move(2880, 1650, 3750, 3780);
    EXPECT_EQ(widgetOf(settings)->pos(), origin + QPoint(192, 110));

    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
    EXPECT_GT(screenHeightTwips(), 0);
    EXPECT_EQ(screenHeightTwips() % 15, 0);
}

TEST(Look, LabelsWrapAtTheirBlanksAndKeepThem) {
    Form form("Calc");
    Label& label = form.addLabel("Label1");
    const std::string caption = " Amount of  Lump Sum      Invested at Start.";
    label.setCaption(caption);
    label.move(0, 60, 2265, 825);
    label.setBorder(true);
    label.setFont({"MS Sans Serif", 8.25, true});
    auto* qlabel = qobject_cast<QLabel*>(widgetOf(label));
    ASSERT_NE(qlabel, nullptr);
    // The run of blanks inside the caption is kept in the label's text. It matters for the layout,
    // because the line is meant to break there.
    EXPECT_EQ(qlabel->text().toStdString(), caption);
    EXPECT_TRUE(qlabel->wordWrap());

    // The lines as the label lays them out inside its border.
    QTextLayout layout(qlabel->text(), qlabel->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<QString> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qlabel->contentsRect().width());
        lines.push_back(qlabel->text().mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    EXPECT_EQ(lines, (std::vector<QString>{"Amount of  Lump Sum", "Invested at Start."}));
}

TEST(Look, ACaptionWithAWordWiderThanItsLabelShowsItIsCutAndHasItAllAsItsTooltip) {
    // A label never breaks a figure into pieces that each look like a number:
    // a caption with a word too wide for the label shows on one line behind an
    // ellipsis (a right-aligned figure keeps its last digits, other captions
    // their beginning) and has its whole text as its tooltip. Captions whose
    // words fit wrap at their blanks as before.
    const std::string ellipsis = "\u2026";
    // 101 digits without a comma leave no place to break, whereas the next figure has a comma
    // before each group of zeros. Both end in two blanks, as the forms' figures do, and those must
    // not use up the room or hide the last digits.
    const std::string huge = "1" + std::string(100, '0') + ".00  ";
    std::string widerThanTheScreen = "1";
    for (int i = 0; i < 100; ++i) widerThanTheScreen += ",000";
    widerThanTheScreen += ".00  ";
    const struct {
        std::string caption;
        Align align;
        bool cut;
        bool keepsItsEnd;
    } cases[] = {
        {huge, Align::Right, true, true},
        {"123,456,789,012,345,678.00  ", Align::Right, true, true},
        {widerThanTheScreen, Align::Right, true, true},
        {huge, Align::Left, true, false},
        {" Could Drop to: " + huge, Align::Center, true, false},
        {"1,234.56  ", Align::Right, false, false},
        {" Amount of  Lump Sum      Invested at Start.", Align::Left, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        Form form("Sheet");
        Label& label = form.addLabel("Label1");
        label.move(0, 0, 1545, 600);
        label.setBorder(true);
        label.setAlignment(c.align);
        label.setFont({"MS Sans Serif", 9.75, true});
        label.setCaption(c.caption);
        activate(form);
        const std::string shown = shownCaption(label);
        auto* qlabel = qobject_cast<QLabel*>(widgetOf(label));
        ASSERT_NE(qlabel, nullptr);
        if (!c.cut) {
            EXPECT_EQ(shown, c.caption);
        } else {
            ASSERT_GT(shown.size(), ellipsis.size() + 3);
            // The shortened caption, ellipsis included, has to fit inside the border, or the label
            // would cut it a second time without a sign.
            EXPECT_LE(QFontMetrics(qlabel->font()).horizontalAdvance(QString::fromStdString(shown)),
                      qlabel->contentsRect().width());
            // Runs of blanks are joined and the ends trimmed before comparing, as the one-line
            // form of a caption does not keep them. The caption of the label itself is checked
            // unchanged further down.
            const std::string whole = QString::fromStdString(c.caption).simplified().toStdString();
            if (c.keepsItsEnd) {
                EXPECT_EQ(shown.substr(0, ellipsis.size()), ellipsis);
                const std::string kept = shown.substr(ellipsis.size());
                EXPECT_EQ(whole.substr(whole.size() - kept.size()), kept);
            } else {
                EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
                const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
                EXPECT_EQ(whole.substr(0, kept.size()), kept);
            }
        }
        EXPECT_EQ(label.caption(), c.caption) << "the caption itself stays whole";

        const QPoint at = qlabel->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, qlabel->mapToGlobal(at));
        QApplication::sendEvent(qlabel, &help);
        EXPECT_EQ(help.isAccepted(), c.cut) << "a tooltip was shown";
        if (c.cut) {
            // Whole, and on the screen: a figure wider than the screen may break after its commas.
            EXPECT_EQ(QToolTip::text().remove(QChar(0x200B)).toStdString(), c.caption);
            // Qt's tooltip is a window of its own, found here by its object name. Its size must
            // stay within the screen it is on, or part of the figure could not be read.
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() != "qtooltip_label" || !top->isVisible()) continue;
                EXPECT_LE(top->sizeHint().width(), top->screen()->availableGeometry().width());
            }
        }
        QToolTip::hideText();
    }
}

TEST(Look, AnAutoSizedLabelFitsItsCaptionOnOneLine) {
    Form form("Menu");
    Label& name = form.addLabel("MyName");
    name.move(4605, 5940, 0, 0);
    name.setBorder(true);
    name.setAutoSize(true);
    name.setCaption("Ann Lee");
    auto* qlabel = qobject_cast<QLabel*>(widgetOf(name));
    EXPECT_FALSE(qlabel->wordWrap());
    EXPECT_GE(qlabel->width(), QFontMetrics(qlabel->font()).horizontalAdvance("Ann Lee"));
    // The width is handed back in twips, 15 to a pixel, and grows with the caption. The left edge
    // stays at 4605, so the label extends to the right.
    EXPECT_EQ(name.width(), qlabel->width() * 15);
    EXPECT_EQ(name.left(), 4605);
    const int before = name.width();
    name.setCaption("Ann Lee-Smithson");
    EXPECT_GT(name.width(), before);
}

TEST(Look, SizesDeferredWhileAFormIsBuiltAreTakenWhenTheBuildEnds) {
    Form form("Menu");
    Label* shown = nullptr;
    Label* hidden = nullptr;
    OptionButton* unplaced = nullptr;
    {
        // While this object lives, labels are not measured; leaving the block takes the sizes in
        // one go. The width of 0 inside the block shows that setCaption() alone has not measured
        // yet.
        DeferredSizes building;
        unplaced = &form.addOptionButton("Option1");
        shown = &form.addLabel("Shown");
        hidden = &form.addLabel("Hidden");
        for (Label* label : {shown, hidden}) {
            label->move(4605, 5940, 0, 0);
            label->setAutoSize(true);
            label->setCaption("Ann Lee");
        }
        hidden->setVisible(false);
        EXPECT_EQ(widgetOf(*shown)->width(), 0) << "measured before the build ended";
    }
    const int advance = QFontMetrics(widgetOf(*shown)->font()).horizontalAdvance("Ann Lee");
    EXPECT_GE(widgetOf(*shown)->width(), advance);
    EXPECT_EQ(widgetOf(*unplaced)->size(), widgetOf(*unplaced)->sizeHint())
        << "a control never placed takes its own size";
    // The two checks must stay in this order: asking the hidden label for its width is what makes
    // it measure itself. Its widget is looked at before that, and again after it.
    EXPECT_EQ(widgetOf(*hidden)->width(), 0) << "a hidden label waits until it is shown or asked";
    EXPECT_EQ(hidden->width(), shown->width());
    EXPECT_EQ(widgetOf(*hidden)->width(), widgetOf(*shown)->width());
}

TEST(Look, FontsAndColoursByTheFormsNames) {
    Form form("Calc");
    form.setBackColor(kGrey);
    form.setFont({"MS Sans Serif", 9.75, true});
    Label& label = form.addLabel("Label1");
    TextBox& box = form.addTextBox("InBox");
    box.setFont({"Courier New", 11, false});
    Label& plain = form.addLabel("Label7");
    // Changing the form's colour after the controls were made must not run through to them: the
    // label stays grey and the box white. The label has taken the form's font, as the size and
    // bold checks below show, while the box has its own.
    form.setBackColor(kBlue);
    EXPECT_EQ(plain.backColor(), kGrey) << "a label starts in the button face colour";
    EXPECT_EQ(box.backColor(), kWhite);
    label.setBackColor(kCyan);
    box.setBackColor(kYellow);
    EXPECT_EQ(label.backColor(), kCyan);
    EXPECT_EQ(box.backColor(), kYellow);
    const QFont labelFont = widgetOf(label)->font();
    EXPECT_EQ(labelFont.families().value(0), "Liberation Sans");
    EXPECT_DOUBLE_EQ(labelFont.pointSizeF(), 9.75);
    EXPECT_TRUE(labelFont.bold());
    EXPECT_EQ(widgetOf(box)->font().families().value(0), "Liberation Mono");
    EXPECT_FALSE(widgetOf(box)->font().bold());
    EXPECT_EQ(widgetOf(label)->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(widgetOf(box)->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(widgetOf(form)->palette().color(QPalette::Window), QColor(0, 0, 255));
}

TEST(Visibility, IsTheControlsOwnWhateverTheFormDoes) {
    Form form("Calc");
    TextBox& help = form.addTextBox("TxtBox");
    help.setVisible(false);
    EXPECT_FALSE(help.visible());
    // Making the box multi-line exchanges its widget, and a new widget could come up visible. The
    // control has to keep its own setting through that.
    help.setMultiLine(true);
    EXPECT_FALSE(help.visible());
    EXPECT_FALSE(form.visible());
    Label& label = form.addLabel("Label1");
    EXPECT_TRUE(label.visible());
    activate(form);
    EXPECT_TRUE(widgetOf(label)->isVisible());
    EXPECT_FALSE(widgetOf(help)->isVisible());
    // visible() tells what was set for the control and not whether it can be seen at the moment. A
    // label on a hidden form therefore still says true.
    form.hide();
    EXPECT_TRUE(label.visible());
    EXPECT_EQ(form.control("TxtBox"), &help);
    EXPECT_EQ(form.control("None"), nullptr);
}

// ---------------------------------------------------------------- services

TEST(Services, TheMessageSeamKeepsWhatWasAsked) {
    Messages messages;
    // The helper answers No to a question and OK to a notice, and the record keeps the buttons and
    // the title of each in the order asked.
    EXPECT_EQ(msgBox("Save changes?", MsgButtons::YesNo, "Zelvora"), MsgResult::No);
    EXPECT_EQ(msgBox("Done", MsgButtons::OK, "Advisory"), MsgResult::OK);
    ASSERT_EQ(messages.asked.size(), 2u);
    EXPECT_EQ(messages.asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.asked[1].title, "Advisory");
}

// One map of font names for the screen and the printer; the faces must be on
// the machine too, so the font Qt settles on is checked as well.
TEST(Fonts, TheFormsFontNamesMapToOneFaceEach) {
    using detail::FontFamily;
    struct Case {
        const char* name;
        FontFamily family;
        const char* face;
    };
    // Names are compared without regard to capitals. A font that is not in the map keeps its own
    // face if the machine has it, as DejaVu Serif does; one that is not there falls back to the
    // sans face.
    const Case cases[] = {
        {"MS Sans Serif", FontFamily::Sans, "Liberation Sans"},
        {"ms sans serif", FontFamily::Sans, "Liberation Sans"},
        {"Arial", FontFamily::Sans, "Liberation Sans"},
        {"System", FontFamily::Sans, "Liberation Sans"},
        {"MS Serif", FontFamily::Serif, "Liberation Serif"},
        {"Times New Roman", FontFamily::Serif, "Liberation Serif"},
        {"Courier New", FontFamily::Mono, "Liberation Mono"},
        {"COURIER", FontFamily::Mono, "Liberation Mono"},
        {"Liberation Mono", FontFamily::Mono, "Liberation Mono"},
        {"DejaVu Serif", FontFamily::Other, "DejaVu Serif"},
        {"No Such Font", FontFamily::Other, "Liberation Sans"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detail::fontFace(c.name).family, c.family) << c.name;
        const QFont font = detail::qtFont(FontSpec{c.name, 9.75, true}, 8.25);
        EXPECT_EQ(QFontInfo(font).family().toStdString(), c.face) << c.name;
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.75) << c.name;
        EXPECT_TRUE(font.bold()) << c.name;
    }
    // A size of 0 stands for "none given" and takes the default passed as the second argument.
    EXPECT_DOUBLE_EQ(detail::qtFont(FontSpec{"Arial", 0, false}, 8.25).pointSizeF(), 8.25);
    // The names are matched as written whatever the C library's locale: Turkish has no lower case of "I" but "ı".
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "tr_TR.UTF-8"), nullptr) << "no tr_TR.UTF-8 (scripts/setup.sh makes it)";
    EXPECT_EQ(detail::fontFace("COURIER").family, FontFamily::Mono);
    EXPECT_EQ(detail::fontFace("TIMES NEW ROMAN").family, FontFamily::Serif);
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(Fonts, AControlShowsTheMappedFace) {
    Form form("Fonts");
    Label& label = form.addLabel("Label1");
    label.setFont(FontSpec{"Times New Roman", 9.75, true});
    EXPECT_EQ(QFontInfo(widgetOf(label)->font()).family().toStdString(), "Liberation Serif");
}

TEST(Services, TheFileDialogSeam) {
    FileDialogRequest asked;
    setFileDialogHandler([&](const FileDialogRequest& request) -> std::optional<std::string> {
        // The whole request is kept, so the test can check that it reached the handler as given.
        // An empty optional stands for Cancel and comes back to the caller as such.
        asked = request;
        return request.mode == FileDialogMode::Save ? std::optional<std::string>("/tmp/x.zlv") : std::nullopt;
    });
    EXPECT_EQ(fileDialog({FileDialogMode::Save, "Save", "Zelvora files (*.zlv)", "/tmp", "x.zlv"}), "/tmp/x.zlv");
    EXPECT_EQ(asked.filter, "Zelvora files (*.zlv)");
    EXPECT_EQ(fileDialog({FileDialogMode::Open, "Open", "", "", ""}), std::nullopt);
    setFileDialogHandler(nullptr);
}

TEST(Services, FileFiltersTakeTheDialogsForm) {
    struct Case {
        const char* filter;
        const char* dialog;
    };
    // A filter is pairs of name and patterns divided by bars; Qt wants "name (patterns)" joined by
    // ";;", with blanks between patterns. "Data (*.zlv;*.csv)|*.zlv;*.csv" thus becomes "Data
    // (*.zlv *.csv)". A bar left over at the end adds nothing, a name without patterns gives an
    // empty filter, and a text without bars passes unchanged.
    const Case cases[] = {
        {"Zelvora Database (*.zlv)|*.zlv", "Zelvora Database (*.zlv)"},
        {"Zelvora Database|*.zlv", "Zelvora Database (*.zlv)"},
        {"Text (*.txt)|*.txt|All Files (*.*)|*.*", "Text (*.txt);;All Files (*)"},
        {"Data (*.zlv;*.csv)|*.zlv;*.csv", "Data (*.zlv *.csv)"},
        // the patterns after the bar are the ones matched, whatever the name says
        {"Old (*.dat)|*.zlv", "Old (*.zlv)"},
        {"Zelvora Database (*.zlv)|*.zlv|", "Zelvora Database (*.zlv)"},
        {"Unused|", ""},
        {"Zelvora files (*.zlv)", "Zelvora files (*.zlv)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(dialogFilter(c.filter), c.dialog) << c.filter;
}

TEST(Services, TheRealFileDialogGetsTheFilterAndReportsACancel) {
    QStringList filters;
    QString caption;
    // The dialog blocks until it is closed, so the look at it is queued and runs in the dialog's
    // loop. The assertion in there leaves only this function; the copies made are checked after
    // the dialog has gone.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        caption = dialog->windowTitle();
        dialog->reject();
    });
    EXPECT_EQ(fileDialog({FileDialogMode::Open, "Open Zelvora file", "Zelvora Database (*.zlv)|*.zlv", "", ""}),
              std::nullopt);
    EXPECT_EQ(filters.join(";;").toStdString(), "Zelvora Database (*.zlv)");
    EXPECT_EQ(caption, QStringLiteral("Open Zelvora file"));
}

TEST(Services, TheSaveDialogAddsTheExtensionToANameTypedWithoutOne) {
    const QString folder = QDir::temp().filePath(QStringLiteral("zelvora-save-dialog"));
    // A folder left by an earlier run that was broken off is removed first, so that no file in it
    // can bring up the question about overwriting.
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* typed : {"Plain", "Given.zlv"}) {
        QTimer::singleShot(0, [typed] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(QString::fromLatin1(typed));
            // accept() is protected in QFileDialog but public in QDialog. The call through the
            // base class is virtual and still runs the file dialog's own version, which completes
            // the name and checks it.
            static_cast<QDialog*>(dialog)->accept();
        });
        const std::optional<std::string> chosen = fileDialog(
            {FileDialogMode::Save, "Save As", "Zelvora Database (*.zlv)|*.zlv", folder.toStdString(), "", "zlv"});
        ASSERT_TRUE(chosen) << typed;
        EXPECT_EQ(QFileInfo(QString::fromStdString(*chosen)).fileName().toStdString(),
                  std::string(typed).find('.') == std::string::npos ? std::string(typed) + ".zlv" : typed);
    }
    QDir(folder).removeRecursively();
}

TEST(Services, ANameTypedWithoutExtensionTakesThatOfTheKindChosen) {
    const QString folder = QDir::temp().filePath(QStringLiteral("zelvora-save-kind"));
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The second kind chosen in the list of kinds, as the user does it.
        auto* kinds = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(kinds, nullptr);
        kinds->setFocus();
        // The kind is changed with a key, as choosing it in the program would not send the signal
        // that a user's choice sends, and the extension follows that choice.
        QTest::keyClick(kinds, Qt::Key_Down);
        dialog->selectFile(QStringLiteral("Sheet"));
        static_cast<QDialog*>(dialog)->accept();
    });
    const std::optional<FileDialogChoice> chosen = chooseFile(
        {FileDialogMode::Save, "Save As", "Zelvora Database (*.zlv)|*.zlv|Comma-separated values (*.csv)|*.csv",
         folder.toStdString(), "", "zlv"});
    ASSERT_TRUE(chosen);
    // The request names "zlv" as its extension, but the second kind is chosen, so "Sheet" becomes
    // "Sheet.csv". The number of the kind counts from 1, hence 2.
    EXPECT_EQ(QFileInfo(QString::fromStdString(chosen->path)).fileName().toStdString(), "Sheet.csv");
    // The kind chosen goes with the name: the save writes what the user asked for.
    EXPECT_EQ(chosen->filter, 2);
    QDir(folder).removeRecursively();
}

// One dialog serves every request (new ones each kept their icons in Qt's
// pixmap cache); shown again it keeps nothing of the request before.
TEST(Services, TheFileDialogShownAgainKeepsNothingOfTheRequestBefore) {
    const QString first = QDir::temp().filePath(QStringLiteral("zelvora-dialog-first"));
    const QString second = QDir::temp().filePath(QStringLiteral("zelvora-dialog-second"));
    for (const QString& folder : {first, second}) {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    // A save in the first folder: another kind chosen, a name typed, then Cancel.
    QFileDialog* used = nullptr;
    QTimer::singleShot(0, [&used] {
        used = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(used, nullptr);
        auto* kinds = used->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(kinds, nullptr);
        kinds->setFocus();
        // Leaves traces on purpose before cancelling: the second kind, a typed name, the first
        // folder and Save mode. The next request must show none of them.
        QTest::keyClick(kinds, Qt::Key_Down);
        used->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("Typed"));
        used->reject();
    });
    EXPECT_EQ(fileDialog({FileDialogMode::Save, "Save As",
                          "Zelvora Database (*.zlv)|*.zlv|Comma-separated values (*.csv)|*.csv", first.toStdString(),
                          "Old.zlv", "zlv"}),
              std::nullopt);

    struct Seen {
        QFileDialog* dialog = nullptr;
        QString folder, name, kind, suffix, title;
        QStringList kinds;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
        bool steadyTitlePicture = false;
    } seen;
    QTimer::singleShot(0, [&seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The values are listed in the order of the members of Seen. The last member is left out,
        // so it is false until the picture has been checked.
        seen = {dialog,
                dialog->directory().absolutePath(),
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(),
                dialog->selectedNameFilter(),
                dialog->defaultSuffix(),
                dialog->windowTitle(),
                dialog->nameFilters(),
                dialog->acceptMode()};
        // The list's title row is painted with one picture, not a new one at every paint.
        const QAbstractItemModel* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))->model();
        const auto picture = [files] {
            return qvariant_cast<QIcon>(files->headerData(0, Qt::Horizontal, Qt::DecorationRole));
        };
        // The picture is asked for twice. Equal cache keys mean the same picture was given both
        // times and that repainting adds nothing to the pixmap cache.
        seen.steadyTitlePicture = !picture().isNull() && picture().cacheKey() == picture().cacheKey();
        dialog->reject();
    });
    EXPECT_EQ(fileDialog({FileDialogMode::Open, "Open", "Zelvora Database (*.zlv)|*.zlv", second.toStdString(), ""}),
              std::nullopt);
    // The same dialog must have come up again. Without this check the ones below would also pass
    // with a new dialog, which has nothing to forget.
    EXPECT_EQ(seen.dialog, used);
    EXPECT_EQ(seen.folder.toStdString(), QDir(second).absolutePath().toStdString());
    EXPECT_EQ(seen.name.toStdString(), "");
    EXPECT_EQ(seen.kinds.join(";;").toStdString(), "Zelvora Database (*.zlv)");
    EXPECT_EQ(seen.kind.toStdString(), "Zelvora Database (*.zlv)");
    EXPECT_EQ(seen.suffix.toStdString(), "");
    EXPECT_EQ(seen.title.toStdString(), "Open");
    EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);
    EXPECT_TRUE(seen.steadyTitlePicture);

    // Saved again, a name offered takes the extension of this request, not of the kind chosen before; and a
    // request that adds none adds none when another kind is chosen in it.
    for (const char* extension : {"zlv", ""}) {
        SCOPED_TRACE(extension);
        QTimer::singleShot(0, [extension] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The request without an extension has its second kind chosen as well, since a change
            // of kind is what could bring an extension in. The name must still come out as plain
            // "Offered".
            if (!*extension) {
                auto* kinds = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                kinds->setFocus();
                QTest::keyClick(kinds, Qt::Key_Down);
                dialog->selectFile(QStringLiteral("Offered"));
            }
            static_cast<QDialog*>(dialog)->accept();
        });
        EXPECT_EQ(fileDialog({FileDialogMode::Save, "Save As",
                              "Zelvora Database (*.zlv)|*.zlv|Comma-separated values (*.csv)|*.csv",
                              second.toStdString(), "Offered", extension}),
                  QDir(second)
                      .filePath(*extension ? QStringLiteral("Offered.zlv") : QStringLiteral("Offered"))
                      .toStdString());
    }
    for (const QString& folder : {first, second}) QDir(folder).removeRecursively();
}

TEST(Services, TheHourglassNestsAndGoesOnEveryPath) {
    EXPECT_FALSE(hourglassShown());
    try {
        // Qt keeps the override cursors on a stack. When the inner object goes, the outer one
        // still holds the hourglass; when the exception leaves the block, the outer one goes too
        // and the stack must be empty.
        HourglassPointer outer;
        {
            HourglassPointer inner;
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_TRUE(hourglassShown());
        throw std::runtime_error("File not found");
    } catch (const std::exception&) {
    }
    EXPECT_FALSE(hourglassShown());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Services, DeferRunsLaterInsideTheGuard) {
    Messages messages;
    std::vector<int> order;
    // Deferred work runs in the order it was queued, but after the code that queued it, so 1 is
    // noted before 2. The list is captured by reference and is still alive when processEvents()
    // runs the calls.
    defer([&] { order.push_back(2); });
    defer([] { throw std::runtime_error("Subscript out of range"); });
    order.push_back(1);
    processEvents();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The error in the second call becomes a message, as in a handler of a control, and does not
    // come out of processEvents().
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].text, "Subscript out of range");
}

TEST(Services, TheHelpViewerOpenedOverAModalFormBelongsToIt) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zelvora-help-modal";
    std::filesystem::create_directories(folder);
    const std::string page = (folder / "Guide.html").string();
    std::ofstream(page) << "<html><body><h1>Top</h1><a name=\"helper\">Helper</a></body></html>";
    Form form("Helper");
    form.move(2940, 2730, 5790, 1950);
    form.showModal();
    ASSERT_TRUE(showHelpPage(page, "helper"));
    QWidget* viewer = helpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->windowHandle(), nullptr);
    // Not blocked by the modal form: it belongs to it.
    EXPECT_EQ(viewer->windowHandle()->transientParent(), widgetOf(form)->windowHandle());
    form.hide();
    // Shown again after the modal form is gone, the viewer must let go of it. It would otherwise
    // stay tied to a window that is hidden or destroyed.
    ASSERT_TRUE(showHelpPage(page));
    EXPECT_EQ(viewer->windowHandle()->transientParent(), nullptr);
    viewer->hide();
    std::filesystem::remove_all(folder);
}

TEST(Services, TheHelpViewerShowsTheSectionAtItsTopWhateverItsSize) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zelvora-help-section";
    std::filesystem::create_directories(folder);
    const std::string page = (folder / "Guide.html").string();
    {
        // The stream lives in a block of its own, so the page is written out and closed before the
        // viewer reads it.
        std::ofstream out(page);
        out << "<html><body>";
        // The section starts after sixty paragraphs that wrap differently at each width, so its
        // distance from the top of the page changes with the window. There is as much text behind
        // it, which lets it be scrolled right to the top.
        for (int i = 0; i < 120; ++i) {
            if (i == 60) out << "<h3><a name=\"middle\">Middle</a></h3>";
            out << "<p>Paragraph " << i << " with enough words to wrap at a narrow width of the window.</p>";
        }
        out << "</body></html>";
    }
    ASSERT_TRUE(showHelpPage(page, "middle"));
    QWidget* viewer = helpViewerWindow();
    auto* browser = viewer->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    const auto topLine = [browser] {
        // The resize, then the scroll that waits for the new layout.
        for (int i = 0; i < 3; ++i) processEvents();
        return browser->cursorForPosition(QPoint(10, 5)).block().text().toStdString();
    };
    EXPECT_EQ(topLine(), "Middle");
    // The window manager gives the window its size after it is shown.
    viewer->showNormal();
    viewer->resize(400, 300);
    EXPECT_EQ(topLine(), "Middle");
    viewer->resize(1200, 900);
    EXPECT_EQ(topLine(), "Middle");
    viewer->hide();
    std::filesystem::remove_all(folder);
}

TEST(Services, TheHelpViewerShowsLocalPages) {
    const auto folder = std::filesystem::temp_directory_path() / "zelvora-platform-help";
    std::filesystem::create_directories(folder);
    const std::string first = (folder / "Trends.html").string(), second = (folder / "Next.html").string();
    std::ofstream(first)
        << "<html><head><title>How to use</title></head><body><a href=\"Next.html\">next</a></body></html>";
    std::ofstream(second) << "<html><body>Next page</body></html>";

    // A page that is not there gives false, and the test goes on to the real page without a viewer
    // having to be closed first.
    EXPECT_FALSE(showHelpPage((folder / "Missing.html").string()));
    ASSERT_TRUE(showHelpPage(first));
    EXPECT_EQ(helpPageShown(), first);
    // A link between two pages, followed as the viewer follows a click.
    QTextBrowser* browser = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->findChild<QTextBrowser*>()) browser = window->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->window()->isMaximized());
    EXPECT_EQ(browser->window()->windowModality(), Qt::NonModal);
    // The relative link is resolved against the page shown, as a click would do it, so the second
    // file must be found in the same folder.
    browser->setSource(browser->source().resolved(QUrl("Next.html")));
    EXPECT_EQ(helpPageShown(), second);
    EXPECT_TRUE(browser->toPlainText().contains("Next page"));
    ASSERT_TRUE(showHelpPage(first));
    EXPECT_EQ(helpPageShown(), first);
    // The end of the run closes the viewer too, after which no page counts as shown. The folder
    // can then be removed.
    quit();
    EXPECT_EQ(helpPageShown(), "");
    std::filesystem::remove_all(folder);
}

}  // namespace
