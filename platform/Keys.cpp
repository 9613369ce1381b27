// Key codes and character codes: what KeyDown and KeyPress give for a key.
#include "platform/detail/Keys.h"

#include <QKeyEvent>
#include <QLocale>
#include <array>

namespace platform::detail {

namespace {

// The characters 128 .. 159 of the Western Windows code page.
constexpr std::array<char16_t, 32> kWindows1252 = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

// Code points below 256 are their own code. Others are looked up by position in the table, so
// U+20AC at index 0 gives 128 and U+2122 at index 25 gives 153. A character found in neither place
// comes back as "?", 63, so the caller cannot tell it from a typed question mark.
int characterCode(char32_t ch) {
    if (ch < 256) return static_cast<int>(ch);
    for (std::size_t i = 0; i < kWindows1252.size(); ++i)
        if (kWindows1252[i] != 0 && kWindows1252[i] == ch) return static_cast<int>(128 + i);
    return '?';
}

// The way back from characterCode: 128 gives U+20AC, which characterCode turns into 128 again. The
// table is asked first, because the code points 128 to 159 are themselves control characters. A
// slot holding 0, such as 129, falls through to the code point of the same number. Zero, negative
// codes and codes from 256 up give an empty string.
QString characterOf(int code) {
    if (code >= 128 && code < 160 && kWindows1252[code - 128] != 0) return QString(QChar(kWindows1252[code - 128]));
    if (code > 0 && code < 256) return QString(QChar(static_cast<char16_t>(code)));
    return QString();
}

// The mask drops the keypad flag, so code that needs it has to read event->modifiers() itself, as
// keyCodeOf and isKeypadDecimal do.
Qt::KeyboardModifiers modifiersOf(const QKeyEvent* event) {
    return event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The bits add up: Shift with Control gives 1 + 2 = 3, and all three give 7. Meta passes
// modifiersOf but has no bit here.
int shiftBits(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = modifiersOf(event);
    return (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) | (mods & Qt::AltModifier ? 4 : 0);
}

namespace {

// One row of the tables below: a Qt key and the code reported for it. Several keys may share a
// code, as Return and Enter share 13.
struct KeyCode {
    int key;
    int code;
};

// The key codes of the keys that are not digits, letters or function keys.
// The shifted digits and signs of a US keyboard are their unshifted keys.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 8},      {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},      {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},        {Qt::Key_Enter, 13},       {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},           {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},         {Qt::Key_PageUp, 33},      {Qt::Key_PageDown, 34},    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},          {Qt::Key_Left, 37},        {Qt::Key_Up, 38},          {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},          {Qt::Key_Select, 41},      {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},        {Qt::Key_Help, 47},        {Qt::Key_NumLock, 144},    {Qt::Key_ScrollLock, 145},
    {Qt::Key_ParenRight, 48},    {Qt::Key_Exclam, 49},      {Qt::Key_At, 50},          {Qt::Key_NumberSign, 51},
    {Qt::Key_Dollar, 52},        {Qt::Key_Percent, 53},     {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56},      {Qt::Key_ParenLeft, 57},   {Qt::Key_Semicolon, 186},  {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},        {Qt::Key_Plus, 187},       {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},        {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},     {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},        {Qt::Key_Question, 191},   {Qt::Key_QuoteLeft, 192},  {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},  {Qt::Key_BraceLeft, 219},  {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
};

// The keypad's own keys.
constexpr KeyCode kKeypadCodes[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
};

}  // namespace

// Digits, letters and function keys are worked out from their distance to the first of their run:
// 5 gives 48 + 5 = 53 in the top row and 96 + 5 = 101 on the keypad, C gives 67, and F24 gives
// 135. Other keys go through the tables.
int keyCodeOf(const QKeyEvent* event) {
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return (keypad ? 96 : 48) + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 65 + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    // The keypad table has to come first, because its keys are in the general table too: the
    // asterisk is 106 here and 56 there. A keypad key without a row here, such as Enter, goes on
    // to the general table.
    if (keypad)
        for (const KeyCode& entry : kKeypadCodes)
            if (entry.key == key) return entry.code;
    for (const KeyCode& entry : kKeyCodes)
        if (entry.key == key) return entry.code;
    // No table knows the key.
    return 0;
}

// Shift alone does not rule the key out, while Control, Alt or Meta make it a shortcut and not a
// decimal sign.
bool isKeypadDecimal(const QKeyEvent* event) {
    if (!(event->modifiers() & Qt::KeypadModifier)) return false;
    if (modifiersOf(event) & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (event->key() == Qt::Key_Comma || event->key() == Qt::Key_Period) return true;
    // Some layouts give the key as the locale's own decimal separator.
    const QString text = event->text();
    return !text.isEmpty() && (text == "," || text == "." || text == QLocale().decimalPoint());
}

// The character code a key press gives, or -1 when it gives none. The order of the tests matters:
// Alt and Meta are ruled out before Enter, Backspace and Escape are looked at, so Alt+Enter gives
// -1.
int pressCodeOf(const QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = modifiersOf(event);
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete) return -1;
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) return -1;
    // Has to stand before the Control branch, which would answer -1 for Control+Enter instead of
    // 10.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return mods & Qt::ControlModifier ? 10 : 13;
    if (key == Qt::Key_Backspace) return 8;
    if (key == Qt::Key_Escape) return 27;
    // Control+C gives 1 + 2 = 3, and Control+[ gives the same 27 as Escape. Other Control
    // combinations end here with -1, so their text is not looked at.
    if (mods & Qt::ControlModifier) {
        // Control characters, as the keyboard makes them.
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return 1 + (key - Qt::Key_A);
        if (key == Qt::Key_BracketLeft) return 27;
        if (key == Qt::Key_Backslash) return 28;
        if (key == Qt::Key_BracketRight) return 29;
        return -1;
    }
    const QString text = event->text();
    if (text.isEmpty()) return -1;
    // Read as UCS-4, so that a character made of a surrogate pair counts as one; characterCode
    // then turns it into "?". Text after the first character is ignored.
    const char32_t first = text.toUcs4().value(0);
    if (first == 0 || first == 127) return -1;
    return characterCode(first);
}

}  // namespace platform::detail
