/*
 * Gives a calculator form its shared behaviour by connecting the events of its boxes and buttons
 * to one set of handlers. Key presses and list picks arm an entry, and leaving the box converts
 * its text into InputValues, where a calculation can read it. EntryActive tells whether an
 * unconverted entry is under way, HelpShown whether the help is open, and ResultRows whether there
 * is a result to chart. Edits, Calculate and closing the help all go through ResetResults, which
 * keeps these three in step. A form declares its boxes with addBox before it calls loadDefaults,
 * which works on the boxes declared so far.
 */
#include "calculators/CalculatorFrame.h"

#include <stdexcept>

#include "calculators/Graphics.h"
#include "platform/Services.h"

namespace zel {

namespace {

constexpr int kEnter = 13;
constexpr int kMinus = 45;
// A key code, as keyDown receives it; as a character in keyPress, 46 would be the full stop.
constexpr int kDeleteKeyCode = 46;

const platform::FontSpec kBoxFont{"MS Sans Serif", 8.25, true};
const platform::FontSpec kButtonFont{"MS Sans Serif", 9.75, true};

}  // namespace

// ---------------------------------------------------------------- box texts and values

std::string boxText(const platform::Control& box) {
    if (auto* combo = dynamic_cast<const platform::ComboBox*>(&box)) return combo->text();
    if (auto* text = dynamic_cast<const platform::TextBox*>(&box)) return text->text();
    throw std::logic_error("not an input box: " + box.name());
}

void setBoxText(platform::Control& box, const std::string& text) {
    if (auto* combo = dynamic_cast<platform::ComboBox*>(&box))
        combo->setText(text);
    else if (auto* edit = dynamic_cast<platform::TextBox*>(&box))
        edit->setText(text);
    else
        throw std::logic_error("not an input box: " + box.name());
}

std::optional<Currency> enteredValue(const std::string& text) {
    try {
        return toCurrency(leadingNumber(text));
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

std::string moneyText(const std::string& currencySymbol, Currency v, const char* picture, int width) {
    return RightJustify(currencySymbol + formatNumber(v, picture), width);
}

// The percent sign is added after the justification and is not counted in width, so a width of 20
// fills 21 places.
std::string percentText(Currency v, const char* picture, int width) {
    return RightJustify(formatNumber(v, picture), width) + "%";
}

std::string plainText(Currency v, const char* picture, int width) {
    return RightJustify(formatNumber(v, picture), width);
}

// ---------------------------------------------------------------- the frame

CalculatorFrame::CalculatorFrame(App& app, platform::Form& form, FrameParts parts)
    : app_(app), state_(app.state), form_(form), parts_(parts) {
    // A null part is passed over here. ResetResults and toggleHelp use grid, helpBox and
    // helpButton without a test, so a form with input boxes must supply those three; printButton
    // and graphButton may stay null.
    if (parts_.helpBox) parts_.helpBox->onKeyPress = [this](int& keyAscii) { helpBoxKeyPress(keyAscii); };
    if (parts_.helpButton) parts_.helpButton->onClick = [this] { toggleHelp(); };
    if (parts_.exitButton) parts_.exitButton->onClick = [this] { exitToMenu(); };
}

void CalculatorFrame::addBox(InputBoxSpec spec) {
    // The handlers keep the position and not a reference, because a later push_back may move the
    // elements of boxes_. They also capture this, so the frame must live as long as the box can
    // raise events.
    const std::size_t i = boxes_.size();
    platform::Control& box = *spec.box;
    boxes_.push_back(std::move(spec));
    box.onKeyPress = [this, i](int& keyAscii) { keyPress(boxes_[i], keyAscii); };
    box.onKeyDown = [this, i](int& keyCode, int) { keyDown(boxes_[i], keyCode); };
    box.onClick = [this, i] { listPick(boxes_[i]); };
    box.onLostFocus = [this, i] { lostFocus(boxes_[i]); };
}

// Gives null for a control that was not declared. The pointer leads into boxes_ and may dangle
// after the next addBox.
const InputBoxSpec* CalculatorFrame::boxOf(const platform::Control& control) const {
    for (const InputBoxSpec& spec : boxes_)
        if (spec.box == &control) return &spec;
    return nullptr;
}

void CalculatorFrame::loadDefaults(const std::vector<platform::Control*>& order) {
    std::vector<const InputBoxSpec*> specs;
    if (order.empty()) {
        for (const InputBoxSpec& spec : boxes_) specs.push_back(&spec);
    } else {
        for (platform::Control* control : order)
            if (const InputBoxSpec* spec = boxOf(*control)) specs.push_back(spec);
    }
    for (const InputBoxSpec* spec : specs) {
        // Without a default only the box is emptied; InputValues keeps what it holds at that
        // index.
        if (spec->defaultValue) {
            state_.InputValues(spec->index) = *spec->defaultValue;
            setBoxText(*spec->box, spec->display(*spec->defaultValue));
        } else {
            setBoxText(*spec->box, "");
        }
        // The list is not cleared first, so a second load of the same box would add its presets
        // again.
        if (auto* combo = dynamic_cast<platform::ComboBox*>(spec->box))
            for (const std::string& item : spec->presets) combo->addItem(item);
    }
}

void CalculatorFrame::showValue(const platform::Control& box) {
    if (const InputBoxSpec* spec = boxOf(box)) setBoxText(*spec->box, spec->display(state_.InputValues(spec->index)));
}

// ---------------------------------------------------------------- results reset and help

void CalculatorFrame::ResetResults() {
    // Set before the early return below, so that an edit made while the help is open is still
    // converted by lostFocus.
    state_.EntryActive = 1;
    // While the help is open an edit leaves it open and the result as it was.
    if (state_.HelpShown == 1) return;
    parts_.helpBox->setText("");
    if (!mayClearGrid || mayClearGrid()) parts_.grid->clearBody();
    // The caption decides, not HelpShown, which cannot be 1 here even when the help box is still
    // on show.
    if (helpOpen()) {
        parts_.helpButton->setCaption(kOpenHelpCaption);
        if (parts_.printButton) parts_.printButton->setEnabled(true);
        if (parts_.graphButton) parts_.graphButton->setEnabled(true);
        parts_.helpBox->setVisible(false);
        parts_.grid->setVisible(true);
        // Closing the help is not an edit. With the flag left at 1, the next key would be added to
        // the old text instead of replacing it.
        state_.EntryActive = 0;
    }
    state_.HelpShown = 0;
    if (!resetKeepsResultRows) state_.ResultRows = 0;
}

bool CalculatorFrame::helpOpen() const {
    return parts_.helpButton->caption() == kCloseHelpCaption;
}

// The first click takes HelpShown from 0 to 1, finds the open caption and shows the help. The
// second takes it back to 0 before ResetResults runs; at 1 that call would return early and the
// help box would stay.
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
    parts_.helpBox->setText(helpText ? helpText() : std::string());
}

void CalculatorFrame::helpBoxKeyPress(int& keyAscii) {
    // Enter must be recognised before the key is zeroed; zeroing every key keeps typing out of the
    // help text.
    const bool enter = keyAscii == kEnter;
    keyAscii = 0;
    if (enter) {
        if (!boxes_.empty()) boxes_.front().box->setFocus();
    } else {
        platform::beep();
    }
}

// ---------------------------------------------------------------- the buttons

bool CalculatorFrame::calculate(const std::function<bool()>& calculation) {
    // At 1, ResetResults would return early and leave the help open over the old grid.
    state_.HelpShown = 0;
    ResetResults();
    if (!resetKeepsResultRows) state_.ResultRows = 0;
    // ResetResults may just have armed the entry. Disarming it makes the next key start a new
    // number and keeps lostFocus from converting the box again.
    state_.EntryActive = 0;
    try {
        return calculation();
    } catch (const RuntimeError&) {
        // What the calculation had written so far stays.
        platform::msgBox(kWrongEntryMessage, platform::MsgButtons::OK, kWrongEntryTitle);
        return false;
    }
}

void CalculatorFrame::exitToMenu() {
    state_.GridTitles.erase();
    state_.ReportTitles.erase();
    state_.InputValues.erase();
    state_.TrendData.erase();
    state_.FormMode = 0;
    state_.ResultRows = 0;
    state_.ChartKind = 0;
    // The form goes once this click has been handled; the app outlives it.
    App& app = app_;
    const std::string name = form_.name();
    app.unload(name);
    app.show("mainmenu");
}

void CalculatorFrame::showGraph(std::optional<std::int16_t> chartKind) {
    if (state_.ResultRows == 0) {
        platform::msgBox(kNoDataMessage, platform::MsgButtons::OK, kNoDataTitle);
        return;
    }
    if (chartKind) state_.ChartKind = *chartKind;
    // The charts form goes back to the form that ChartKind names: it must be this one.
    if (chartOpenerForm(state_.ChartKind) != form_.name())
        throw std::logic_error(form_.name() + " hands over a chart of kind " + std::to_string(state_.ChartKind));
    app_.show(kGraphicsForm);
    app_.hide(form_.name());
}

// ---------------------------------------------------------------- the boxes

void CalculatorFrame::keyPress(const InputBoxSpec& spec, int& keyAscii) {
    if (keyAscii == kEnter) {
        // A hidden box is passed over to the one after it.
        platform::Control* next = spec.next;
        // The hop limit ends the walk when hidden boxes point to each other in a ring: with three
        // boxes it stops after three hops.
        for (int hops = 0; next && !next->visible() && hops < static_cast<int>(boxes_.size()); ++hops) {
            const InputBoxSpec* nextSpec = boxOf(*next);
            if (!nextSpec) break;
            next = nextSpec->next;
        }
        if (next) next->setFocus();
        if (!spec.enterReachesBox) keyAscii = 0;
        return;
    }
    // The key is left unchanged, so the minus lands in the emptied box. Typing a minus after 12
    // leaves just the minus, and a 5 typed next gives -5, because ResetResults has armed the
    // entry.
    if (keyAscii == kMinus && spec.takesMinus) {
        // A minus always starts a new entry, armed or not.
        setBoxText(*spec.box, "");
        ResetResults();
        return;
    }
    keyAscii = spec.filter == KeyFilter::Digit ? DigitKeyFilter(keyAscii) : DecimalKeyFilter(keyAscii);
    // Take a box showing 25 that gets a 4 and then a 0. The 4 finds EntryActive at 0, so the box
    // is emptied and armed before the 4 arrives; the 0 returns here and is added, which gives 40.
    if (state_.EntryActive == 1) return;
    // The first key since the last conversion, typed or pasted, starts the
    // entry afresh, even when the filter refused it.
    setBoxText(*spec.box, "");
    ResetResults();
}

void CalculatorFrame::keyDown(const InputBoxSpec& spec, int& keyCode) {
    if (keyCode != kDeleteKeyCode) return;
    if (spec.deleteEmpties) setBoxText(*spec.box, "");
    ResetResults();
}

// A pick changes the text without a key press. If it did not arm the entry, lostFocus would skip
// the conversion and InputValues would keep the old number.
void CalculatorFrame::listPick(const InputBoxSpec&) {
    ResetResults();
}

void CalculatorFrame::lostFocus(const InputBoxSpec& spec) {
    // The display form may round the value or begin with a currency symbol, so it is not read back
    // unless an entry is under way.
    if (state_.EntryActive != 1) return;
    std::optional<Currency> value = enteredValue(boxText(*spec.box));
    if (!value) {
        // A number beyond the currency range: the box goes back to the value it had.
        platform::msgBox(kWrongEntryMessage, platform::MsgButtons::OK, kWrongEntryTitle);
        value = state_.InputValues(spec.index);
    }
    state_.InputValues(spec.index) = *value;
    setBoxText(*spec.box, spec.display(*value));
    // The flag is shared by all boxes, so it must be cleared before the next box is used, or the
    // first key there would not replace the text.
    state_.EntryActive = 0;
}

// ---------------------------------------------------------------- the look

void CalculatorFrame::styleLabel(platform::Label& label, const std::string& caption, int left, int top, int width,
                                 int height, platform::Color color) {
    label.move(left, top, width, height);
    label.setBackColor(color);
    label.setBorder(true);
    label.setFont(kBoxFont);
    label.setCaption(caption);
}

void CalculatorFrame::styleInputBox(platform::Control& box, int left, int top, int width, int height) {
    box.move(left, top, width, height);
    box.setBackColor(platform::kYellow);
    box.setFont(kBoxFont);
}

void CalculatorFrame::styleGrid(platform::Grid& grid, int left, int top, int width, int height) {
    grid.move(left, top, width, height);
    grid.setFont(kBoxFont);
}

void CalculatorFrame::styleHelpBox(platform::TextBox& box, int left, int top, int width, int height) {
    box.setMultiLine(true);
    box.setLocked(true);
    box.move(left, top, width, height);
    box.setBackColor(platform::kCyan);
    box.setFont(kBoxFont);
    // Starts hidden, in keeping with the closed state from which toggleHelp swaps it with the
    // grid.
    box.setVisible(false);
}

void CalculatorFrame::styleButton(platform::CommandButton& button, const std::string& caption, int left, int top,
                                  int width, int height) {
    button.setCaption(caption);
    button.move(left, top, width, height);
    button.setFont(kButtonFont);
}

void CalculatorFrame::styleStrip(platform::Label& strip, int left, int top, int width, int height) {
    strip.move(left, top, width, height);
    strip.setBackColor(platform::kGrey);
    strip.setBorder(true);
    strip.setCaption("");
}

}  // namespace zel
