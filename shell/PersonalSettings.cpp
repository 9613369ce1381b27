/*
 * Carries the personal settings between their one-line text form and SharedState. Reading takes
 * the fields one by one through nextText and wholeNumber16 and stores each as soon as it is
 * accepted. Writing emits the same three fields, so both sides must keep the same order.
 */
#include "shell/PersonalSettings.h"

#include <optional>

#include "platform/TextFiles.h"
#include "shell/Fields.h"

namespace zel {

using namespace values;
namespace {

// The next field's text: nothing when the text ends before the field or the
// field holds control characters (a damaged or binary file). A quoted text
// that is never closed runs to the end; a "#" is an ordinary character here.
std::optional<std::string> nextText(FieldReader& reader) {
    const Field field = reader.next();
    if (field.kind == FieldKind::End) return std::nullopt;
    // The bytes are taken as unsigned because UTF-8 bytes from 0x80 up could otherwise be negative
    // and pass for control characters.
    for (unsigned char c : field.text)
        if (c < 0x20 && c != '\t') return std::nullopt;
    return std::string(field.text);
}

// Accepts one optional sign and then digits only: "-6" gives -6, while an empty field, a lone "+",
// "6.0" or a blank gives nothing.
std::optional<std::int16_t> wholeNumber16(const std::string& field) {
    std::size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    if (i == field.size()) return std::nullopt;
    long value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return std::nullopt;
        value = value * 10 + (field[i] - '0');
        // Stopping here keeps a long run of digits from overflowing. 32768 itself must pass,
        // because "-32768" is valid; without the minus sign the range check below refuses it.
        if (value > 32768) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

}  // namespace

bool readPersonalSettings(std::string_view content, SharedState& state) {
    FieldReader reader(content, {.separator = ',', .dates = false});
    auto symbol = nextText(reader);
    if (!symbol) return false;
    state.CurrencySymbol = *symbol;
    auto choiceText = nextText(reader);
    if (!choiceText) return false;
    auto choice = wholeNumber16(*choiceText);
    if (!choice) return false;
    state.PrinterFontChoice = *choice;
    auto name = nextText(reader);
    if (!name) return false;
    state.UserName = *name;
    return true;
}

bool readPersonalFile(const std::string& path, SharedState& state) {
    platform::TextFileRead file = platform::readTextFile(path);
    return file && readPersonalSettings(file.text, state);
}

std::string personalSettingsLine(const SharedState& state) {
    std::string out;
    FieldWriter line(out);
    line.text(state.CurrencySymbol);
    line.whole(state.PrinterFontChoice);
    line.text(state.UserName);
    line.endLine();
    return out;
}

platform::FileResult writePersonalFile(const std::string& path, const SharedState& state) {
    return platform::writeTextFile(path, personalSettingsLine(state));
}

}  // namespace zel
