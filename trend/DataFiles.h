// Reading and writing the database's data file as a whole. Both go through
// these two functions only, so the file handling lives in one place.
#pragma once

#include <optional>
#include <string>

namespace zel {

// The whole file, its byte-order mark skipped; nothing when it cannot be
// opened or read.
std::optional<std::string> readDataFile(const std::string& path);

// Writes the file safely: the text goes into a temporary file beside it,
// which replaces the old file only once it is complete. Gives false when the
// file could not be written; the old file is then as it was.
bool writeDataFile(const std::string& path, const std::string& content);

}  // namespace zel
