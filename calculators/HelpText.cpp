/*
 * Builds a help text piece by piece: the appending methods return the object itself, so calls can
 * be chained, and end gives a copy of the text with its closing mark.
 */
#include "calculators/HelpText.h"

namespace zel {

HelpText::HelpText(std::string currencySymbol) : currencySymbol_(std::move(currencySymbol)) {}

HelpText& HelpText::text(std::string_view piece) {
    constexpr std::string_view mark = "{cur}";
    // For a{cur}b the loop adds a and the symbol, and the remaining b is added after it. The
    // inserted symbol is not searched for marks.
    for (std::size_t at = piece.find(mark); at != std::string_view::npos; at = piece.find(mark)) {
        text_ += piece.substr(0, at);
        text_ += currencySymbol_;
        piece.remove_prefix(at + mark.size());
    }
    text_ += piece;
    return *this;
}

HelpText& HelpText::breaks(int count) {
    for (int i = 0; i < count; ++i) text_ += "\r\n";
    return *this;
}

HelpText& HelpText::line(std::string_view piece, int count) {
    return text(piece).breaks(count);
}

std::string HelpText::end() const {
    return text_ + std::string(50, ' ') + "End";
}

}  // namespace zel
