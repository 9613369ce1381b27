// Character tests of the number and date readers, for plain ASCII bytes:
// every other byte (a part of a UTF-8 character) is none of these.
#pragma once

#include <cstddef>
#include <string_view>

namespace values::detail {

inline bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Whether a group mark standing from `before` up to `after` in the text
// groups three digits: a digit stands before it, and exactly three digits
// (no fourth) follow it.
inline bool groupsThreeDigits(std::string_view text, std::size_t before, std::size_t after) {
    if (before == 0 || !isDigit(text[before - 1]) || after + 3 > text.size()) return false;
    for (std::size_t k = after; k < after + 3; ++k)
        if (!isDigit(text[k])) return false;
    return after + 3 == text.size() || !isDigit(text[after + 3]);
}

inline std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace values::detail
