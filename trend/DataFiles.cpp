#include "trend/DataFiles.h"

#include "platform/TextFiles.h"

namespace zel {

// A file written by another program may be in Windows-1252; it is read as
// UTF-8 all the same, so a "£" typed there shows as "£" here.
std::optional<std::string> readDataFile(const std::string& path) {
    platform::TextFileRead read = platform::readTextFile(path);
    if (!read) return std::nullopt;
    return std::move(read.text);
}

bool writeDataFile(const std::string& path, const std::string& content) {
    return static_cast<bool>(platform::writeTextFile(path, content));
}

}  // namespace zel
