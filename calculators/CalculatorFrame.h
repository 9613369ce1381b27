// The frame every calculator form is built on: yellow input boxes down the
// left, each under a cyan label; a result grid on the right with the help text
// box in its place; a strip of buttons along the foot. A form declares its
// boxes (control, InputValues index, key filter, minus sign, where Enter goes,
// how the value is shown, default and preset list) and gives its calculation;
// the frame carries the behaviour the boxes and buttons share:
//
//   - the key steps: Enter moves on, a minus sign starts a new entry, the key
//     filter, and the first key since the last conversion empties the box and
//     arms it (EntryActive = 1). Pasted or dropped text arrives as keys too,
//     so it arms the box the same way;
//   - Delete and a pick from the list arm the box without emptying it;
//   - leaving an armed box stores its leading number in InputValues and shows
//     it again in the box's display form;
//   - ResetResults, with the form's own rule for clearing the grid body;
//   - the Help toggle and the key handling of the help text box;
//   - the Calculate trigger with its error trap;
//   - "E&xit to Menu" and the "&Show Graph" hand-off.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/Grid.h"
#include "shell/App.h"

namespace zel {

enum class KeyFilter { Decimal, Digit };

// The message of the calculators' error trap, and its title.
inline constexpr const char* kWrongEntryMessage = "Wrong entry, try again";
inline constexpr const char* kWrongEntryTitle = "Help";
inline constexpr const char* kNoDataMessage = "No Data to work with. Calculate.";
inline constexpr const char* kNoDataTitle = "Advisory";
inline constexpr const char* kOpenHelpCaption = "&Help";
inline constexpr const char* kCloseHelpCaption = "Close &Help";

// One input box as a form declares it.
struct InputBoxSpec {
    platform::Control* box = nullptr;  // a ComboBox or a TextBox of the form
    int index = 0;                     // its place in InputValues
    KeyFilter filter = KeyFilter::Decimal;
    bool takesMinus = false;                       // a "-" empties the box and starts a new entry
    platform::Control* next = nullptr;             // where Enter moves the focus
    bool enterReachesBox = false;                  // Enter moves on and is still left to the box
    bool deleteEmpties = false;                    // the Delete key empties the box before the reset
    std::function<std::string(Currency)> display;  // the text the box shows for a value
    std::optional<Currency> defaultValue;          // none: the box starts empty
    std::vector<std::string> presets;              // the drop-down list, in order
};

// The frame's own controls on a form.
struct FrameParts {
    platform::Grid* grid = nullptr;
    platform::TextBox* helpBox = nullptr;
    platform::CommandButton* helpButton = nullptr;
    platform::CommandButton* printButton = nullptr;
    platform::CommandButton* graphButton = nullptr;
    platform::CommandButton* exitButton = nullptr;
};

class CalculatorFrame {
public:
    CalculatorFrame(App& app, platform::Form& form, FrameParts parts);
    CalculatorFrame(const CalculatorFrame&) = delete;
    CalculatorFrame& operator=(const CalculatorFrame&) = delete;

    // Declares a box and connects its KeyPress, KeyDown, Click and LostFocus.
    // Boxes are declared from the top; the first one gets the focus when Enter
    // is pressed in the help text box.
    void addBox(InputBoxSpec spec);
    const std::vector<InputBoxSpec>& boxes() const { return boxes_; }
    const InputBoxSpec* boxOf(const platform::Control& control) const;

    // Load: each box in the order given (all boxes when empty) stores its
    // default in InputValues, shows it and gets its preset list.
    void loadDefaults(const std::vector<platform::Control*>& order = {});
    // Shows a box's value from InputValues in its display form.
    void showValue(const platform::Control& box);

    // Per-form differences of the results reset.
    // Whether the reset may clear the grid body now (always when not set).
    std::function<bool()> mayClearGrid;
    // The form keeps ResultRows through a reset and a Calculate (its table only grows).
    bool resetKeepsResultRows = false;
    // The help text of the form, asked for when the help opens.
    std::function<std::string()> helpText;

    void ResetResults();
    bool helpOpen() const;
    void toggleHelp();

    // The Calculate trigger: closes the help, resets the result, then runs the
    // calculation under the error trap ("Wrong entry, try again" titled
    // "Help" for any run-time error). Gives true when the calculation ran to
    // its end (it gives false itself when it stopped at a message of its own).
    bool calculate(const std::function<bool()>& calculation);

    // "E&xit to Menu": the calculator's arrays erased, FormMode, ResultRows
    // and ChartKind 0, the form unloaded and the main menu shown.
    void exitToMenu();

    // "&Show Graph": without a result the advisory; otherwise ChartKind (when
    // given; it must name this form), the charts shown and the calculator hidden.
    void showGraph(std::optional<std::int16_t> chartKind);

    // The events of a box, as connected by addBox (tests and forms may call them).
    void keyPress(const InputBoxSpec& spec, int& keyAscii);
    void keyDown(const InputBoxSpec& spec, int& keyCode);
    void listPick(const InputBoxSpec& spec);
    void lostFocus(const InputBoxSpec& spec);
    // KeyPress of the help text box: Enter goes to the first box, any other key beeps.
    void helpBoxKeyPress(int& keyAscii);

    // The look every calculator shares.
    static void styleLabel(platform::Label& label, const std::string& caption, int left, int top, int width, int height,
                           platform::Color color = platform::kCyan);
    static void styleInputBox(platform::Control& box, int left, int top, int width, int height);
    static void styleHelpBox(platform::TextBox& box, int left, int top, int width, int height);
    // The result grid, in the small bold font so that every two-line title fits its narrow column.
    static void styleGrid(platform::Grid& grid, int left, int top, int width, int height);
    static void styleButton(platform::CommandButton& button, const std::string& caption, int left, int top, int width,
                            int height);
    // The empty bordered strip behind the buttons.
    static void styleStrip(platform::Label& strip, int left, int top, int width, int height);

private:
    App& app_;
    SharedState& state_;
    platform::Form& form_;
    FrameParts parts_;
    std::vector<InputBoxSpec> boxes_;
};

// The text of an input box, a ComboBox or a TextBox.
std::string boxText(const platform::Control& box);
void setBoxText(platform::Control& box, const std::string& text);

// The value of a typed text: its leading number as currency. A number beyond
// the currency range gives nothing.
std::optional<Currency> enteredValue(const std::string& text);

// The display forms the calculators use.
// The currency symbol followed by v in the picture, right-justified into width.
std::string moneyText(const std::string& currencySymbol, Currency v, const char* picture, int width);
// v in the picture right-justified into width, then "%".
std::string percentText(Currency v, const char* picture, int width);
// v in the picture right-justified into width.
std::string plainText(Currency v, const char* picture, int width);

}  // namespace zel
