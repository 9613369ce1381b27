// The frame every calculator form is built on: one place and size on a grey
// ground, yellow input boxes down the left, each under a cyan label; a result
// grid on the right with the help text box in its place; a strip of buttons
// along the foot. A form declares its
// boxes through boxes() (see InputBoxes.h) and gives its calculation; the
// frame carries the behaviour the boxes and buttons share:
//
//   - the input boxes, whose edits run ResetResults, with the form's own
//     rules for clearing the grid body and keeping ResultRows;
//   - the Help toggle and the key handling of the help text box;
//   - the Calculate trigger with its error trap;
//   - the "Continue with Printout." question of every report, and when a
//     report calculates first;
//   - "E&xit to Menu" and the "&Show Graph" hand-off.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculators/frame/CalcTables.h"
#include "calculators/frame/CalculatorReport.h"
#include "calculators/frame/InputBoxes.h"
#include "platform/Forms.h"
#include "platform/Grid.h"
#include "shell/App.h"
#include "shell/FormStyle.h"

namespace zel {

using namespace values;

inline constexpr const char* kNoDataMessage = "No Data to work with. Calculate.";
inline constexpr const char* kNoDataTitle = "Advisory";
inline constexpr const char* kOpenHelpCaption = "&Help";
inline constexpr const char* kCloseHelpCaption = "Close &Help";

// One input of a calculator: the box under its label, as the form's table
// declares it from the top.
struct InputRow {
    platform::Label& label;
    const char* caption;  // its runs of blanks place the line breaks in the narrow label
    int labelTop, labelHeight;
    int boxLeft, boxTop;
    InputBox input;
};

// Where a form's inputs stand: the labels' left edge and width, the boxes' size.
struct InputColumn {
    int labelLeft, labelWidth;
    int boxWidth, boxHeight;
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

    // The form's input boxes; their edits run ResetResults. The first box
    // declared gets the focus when Enter is pressed in the help text box.
    InputBoxes& boxes() { return boxes_; }
    const InputBoxes& boxes() const { return boxes_; }

    // Each label and box of the rows in the calculators' look, at its place in
    // the column, and each box declared (see InputBoxes::add), from the top.
    void addInputs(const InputColumn& column, const std::vector<InputRow>& rows);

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
    // While the help is open: its text built again (after a change of a
    // choice the text depends on), and the focus in the help text box.
    void refreshHelp();

    // The Calculate trigger: closes the help, resets the result, then runs the
    // calculation under the error trap ("Wrong entry, try again" titled
    // "Help" for any run-time error). Gives true when the calculation ran to
    // its end (it gives false itself when it stopped at a message of its own).
    bool calculate(const std::function<bool()>& calculation);

    // "E&xit to Menu": the calculator's arrays erased, FormMode, ResultRows
    // and ChartKind None, the form unloaded and the main menu shown.
    void exitToMenu();

    // "&Show Graph": without a result the advisory; otherwise ChartKind (when
    // given; it must name this form), the charts shown and the calculator hidden.
    void showGraph(std::optional<ChartKind> chartKind);

    // "To &Printer": "Continue with Printout.", then the calculation through
    // the Calculate trigger as `when` asks (printCalculated: one that fails
    // prints nothing), then `print` under the hourglass.
    void printReport(CalculateFirst when, const std::function<bool()>& calculation, const std::function<void()>& print);

    // KeyPress of the help text box: Enter goes to the first box, any other key beeps.
    void helpBoxKeyPress(int& keyAscii);

    // The result grid and the help text box that takes its place: one place for both.
    void placeResults(int left, int top, int width, int height);

    // The look every calculator shares (labels, buttons and strips are shell/FormStyle's).
    static void styleInputBox(platform::Control& box, int left, int top, int width, int height);
    static void styleHelpBox(platform::TextBox& box, int left, int top, int width, int height);
    // The result grid, in the small bold font so that every two-line title fits its narrow column.
    static void styleGrid(platform::Grid& grid, int left, int top, int width, int height);
    // A result grid set up from its layout: columns, rows, the title row's
    // height, each column's width grown by its addition, the body centred in
    // the first centredColumns columns and right-aligned in the others, every
    // title centred, the fill switch off, the titles; the selection end set
    // back to row 1, column 0.
    static void setUpGrid(platform::Grid& grid, const CalcGridLayout& layout);
    // Writes the rows' texts into their grid rows, then sets the selection end
    // back to row 1, column 0, and brings the first row written into sight (a
    // year table shows from year 1, an added entry its own row).
    static void fillGrid(platform::Grid& grid, const std::vector<GridRowText>& rows);
    // The message a calculation ended with, titled with the form's caption when it has no title of its own.
    void showMessage(const CalcMessage& message);

private:
    App& app_;
    SharedState& state_;
    platform::Form& form_;
    FrameParts parts_;
    InputBoxes boxes_;
};

}  // namespace zel
