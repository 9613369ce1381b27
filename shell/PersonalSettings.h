// "Personal.zlp": one line of three comma-separated fields, the currency
// symbol and the user's name in double quotation marks and the printer font
// choice as a whole number between them, ended by CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/SharedState.h"

namespace zel {

inline constexpr const char* kPersonalFileName = "Personal.zlp";

// Reads the fields in order into CurrencySymbol, PrinterFontChoice and
// UserName. Reading stops at the first field that is missing or of the wrong
// kind: the fields read so far stay, the others keep their values. Gives true
// when all three were read.
bool readPersonalSettings(std::string_view content, SharedState& state);
bool readPersonalFile(const std::string& path, SharedState& state);

// The file's line. A double quotation mark inside a text is written as an
// apostrophe, so the line always reads back whole.
std::string personalSettingsLine(const SharedState& state);
// Writes the file (a new file replaces the old one only once it is complete).
// Gives false when it could not be written.
bool writePersonalFile(const std::string& path, const SharedState& state);

}  // namespace zel
