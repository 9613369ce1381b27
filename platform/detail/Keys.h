// Inside the platform layer only: the key codes of KeyDown and the character
// codes of KeyPress, as the forms know them.
#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;

namespace platform::detail {

// The character code of a character: Latin-1 as it is, the other characters
// of the Western code page by their place there, anything else "?".
int characterCode(char32_t ch);
// The character of a character code ("" for none).
QString characterOf(int code);

Qt::KeyboardModifiers modifiersOf(const QKeyEvent* event);
// Shift 1, Ctrl 2, Alt 4.
int shiftBits(const QKeyEvent* event);

// The key code KeyDown gives: the key itself, whatever the shift keys make of it.
int keyCodeOf(const QKeyEvent* event);
// Whether the key is the keypad's decimal key, whatever character the
// keyboard's layout gives it ("." or ",").
bool isKeypadDecimal(const QKeyEvent* event);
// The character code KeyPress gives, or -1 for a key that types nothing
// (Tab, arrows, Delete, function keys, Alt combinations).
int pressCodeOf(const QKeyEvent* event);

}  // namespace platform::detail
