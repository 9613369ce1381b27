/*
 * Fits text into fixed-width fields and screens keystrokes; the decimal filter takes the point
 * itself and hands other keys to the digit filter.
 */
#include "shell/values/Helpers.h"

#include "shell/values/ValueServices.h"

namespace zel {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string RightJustify(std::string_view text, int width) {
    // A negative width would otherwise turn into a huge std::size_t in the casts below.
    if (width <= 0) return "";
    // Characters, not bytes: a "£" or "€" is one character of the field.
    std::size_t characters = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (isContinuationByte(text[i])) continue;
        // Stops at the lead byte of the first character past the width, so the cut keeps whole
        // UTF-8 characters.
        if (characters == static_cast<std::size_t>(width)) break;
        ++characters;
    }
    if (i < text.size()) return std::string(text.substr(0, i));
    return std::string(static_cast<std::size_t>(width) - characters, ' ') + std::string(text);
}

std::string Str(const Cell& number) {
    std::string text = number.toText();
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t digits = negative ? 1 : 0;
    // The sign stays in place: "-0.5" becomes "-.5", while a plain "0" has no point and ends as "
    // 0".
    if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
    return negative ? text : " " + text;
}

int DigitKeyFilter(int keyAscii) {
    if (keyAscii == 8 || keyAscii == 127) return keyAscii;
    if (keyAscii >= '0' && keyAscii <= '9') return keyAscii;
    services::beep();
    return 0;
}

int DecimalKeyFilter(int keyAscii) {
    if (keyAscii == 46) return keyAscii;
    return DigitKeyFilter(keyAscii);
}

}  // namespace zel
