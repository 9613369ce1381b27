// "Personal.zlp": one line of three comma-separated fields, the currency
// symbol and the user's name in double quotation marks and the printer font
// choice as a whole number between them, ended by CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/TextFiles.h"
#include "shell/SharedState.h"

namespace zel {

using namespace values;

inline constexpr const char* kPersonalFileName = "Personal.zlp";

// Reads the fields in order into CurrencySymbol, PrinterFontChoice and
// UserName. Reading stops at the first field that is missing or of the wrong
// kind: the fields read so far stay, the others keep their values. Gives true
// when all three were read.
bool readPersonalSettings(std::string_view content, SharedState& state);
// The same from the file, read as a text file from any program (UTF-8, or
// Windows-1252 when it is not UTF-8). A file that is missing or cannot be read
// (a folder, no permission) reads nothing and gives false; it never throws.
bool readPersonalFile(const std::string& path, SharedState& state);

// The file's line. A double quotation mark inside a text is written as an
// apostrophe, so the line always reads back whole.
std::string personalSettingsLine(const SharedState& state);
// Writes the file as UTF-8 by the safe write: a new file replaces the old one
// only once it is complete, and a failure leaves the old one as it was and
// gives the reason.
platform::FileResult writePersonalFile(const std::string& path, const SharedState& state);

}  // namespace zel
