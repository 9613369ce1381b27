// Text files: read whole into UTF-8, whatever program wrote them, and written
// safely, so that a failed write never leaves a damaged file behind. No Qt
// type shows here.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// What became of a file operation: done, or the reason it failed as the
// system gives it ("Permission denied", "Filename refers to a directory").
struct FileResult {
    bool ok = false;
    std::string reason;  // empty when ok
    explicit operator bool() const { return ok; }
};

struct TextFileRead : FileResult {
    std::string text;  // UTF-8, when ok
};

// Bytes of a text file as UTF-8: a UTF-8 byte-order mark is skipped; the rest
// is taken as it stands when it is valid UTF-8, and otherwise read as
// Windows-1252 (so the single byte A3 is "£" and 80 is "€"; the five bytes
// that code page leaves undefined become the control characters of the same
// number, as Windows reads them).
std::string decodeText(std::string_view bytes);

// Reads the whole file and decodes it. A missing file, a folder or a file that
// cannot be read gives the reason instead.
TextFileRead readTextFile(const std::string& path);

// Writes the text (UTF-8) in place of the file: first to a temporary file
// beside it, flushed to the disk, then put in the file's place in one step.
// On any failure the old file stays as it was and the reason is given.
FileResult writeTextFile(const std::string& path, std::string_view text);

}  // namespace platform
