// The yellow input boxes of the calculators and their helpers: which keys a box
// takes, how the first key of an entry empties the box and arms it, how
// leaving an armed box stores its leading number in InputValues and shows it
// again, and where Enter moves the focus. A form declares its boxes, each
// with designated initializers so that every flag reads by its name:
//
//     boxes.add({.box = &InRate, .index = 3, .next = &InTerm,
//                .display = percent, .defaultValue = Currency::fromInt(20),
//                .presets = {"10", "12.5", "15"}});
//
// and gives the form's reset: what an edit of a box takes away (the result,
// the grid body, a result label). The boxes run it whenever an entry starts.
//
// The key steps of a box, with the key's character code k:
//   1. Enter (13): the focus moves to the box's `next`, passing over hidden
//      boxes to the box after them; the key is discarded.
//   2. A minus sign (45) in a box that takes it: the box is emptied, the
//      reset runs, and the minus sign is typed into the empty box, armed or not.
//   3. A text box (KeyFilter::None): the reset runs and the key is typed as it is.
//   4. Otherwise the key filter: a refused key is discarded with a beep.
//   5. While EntryActive is 1 the key goes into the box as typed.
//   6. Otherwise (the first key since the last conversion) the box is emptied
//      and the reset runs; the key, unless refused, goes into the empty box.
//      Pasted or dropped text arrives as keys, so it arms the box the same way.
// The Delete key (KeyDown 46) of a numeric box runs the reset (after emptying
// the box when `deleteEmpties`), and the key then edits the box as usual; a
// pick from a box's list runs the reset too. Both leave the text to be
// converted when the box is left.
//
// Leaving a numeric box while EntryActive is 1 stores the currency of the
// figure its text begins with, read with the locale's marks (typedNumber; 0
// when there is none), at its index and shows the
// value in the box's display form; EntryActive becomes 0. A number beyond the
// currency range gives "Wrong entry, try again" titled "Help" and the box
// shows the value it had. Leaving a text box converts nothing; it only ends
// the entry, so that no other box is left armed by the keys typed into it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculators/frame/Figures.h"
#include "platform/Forms.h"
#include "shell/SharedState.h"

namespace zel {

using namespace values;

// The keys a box takes: digits and the locale's decimal mark, digits only, or any
// key (a text box whose text the form reads as it stands).
enum class KeyFilter { Decimal, Digit, None };

// The message shown for an entry the calculators cannot use, and its title.
inline constexpr const char* kWrongEntryMessage = "Wrong entry, try again";
inline constexpr const char* kWrongEntryTitle = "Help";

// One input box as a form declares it.
struct InputBox {
    platform::Control* box = nullptr;                // a ComboBox or a TextBox of the form
    int index = 0;                                   // its place in InputValues (unused by a text box)
    KeyFilter filter = KeyFilter::Decimal;           // the keys it takes
    bool takesMinus = false;                         // a "-" empties the box and starts a new entry
    platform::Control* next = nullptr;               // where Enter moves the focus (none: it stays)
    bool deleteEmpties = false;                      // the Delete key empties the box before the reset
    std::function<std::string(Currency)> display{};  // the text the box shows for a value
    std::optional<Currency> defaultValue{};          // stored and shown at load; none: the box starts empty
    std::vector<std::string> presets{};              // the drop-down list of a ComboBox, in order, in plain
                                                     // figures ("12.5"), listed in the locale's marks
};

class InputBoxes {
public:
    // `reset` is the form's reset, run whenever an entry starts (after
    // EntryActive has been set to 1).
    InputBoxes(SharedState& state, std::function<void()> reset);
    InputBoxes(const InputBoxes&) = delete;
    InputBoxes& operator=(const InputBoxes&) = delete;

    // Declares a box and connects its KeyPress, KeyDown, LostFocus and, for a
    // ComboBox, its Click (a pick from the list). Boxes are declared from the top.
    void add(InputBox spec);
    const std::vector<InputBox>& all() const { return boxes_; }
    const InputBox* find(const platform::Control& control) const;
    // The first box declared (the help text box's Enter goes there), or none.
    platform::Control* first() const;

    // Stores v at the box's index and shows it in the box's display form (a
    // form's own defaults, such as those of a changed choice).
    void setValue(const platform::Control& box, Currency v);

    // Load: each box in the order given (all boxes when empty) stores its
    // default in InputValues and shows it (or starts empty), and a ComboBox
    // gets its preset list.
    void loadDefaults(const std::vector<platform::Control*>& order = {});

    // The events of a box, as connected by add (forms may call them too).
    void keyPress(const InputBox& spec, int& keyAscii);
    void keyDown(const InputBox& spec, int& keyCode);
    void listPick(const InputBox& spec);
    void lostFocus(const InputBox& spec);

    // Starts an entry: EntryActive = 1, then the form's reset.
    void startEntry();

private:
    SharedState& state_;
    std::function<void()> reset_;
    std::vector<InputBox> boxes_;
};

// The text of an input box, a ComboBox or a TextBox.
std::string boxText(const platform::Control& box);
void setBoxText(platform::Control& box, const std::string& text);

// The value of a typed text: the figure it begins with, in the locale's
// marks, as currency. A number beyond the currency range gives nothing.
std::optional<Currency> enteredValue(const std::string& text);

}  // namespace zel
