#include "calculators/frame/InputBoxes.h"

#include <stdexcept>

#include "platform/Services.h"

namespace zel {

using namespace values;

namespace {

constexpr int kMinus = 45;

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
        return toCurrency(typedNumber(text));
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// ---------------------------------------------------------------- the boxes

InputBoxes::InputBoxes(SharedState& state, std::function<void()> reset) : state_(state), reset_(std::move(reset)) {}

void InputBoxes::add(InputBox spec) {
    if (!spec.box) throw std::logic_error("an input box without its control");
    if (spec.filter != KeyFilter::None && !spec.display)
        throw std::logic_error("the input box " + spec.box->name() + " has no display form");
    // Boxes keep their place once declared: the handlers find them by position.
    const std::size_t i = boxes_.size();
    platform::Control& box = *spec.box;
    box.setNumeric(spec.filter != KeyFilter::None, spec.filter == KeyFilter::Digit);
    boxes_.push_back(std::move(spec));
    box.onKeyPress = [this, i](int& keyAscii) { keyPress(boxes_[i], keyAscii); };
    box.onKeyDown = [this, i](int& keyCode, int) { keyDown(boxes_[i], keyCode); };
    box.onLostFocus = [this, i] { lostFocus(boxes_[i]); };
    if (dynamic_cast<platform::ComboBox*>(&box)) box.onClick = [this, i] { listPick(boxes_[i]); };
}

const InputBox* InputBoxes::find(const platform::Control& control) const {
    for (const InputBox& spec : boxes_)
        if (spec.box == &control) return &spec;
    return nullptr;
}

platform::Control* InputBoxes::first() const {
    return boxes_.empty() ? nullptr : boxes_.front().box;
}

void InputBoxes::loadDefaults(const std::vector<platform::Control*>& order) {
    std::vector<const InputBox*> specs;
    if (order.empty()) {
        for (const InputBox& spec : boxes_) specs.push_back(&spec);
    } else {
        for (platform::Control* control : order) {
            const InputBox* spec = find(*control);
            if (!spec) throw std::logic_error("not a declared input box: " + control->name());
            specs.push_back(spec);
        }
    }
    for (const InputBox* spec : specs) {
        if (spec->defaultValue) {
            setValue(*spec->box, *spec->defaultValue);
        } else {
            setBoxText(*spec->box, "");
        }
        if (auto* combo = dynamic_cast<platform::ComboBox*>(spec->box))
            for (const std::string& item : spec->presets) combo->addItem(localeFigure(item));
    }
}

void InputBoxes::setValue(const platform::Control& box, Currency v) {
    const InputBox* spec = find(box);
    if (!spec || !spec->display) throw std::logic_error("not a numeric input box: " + box.name());
    state_.InputValues(spec->index) = v;
    setBoxText(*spec->box, spec->display(v));
}

void InputBoxes::startEntry() {
    state_.EntryActive = kEntryArmed;
    if (reset_) reset_();
}

void InputBoxes::keyPress(const InputBox& spec, int& keyAscii) {
    if (keyAscii == platform::kEnterChar) {
        // A hidden box is passed over to the one after it.
        platform::Control* next = spec.next;
        for (std::size_t hops = 0; next && !next->visible() && hops < boxes_.size(); ++hops) {
            const InputBox* nextSpec = find(*next);
            if (!nextSpec) break;
            next = nextSpec->next;
        }
        if (next) next->setFocus();
        keyAscii = 0;
        return;
    }
    if (spec.filter == KeyFilter::None) {
        // Every key of a text box changes what the next calculation uses.
        startEntry();
        return;
    }
    if (keyAscii == kMinus && spec.takesMinus) {
        // A minus always starts a new entry, armed or not.
        setBoxText(*spec.box, "");
        startEntry();
        return;
    }
    // Escape and the control keys that are no editing key (Ctrl+S, Ctrl+Q, ...)
    // type nothing: they are refused with the beep and leave the box as it was,
    // armed or not.
    const bool typesNothing = keyAscii < 32 && keyAscii != platform::kBackspaceChar;
    keyAscii = spec.filter == KeyFilter::Digit ? DigitKeyFilter(keyAscii) : DecimalKeyFilter(keyAscii);
    if (typesNothing || state_.EntryActive == kEntryArmed) return;
    // The first key since the last conversion, typed or pasted, starts the
    // entry afresh, even when the filter refused it.
    setBoxText(*spec.box, "");
    startEntry();
}

void InputBoxes::keyDown(const InputBox& spec, int& keyCode) {
    if (keyCode != platform::kDeleteKey || spec.filter == KeyFilter::None) return;
    if (spec.deleteEmpties) setBoxText(*spec.box, "");
    startEntry();
}

void InputBoxes::listPick(const InputBox& spec) {
    if (spec.filter == KeyFilter::None) return;
    startEntry();
}

void InputBoxes::lostFocus(const InputBox& spec) {
    if (state_.EntryActive != kEntryArmed) return;
    if (spec.filter == KeyFilter::None) {
        // Nothing to convert: the form reads the text as it stands.
        state_.EntryActive = kEntryIdle;
        return;
    }
    std::optional<Currency> value = enteredValue(boxText(*spec.box));
    if (!value) {
        // A number beyond the currency range: the box goes back to the value it had.
        platform::msgBox(kWrongEntryMessage, platform::MsgButtons::OK, kWrongEntryTitle);
        value = state_.InputValues(spec.index);
    }
    state_.InputValues(spec.index) = *value;
    setBoxText(*spec.box, spec.display(*value));
    state_.EntryActive = kEntryIdle;
}

}  // namespace zel
