/*
 * Gives the calculator forms their common behaviour: input boxes, a result grid that shares its
 * place with a help box, and the buttons for help, calculating, printing, charting and leaving. An
 * edit in an input box runs ResetResults, which clears old results and also closes the help when
 * HelpShown is no longer 1. HelpShown says what is wanted, while the help button's caption says
 * what is on show; toggleHelp and calculate change the first and let the reset bring the second
 * into line. Results pass to the charts form through the shared state.
 */
#include "calculators/frame/CalculatorFrame.h"

#include <stdexcept>

#include "platform/Services.h"
#include "shell/FormModes.h"
#include "shell/FormNames.h"
#include "shell/ReportHelpers.h"

namespace zel {

using namespace values;

namespace {

// The boxes, grids and help text share the labels' small bold font.
const platform::FontSpec& kBoxFont = kLabelFont;

}  // namespace

// ---------------------------------------------------------------- the frame

CalculatorFrame::CalculatorFrame(App& app, platform::Form& form, FrameParts parts)
    : app_(app), state_(app.state), form_(form), parts_(parts), boxes_(app.state, [this] { ResetResults(); }) {
    // Every calculator stands in the same place over the main menu, on grey.
    form_.move(platform::kMainFormPlace);
    form_.setBackColor(platform::kGrey);
    // The table of results and the help text have no label of their own.
    if (parts_.grid) parts_.grid->setAccessibleName("Results");
    if (parts_.helpBox) parts_.helpBox->setAccessibleName("Help");
    // These handlers hold a pointer to this frame, so it must stay in place for as long as the
    // form can raise events.
    if (parts_.helpBox) parts_.helpBox->onKeyPress = [this](int& keyAscii) { helpBoxKeyPress(keyAscii); };
    if (parts_.helpButton) parts_.helpButton->onClick = [this] { toggleHelp(); };
    if (parts_.exitButton) parts_.exitButton->onClick = [this] { exitToMenu(); };
    form_.setExitButton(parts_.exitButton);
}

// The column gives the left edges and widths shared by the rows; each row brings its own tops. A
// row's box must be set, as it is styled before it is handed to boxes_.
void CalculatorFrame::addInputs(const InputColumn& column, const std::vector<InputRow>& rows) {
    for (const InputRow& row : rows) {
        styleLabel(row.label, row.caption, column.labelLeft, row.labelTop, column.labelWidth, row.labelHeight);
        styleInputBox(*row.input.box, row.boxLeft, row.boxTop, column.boxWidth, column.boxHeight);
        boxes_.add(row.input);
    }
}

// ---------------------------------------------------------------- results reset and help

void CalculatorFrame::ResetResults() {
    // Armed even when the open help ends the reset on the next line. The grid, help box and help
    // button must be present from here on; the print and graph buttons may be null.
    state_.EntryActive = kEntryArmed;
    // While the help is open an edit leaves it open and the result as it was.
    if (state_.HelpShown == 1) return;
    parts_.helpBox->setText("");
    // Without a mayClearGrid hook the grid is cleared. FindComp's hook allows it only while its
    // table has no rows.
    if (!mayClearGrid || mayClearGrid()) parts_.grid->clearBody();
    // Here HelpShown is not 1 but the caption still says the help is open, so the help is being
    // closed: the buttons come back and the grid takes the help box's place.
    if (helpOpen()) {
        parts_.helpButton->setCaption(kOpenHelpCaption);
        if (parts_.printButton) parts_.printButton->setEnabled(true);
        if (parts_.graphButton) parts_.graphButton->setEnabled(true);
        parts_.helpBox->setVisible(false);
        parts_.grid->setVisible(true);
        // Closing the help is no edit, so the arming done at the top is taken back.
        state_.EntryActive = kEntryIdle;
    }
    state_.HelpShown = 0;
    // Unless the form keeps its rows, the count goes with the results, so closing the help also
    // leaves nothing to chart until the next calculation.
    if (!resetKeepsResultRows) state_.ResultRows = 0;
}

// Goes by the caption because HelpShown is changed ahead of the screen; during a close the two
// differ, and the reset depends on that.
bool CalculatorFrame::helpOpen() const {
    return parts_.helpButton->caption() == kCloseHelpCaption;
}

// HelpShown is flipped first. On opening it goes from 0 to 1 and the lines below swap the grid for
// the help. On closing it goes from 1 to 0, which lets ResetResults run past its early return.
void CalculatorFrame::toggleHelp() {
    state_.HelpShown = state_.HelpShown != 1 ? 1 : 0;
    if (parts_.helpButton->caption() != kOpenHelpCaption) {
        // Closing: the reset (HelpShown is 0 now) swaps the grid back.
        ResetResults();
        return;
    }
    parts_.helpButton->setCaption(kCloseHelpCaption);
    if (parts_.printButton) parts_.printButton->setEnabled(false);
    if (parts_.graphButton) parts_.graphButton->setEnabled(false);
    parts_.grid->setVisible(false);
    parts_.helpBox->setVisible(true);
    parts_.helpBox->setFocus();
    // The text is built at each opening, so it carries the currency symbol of that moment. A form
    // without a helpText hook shows an empty box.
    parts_.helpBox->setText(helpText ? helpText() : std::string());
}

// Builds the text again while the help is on show; with the help closed it does nothing and leaves
// the focus alone.
void CalculatorFrame::refreshHelp() {
    if (!helpOpen()) return;
    parts_.helpBox->setFocus();
    parts_.helpBox->setText(helpText ? helpText() : std::string());
}

void CalculatorFrame::helpBoxKeyPress(int& keyAscii) {
    // The key is read before it is set to 0, which keeps it from reaching the box. Enter goes to
    // the first input box and leaves the help open; other keys beep.
    const bool enter = keyAscii == platform::kEnterChar;
    keyAscii = 0;
    if (enter) {
        if (platform::Control* first = boxes_.first()) first->setFocus();
    } else {
        platform::beep();
    }
}

// ---------------------------------------------------------------- the buttons

bool CalculatorFrame::calculate(const std::function<bool()>& calculation) {
    // Must come before the reset: with HelpShown at 1 ResetResults would return early, leaving the
    // help open over the new results.
    state_.HelpShown = 0;
    ResetResults();
    if (!resetKeepsResultRows) state_.ResultRows = 0;
    // The reset has armed the entry, but a calculation is no edit, so it goes back to idle before
    // the work starts.
    state_.EntryActive = kEntryIdle;
    try {
        // False means either that the calculation refused its input or that it raised a
        // RuntimeError. Other exceptions pass through to the caller.
        return calculation();
    } catch (const RuntimeError&) {
        // What the calculation had written so far stays.
        platform::msgBox(kWrongEntryMessage, platform::MsgButtons::OK, kWrongEntryTitle);
        return false;
    }
}

void CalculatorFrame::printReport(CalculateFirst when, const std::function<bool()>& calculation,
                                  const std::function<void()>& print) {
    // The question comes first, so a declined printout neither resets nor recalculates anything.
    if (!confirmPrintout(&form_)) return;
    // The calculation goes through calculate, with its reset and its error message. FindComp
    // passes CalculateFirst::Never and prints the entries it has collected. The hourglass lasts
    // only as long as the printing.
    printCalculated(
        state_, when, [&] { return calculate(calculation); },
        [&] {
            platform::HourglassPointer hourglass;
            print();
        });
}

// The shared arrays, mode, row count and chart kind are emptied so that the next calculator does
// not find this one's figures. Going to the charts form skips this, as the results are still
// needed there.
void CalculatorFrame::exitToMenu() {
    state_.GridTitles.erase();
    state_.ReportTitles.erase();
    state_.InputValues.erase();
    state_.TrendData.erase();
    state_.FormMode = formmode::kNone;
    state_.ResultRows = 0;
    state_.ChartKind = ChartKind::None;
    // The form goes once this click has been handled; the app outlives it.
    App& app = app_;
    // A copy of the name and a reference to the app are taken first, so nothing of the form is
    // read once it has been unloaded.
    const std::string name = form_.name();
    app.unload(name);
    app.show(forms::mainmenu);
}

void CalculatorFrame::showGraph(std::optional<ChartKind> chartKind) {
    if (state_.ResultRows == 0) {
        platform::msgBox(kNoDataMessage, platform::MsgButtons::OK, kNoDataTitle);
        return;
    }
    // Set before the charts form is shown, which reads it at load. Without an argument the kind
    // already in the state stands, and it has to pass the same check.
    if (chartKind) state_.ChartKind = *chartKind;
    // The charts form goes back to the form that ChartKind names: it must be this one.
    if (app_.charts.formOf(state_.ChartKind) != form_.name())
        throw std::logic_error(form_.name() + " hands over a chart of kind " +
                               std::to_string(static_cast<int>(state_.ChartKind)));
    app_.show(forms::Graphics);
    // Hidden, not unloaded: the form keeps its boxes and table for the return from the chart.
    app_.hide(form_.name());
}

// ---------------------------------------------------------------- the look

void CalculatorFrame::styleInputBox(platform::Control& box, int left, int top, int width, int height) {
    box.move(left, top, width, height);
    box.setBackColor(platform::kYellow);
    box.setFont(kBoxFont);
}

void CalculatorFrame::styleGrid(platform::Grid& grid, int left, int top, int width, int height) {
    grid.move(left, top, width, height);
    grid.setFont(kBoxFont);
}

// Locked, so the help can be read but not edited, and hidden until toggleHelp shows it.
void CalculatorFrame::styleHelpBox(platform::TextBox& box, int left, int top, int width, int height) {
    box.setMultiLine(true);
    box.setLocked(true);
    box.move(left, top, width, height);
    box.setBackColor(platform::kCyan);
    box.setFont(kBoxFont);
    box.setVisible(false);
}

// ---------------------------------------------------------------- the result grid

void CalculatorFrame::placeResults(int left, int top, int width, int height) {
    // Grid and help box get the same rectangle, as only one of them is shown at a time.
    styleGrid(*parts_.grid, left, top, width, height);
    styleHelpBox(*parts_.helpBox, left, top, width, height);
}

void CalculatorFrame::setUpGrid(platform::Grid& grid, const CalcGridLayout& layout) {
    grid.setCols(layout.cols);
    grid.setRows(layout.rows);
    grid.setRowHeight(0, layout.titleRowHeight);
    // The additions go on top of the width the column has now; they are not widths in themselves.
    // There must be one for each column.
    for (int c = 0; c < layout.cols; ++c) grid.setColWidth(c, grid.colWidth(c) + layout.widthAdditions[c]);
    for (int c = 0; c < layout.cols; ++c) {
        // With centredColumns at 2, columns 0 and 1 are centred and the rest right-aligned.
        grid.setColAlignment(c, c < layout.centredColumns ? platform::Align::Center : platform::Align::Right);
        grid.setFixedAlignment(c, platform::Align::Center);
    }
    grid.setFillStyle(0);
    fillGrid(grid, {{0, layout.titles}});
}

// Writes only the cells it is given; other rows, and columns past the end of a short row, keep
// their text.
void CalculatorFrame::fillGrid(platform::Grid& grid, const std::vector<GridRowText>& rows) {
    for (const GridRowText& line : rows)
        for (int c = 0; c < static_cast<int>(line.cells.size()); ++c) grid.setCell(line.row, c, line.cells[c]);
    grid.setSelEndRow(1);
    grid.setSelEndCol(0);
    // A new result shows from its first row, whatever the grid showed before.
    if (!rows.empty()) grid.showRow(rows.front().row);
}

void CalculatorFrame::showMessage(const CalcMessage& message) {
    // The compound calculator's years message has no title and appears under "Find Annual Compound
    // Rate"; its other messages bring the title "Help".
    platform::msgBox(message.text, platform::MsgButtons::OK, message.title ? message.title : form_.caption());
}

}  // namespace zel
