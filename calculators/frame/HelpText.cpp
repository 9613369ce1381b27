/*
 * Collects a help text in one string, with the currency symbol filled in as pieces arrive, and
 * splits a finished text back into lines.
 */
#include "calculators/frame/HelpText.h"

namespace zel {

HelpText::HelpText(std::string currencySymbol) : currencySymbol_(std::move(currencySymbol)) {}

HelpText& HelpText::text(std::string_view piece) {
    constexpr std::string_view mark = "{cur}";
    // Only the part of the piece not yet copied is searched, so an inserted symbol is not scanned
    // again.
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

std::vector<std::string> helpLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Two breaks in a row give an empty line: "a\r\n\r\nb" becomes "a", "" and "b".
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    // The rest is added even when empty, so an empty text gives one empty line.
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace zel
