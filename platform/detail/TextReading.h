// Inside the platform layer only: opening a text file for reading, the
// encodings it may come in and their decoding into UTF-8, all at once or
// piece by piece.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {
struct TextFileRead;
}

namespace platform::detail {

// "File too large: <size> bytes, more than the <limit> bytes it may have".
std::string tooLargeReason(long long size, long long limit);

// Opens a file for reading as readTextFile reads it: only a regular file (a
// link is followed to what it names) of at most maxBytes. Gives the open
// descriptor, which the caller closes, and the file's size; -1 with the
// reason (and tooLarge) in result when the file is not read.
int openTextFile(const std::string& path, long long maxBytes, TextFileRead& result, long long& size);

enum class Encoding { Utf8, Windows1252, Utf16Little, Utf16Big };

// What the first bytes of a text say of its encoding: the byte-order mark of
// UTF-16 (FF FE little-endian, FE FF big-endian) or of UTF-8 (EF BB BF), and
// its length. Without one the encoding is Utf8, and length 0: only all the
// bytes tell UTF-8 from Windows-1252.
struct ByteOrderMark {
    Encoding encoding = Encoding::Utf8;
    std::size_t length = 0;
};
ByteOrderMark byteOrderMarkOf(std::string_view start);  // the first three bytes, or all there are

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing beyond U+10FFFF), checked piece by piece.
class Utf8Check {
public:
    // False from the first ill-formed sequence on.
    bool add(std::string_view bytes);
    // After the last piece: every sequence was whole.
    bool valid() const { return valid_ && pending_.empty(); }

private:
    // The bytes at the end of the last piece that begin a sequence it cut.
    std::string pending_;
    bool valid_ = true;
};

// Decodes text in an encoding into UTF-8, piece by piece. UTF-16 gives a lone
// surrogate as U+FFFD and drops an odd last byte; Windows-1252 reads 80 to 9F
// as that code page does (the five bytes it leaves undefined keep their own
// number, as Windows reads them) and the rest of the upper half as Latin-1;
// UTF-8 is taken as it stands (a piece may end inside a character: the next
// one goes on with it).
class Decoder {
public:
    explicit Decoder(Encoding encoding) : encoding_(encoding) {}
    // Appends what the bytes decode to (with what was kept of the piece
    // before) to out; `last` says no piece follows.
    void add(std::string_view bytes, std::string& out, bool last);

private:
    Encoding encoding_;
    std::string kept_;  // the start of a UTF-16 character cut at the end of a piece
};

}  // namespace platform::detail
