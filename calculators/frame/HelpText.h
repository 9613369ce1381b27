// The help texts of the calculators, built piece by piece: texts, the line
// breaks after them (carriage return and line feed) and the closing line of
// 50 blanks and "End". "{cur}" in a text stands for the currency symbol.
//
//     HelpText help(state.CurrencySymbol);
//     help.line(" Example. Will show ...", 1).line(" to {cur}100,000.00 ...", 2);
//     TxtBox.setText(help.end());
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zel {

class HelpText {
public:
    explicit HelpText(std::string currencySymbol = {});

    // The text, then `breaks` line breaks.
    HelpText& line(std::string_view text, int breaks = 1);
    // The text, with no line break after it.
    HelpText& text(std::string_view text);
    // `count` line breaks: the first ends the current line, the others leave empty lines.
    HelpText& breaks(int count);
    // The text so far followed by 50 blanks and "End", with no line break after it.
    std::string end() const;
    // The text so far.
    const std::string& str() const { return text_; }

private:
    std::string currencySymbol_;
    std::string text_;
};

// A help text's lines as the help box shows them, split at its line breaks.
std::vector<std::string> helpLines(const std::string& text);

}  // namespace zel
