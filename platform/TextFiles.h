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
    std::string text;       // UTF-8, when ok
    bool tooLarge = false;  // refused for its size (the reason gives it and the limit)
};

// Bytes of a text file as UTF-8: a text that opens with the byte-order mark
// of UTF-16 (FF FE little-endian, FE FF big-endian, as a spreadsheet saves
// "Unicode text") is read as UTF-16, a lone surrogate becoming U+FFFD; a UTF-8
// byte-order mark is skipped; the rest is taken as it stands when it is valid
// UTF-8, and otherwise read as Windows-1252 (so the single byte A3 is "£" and
// 80 is "€"; the five bytes that code page leaves undefined become the control
// characters of the same number, as Windows reads them).
std::string decodeText(std::string_view bytes);
// The same, reusing the bytes' own storage where the text is UTF-8 already,
// so that a large file is not held twice.
std::string decodeText(std::string&& bytes);

// The largest file readTextFile reads. The largest database file the program
// can write is about 674,000 bytes: 1000 record lines of at most 670 bytes
// (a week number and a value written as the widest numbers the writer makes,
// 327 characters each, the 12 of the date, two commas and the line end), five
// earnings lines of at most 657 bytes, and a header line of at most 236 (the
// two counts, a title of 44 characters of up to 4 bytes, the widest factor).
// A settings file is one short line. 1 MiB leaves room above both.
inline constexpr long long kMaxTextFileBytes = 1 << 20;

// Reads the whole file and decodes it. Only a regular file (a link is followed
// to what it names) of at most maxBytes is read; anything else, a missing
// file, a folder, a named pipe, a device, a file too large (the reason gives
// its size and the limit) or one that cannot be read gives the reason
// instead, at once.
TextFileRead readTextFile(const std::string& path, long long maxBytes = kMaxTextFileBytes);

// Where a write to the path lands, and whether it may: a regular file or a
// new name is written where it is; a symbolic link is followed (through any
// chain of links) to the file it leads to, which is written in its place, so
// the link stays a link. A link that leads nowhere yet leads to a new name:
// the file is made where the link points. A folder, a device, a named pipe or
// a socket, or a link to one, is refused with the reason ("Not a regular
// file: a link to a device (/tmp/zero)"): writing would replace the node by a
// plain file, or write into the device.
struct WriteTarget : FileResult {
    std::string path;  // the file that is written, when ok
};
WriteTarget writeTarget(const std::string& path);

// Writes the text (UTF-8) in place of the file: first to a temporary file
// beside it, flushed to the disk, then put in the file's place in one step.
// Only a target writeTarget allows is written. On any failure the old file
// stays as it was and the reason is given.
FileResult writeTextFile(const std::string& path, std::string_view text);

// The same for any bytes (a PDF): the file is replaced only once all of them
// are on the disk.
FileResult writeFileSafely(const std::string& path, std::string_view bytes);

}  // namespace platform
