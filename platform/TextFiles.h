// Text files: read whole into UTF-8, whatever program wrote them, and written
// safely, so that a failed write never leaves a damaged file behind. No Qt
// type shows here.
#pragma once

#include <string>
#include <string_view>

#include "platform/SystemReasons.h"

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
// The same, the bytes as they stand (a file name kept in a file is bytes,
// whatever they decode to).
TextFileRead readFileBytes(const std::string& path, long long maxBytes = kMaxTextFileBytes);

// A hash of bytes (64-bit FNV-1a); a hash of several pieces goes on from the
// one before.
inline constexpr unsigned long long kByteHashStart = 14695981039346656037ULL;
inline unsigned long long byteHash(std::string_view bytes, unsigned long long hash = kByteHashStart) {
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return hash;
}

// The name prefix + name + suffix for a file in the folder, cut to fit the
// file system's longest name (255 bytes on most): a name that would pass it
// keeps as much of its start as fits, then "~" and the hash of the whole name
// in 16 hexadecimal digits, so two long names never come to one.
std::string fittingName(const std::string& folder, std::string_view prefix, std::string_view name,
                        std::string_view suffix);

// Whether the regular file at the path (a link followed) has no write bit at
// all (r--r--r--): it is meant not to change, whoever may still write it.
bool hasNoWriteBit(const std::string& path);
// Whether this process may write into the file at the path.
bool mayWriteInto(const std::string& path);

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

// What came of a safe write. Where the file was written in place and that
// failed, keptCopy names the whole copy of the file as it was before.
struct WriteResult : FileResult {
    std::string keptCopy;
};

// Writes the bytes in place of the file: first to a temporary file beside it,
// flushed to the disk, then put in the file's place in one step, with the
// owner, group and mode bits of the file it replaces (a new file gets the
// mode the process's umask gives). Only a target writeTarget allows is
// written. On any failure the old file stays as it was and the reason is
// given.
//
// With a copy folder, a file that a new file in its place would not keep
// whole is written in place instead, once a whole copy of it is kept in that
// folder: a file of several names (hard links, which would lose it), one
// whose owner or group the process cannot give a new file, and one in a
// folder that takes no new file (read-only). The copy goes once the file is
// written; when the write fails, the file is put back as the copy holds it
// as far as it can be, and the copy stays.
WriteResult writeFileSafely(const std::string& path, std::string_view bytes, const std::string& copyFolder = {});

// The same for a text (UTF-8): a database, the settings, the state.
inline WriteResult writeTextFile(const std::string& path, std::string_view text, const std::string& copyFolder = {}) {
    return writeFileSafely(path, text, copyFolder);
}

}  // namespace platform
