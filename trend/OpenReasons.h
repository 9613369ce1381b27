// Why a file chosen in the database menu's Open did not open: the message the
// program has always given, and after it what was found in the file.
#pragma once

#include <string>
#include <string_view>

namespace zel {

// "File not found or wrong format. ..." with the reason after a blank line.
std::string loadError(const std::string& reason);

// A file that could not be read, with the system's reason ("" when there was
// not memory enough to hold it).
std::string unreadable(const std::string& path, const std::string& reason);

// Why a price history gave no record: it is empty, no column of dates is
// found among its first lines (shown), or no row holds a date and a price
// that read in the columns its header names. For the file named `name`.
std::string notAPriceHistoryReason(std::string_view text, const std::string& name);

}  // namespace zel
