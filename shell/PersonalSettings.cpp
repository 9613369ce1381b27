#include "shell/PersonalSettings.h"

#include <optional>

#include "platform/TextFiles.h"

namespace zel {
namespace {

// Reads comma-separated fields: a quoted field without its quotation marks,
// an unquoted one up to the next comma or the end of the line with leading
// and trailing blanks dropped.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : text_(text) {}

    // Nothing when the text ends before the field or the field holds control
    // characters (a damaged or binary file).
    std::optional<std::string> next() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
        if (pos_ >= text_.size()) return std::nullopt;
        std::string field;
        if (text_[pos_] == '"') {
            std::size_t close = text_.find('"', pos_ + 1);
            if (close == std::string_view::npos) close = text_.size();
            field = std::string(text_.substr(pos_ + 1, close - pos_ - 1));
            pos_ = close < text_.size() ? close + 1 : close;
            while (pos_ < text_.size() && !isDelimiter(text_[pos_])) ++pos_;
        } else {
            std::size_t end = pos_;
            while (end < text_.size() && !isDelimiter(text_[end])) ++end;
            field = std::string(text_.substr(pos_, end - pos_));
            while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
            pos_ = end;
        }
        skipDelimiter();
        for (unsigned char c : field)
            if (c < 0x20 && c != '\t') return std::nullopt;
        return field;
    }

private:
    static bool isDelimiter(char c) { return c == ',' || c == '\r' || c == '\n'; }
    void skipDelimiter() {
        if (pos_ >= text_.size()) return;
        if (text_[pos_] == ',') {
            ++pos_;
        } else if (text_[pos_] == '\r') {
            ++pos_;
            if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        } else if (text_[pos_] == '\n') {
            ++pos_;
        }
    }
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::optional<std::int16_t> wholeNumber16(const std::string& field) {
    std::size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    if (i == field.size()) return std::nullopt;
    long value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return std::nullopt;
        value = value * 10 + (field[i] - '0');
        if (value > 32768) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? '\'' : c;
    return out + "\"";
}

}  // namespace

bool readPersonalSettings(std::string_view content, SharedState& state) {
    FieldReader reader(content);
    auto symbol = reader.next();
    if (!symbol) return false;
    state.CurrencySymbol = *symbol;
    auto choiceText = reader.next();
    if (!choiceText) return false;
    auto choice = wholeNumber16(*choiceText);
    if (!choice) return false;
    state.PrinterFontChoice = *choice;
    auto name = reader.next();
    if (!name) return false;
    state.UserName = *name;
    return true;
}

bool readPersonalFile(const std::string& path, SharedState& state) {
    platform::TextFileRead file = platform::readTextFile(path);
    return file && readPersonalSettings(file.text, state);
}

std::string personalSettingsLine(const SharedState& state) {
    return quoted(state.CurrencySymbol) + "," + std::to_string(state.PrinterFontChoice) + "," + quoted(state.UserName) +
           "\r\n";
}

platform::FileResult writePersonalFile(const std::string& path, const SharedState& state) {
    return platform::writeTextFile(path, personalSettingsLine(state));
}

}  // namespace zel
