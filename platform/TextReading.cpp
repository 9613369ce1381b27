// The encodings of text files, their decoding into UTF-8, and a file read
// piece by piece.
#include "platform/SystemReasons.h"
#include "platform/detail/TextReading.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/TextFiles.h"
#include "platform/TextStream.h"

namespace platform {

namespace detail {

namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the sequence a byte leads (1 for ASCII), 0 for a byte that leads none.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// How far bytes are whole, well-formed sequences: `whole` bytes are; what
// follows is either the start of a sequence the end cut (cut) or ill-formed.
struct Utf8Scan {
    std::size_t whole = 0;
    bool cut = false;
};

Utf8Scan scanUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    while (i < n) {
        const unsigned char c = at(i);
        if (c < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = sequenceLength(c);
        if (length == 0) return {i, false};
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k >= n) return {i, true};
            const unsigned char next = at(i + k);
            if (k == 1 ? next < low || next > high : !isContinuation(next)) return {i, false};
        }
        i += length;
    }
    return {n, false};
}

// Windows-1252 from 80 to 9F; the rest of the upper half is Latin-1. The five
// bytes the code page leaves undefined keep their own number, as Windows does.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void fromWindows1252(std::string_view bytes, std::string& out) {
    for (char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        appendUtf8(out, c >= 0x80 && c < 0xA0 ? kHighControls[c - 0x80] : c);
    }
}

// UTF-16 into out; gives how many bytes it took. Unless `last`, a high
// surrogate at the end (its low half may come next) and an odd byte are left.
std::size_t fromUtf16(std::string_view bytes, bool bigEndian, std::string& out, bool last) {
    const auto unit = [&](std::size_t at) {
        const auto a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t code = unit(i);
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (i + 3 < bytes.size()) {
                const char32_t low = unit(i + 2);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    i += 2;
                }
            } else if (!last) {
                return i;
            }
        }
        if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
        appendUtf8(out, code);
    }
    return last ? bytes.size() : i;
}

}  // namespace

ByteOrderMark byteOrderMarkOf(std::string_view start) {
    if (start.substr(0, 2) == "\xFF\xFE") return {Encoding::Utf16Little, 2};
    if (start.substr(0, 2) == "\xFE\xFF") return {Encoding::Utf16Big, 2};
    if (start.substr(0, 3) == "\xEF\xBB\xBF") return {Encoding::Utf8, 3};
    return {};
}

bool Utf8Check::add(std::string_view bytes) {
    if (!valid_) return false;
    if (!pending_.empty()) {
        // The rest of the sequence the piece before cut.
        const std::size_t need = sequenceLength(static_cast<unsigned char>(pending_[0])) - pending_.size();
        const std::size_t take = std::min(need, bytes.size());
        pending_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        const Utf8Scan scan = scanUtf8(pending_);
        if (scan.whole == pending_.size())
            pending_.clear();
        else if (!scan.cut)
            valid_ = false;
        if (!valid_ || !pending_.empty()) return valid_;
    }
    const Utf8Scan scan = scanUtf8(bytes);
    if (scan.whole == bytes.size()) return true;
    if (!scan.cut) {
        valid_ = false;
        return false;
    }
    pending_.assign(bytes.substr(scan.whole));
    return true;
}

void Decoder::add(std::string_view bytes, std::string& out, bool last) {
    std::string joined;
    if (!kept_.empty()) {
        joined = std::move(kept_);
        kept_.clear();
        joined.append(bytes);
        bytes = joined;
    }
    std::size_t used = bytes.size();
    switch (encoding_) {
        case Encoding::Utf8:
            out.append(bytes);
            break;
        case Encoding::Windows1252:
            fromWindows1252(bytes, out);
            break;
        case Encoding::Utf16Little:
        case Encoding::Utf16Big:
            used = fromUtf16(bytes, encoding_ == Encoding::Utf16Big, out, last);
            break;
    }
    kept_.assign(bytes.substr(used));
}

}  // namespace detail

namespace {

bool isValidUtf8(std::string_view bytes) {
    detail::Utf8Check check;
    return check.add(bytes) && check.valid();
}

}  // namespace

std::string decodeText(std::string&& bytes) {
    const detail::ByteOrderMark mark = detail::byteOrderMarkOf(bytes);
    if (mark.encoding != detail::Encoding::Utf8 || !isValidUtf8(std::string_view(bytes).substr(mark.length)))
        return decodeText(std::string_view(bytes));
    bytes.erase(0, mark.length);
    return std::move(bytes);
}

std::string decodeText(std::string_view bytes) {
    const detail::ByteOrderMark mark = detail::byteOrderMarkOf(bytes);
    bytes.remove_prefix(mark.length);
    std::string out;
    if (mark.encoding == detail::Encoding::Utf8) {
        if (isValidUtf8(bytes)) return std::string(bytes);
        out.reserve(bytes.size() * 2);
        detail::Decoder(detail::Encoding::Windows1252).add(bytes, out, true);
        return out;
    }
    out.reserve(bytes.size() / 2 + bytes.size() / 8);
    detail::Decoder(mark.encoding).add(bytes, out, true);
    return out;
}

}  // namespace platform

// ---------------------------------------------------------------- a file read piece by piece

namespace platform {

struct TextFileStream::State {
    std::size_t pieceBytes = kPieceBytes;
    int fd = -1;
    long long maxBytes = 0;
    detail::Encoding encoding = detail::Encoding::Utf8;
    std::size_t start = 0;  // the length of the byte-order mark
    std::optional<detail::Decoder> decoder;
    std::string piece;
    long long bytesRead = 0;  // in this pass, the mark included
    bool ended = false;
    std::string failure;

    ~State() {
        if (fd >= 0) ::close(fd);
    }

    // The next bytes of the file into piece (empty at its end); false with the reason on failure.
    bool readPiece() {
        piece.resize(pieceBytes);
        for (;;) {
            const ssize_t n = ::read(fd, piece.data(), piece.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                failure = systemReason(errno);
                piece.clear();
                return false;
            }
            piece.resize(static_cast<std::size_t>(n));
            bytesRead += n;
            // A file that grew past the limit since it was opened is read no further.
            if (bytesRead > maxBytes) {
                failure = detail::tooLargeReason(bytesRead, maxBytes);
                piece.clear();
                return false;
            }
            return true;
        }
    }

    bool seek(off_t at) {
        bytesRead = at;
        if (::lseek(fd, at, SEEK_SET) == at) return true;
        failure = systemReason(errno);
        return false;
    }
};

TextFileStream::TextFileStream(std::size_t pieceBytes) : pieceBytes_(pieceBytes), state_(std::make_unique<State>()) {}

TextFileStream::~TextFileStream() = default;

TextFileRead TextFileStream::open(const std::string& path, long long maxBytes) {
    state_ = std::make_unique<State>();
    State& s = *state_;
    s.pieceBytes = pieceBytes_;
    TextFileRead result;
    // On failure nothing is read.
    const auto failed = [&] {
        result.reason = s.failure;
        result.tooLarge = s.bytesRead > maxBytes;
        state_ = std::make_unique<State>();
        state_->ended = true;
        return result;
    };
    long long size = 0;
    s.fd = detail::openTextFile(path, maxBytes, result, size);
    if (s.fd < 0) {
        s.ended = true;
        return result;
    }
    s.maxBytes = maxBytes;
    // The first bytes, as many as a byte-order mark may have.
    std::string first;
    do {
        if (!s.readPiece()) return failed();
        first += s.piece;
    } while (first.size() < 3 && !s.piece.empty());
    const detail::ByteOrderMark mark = detail::byteOrderMarkOf(first);
    s.encoding = mark.encoding;
    s.start = mark.length;
    if (mark.encoding == detail::Encoding::Utf8) {
        // Only the whole text tells UTF-8 from Windows-1252.
        detail::Utf8Check check;
        bool valid = check.add(std::string_view(first).substr(mark.length));
        while (valid && !s.piece.empty()) {
            if (!s.readPiece()) return failed();
            valid = check.add(s.piece);
        }
        if (!valid || !check.valid()) s.encoding = detail::Encoding::Windows1252;
    }
    rewind();
    if (!s.failure.empty()) return failed();
    result.ok = true;
    return result;
}

void TextFileStream::rewind() {
    State& s = *state_;
    s.decoder.emplace(s.encoding);
    s.ended = s.fd < 0 || !s.seek(static_cast<off_t>(s.start));
}

bool TextFileStream::read(std::string& out) {
    State& s = *state_;
    const std::size_t before = out.size();
    // Until a piece gives whole characters, or the text ends.
    while (!s.ended && out.size() == before) {
        if (!s.readPiece()) {
            s.ended = true;
            break;
        }
        s.ended = s.piece.empty();
        s.decoder->add(s.piece, out, s.ended);
    }
    return out.size() > before;
}

const std::string& TextFileStream::failure() const {
    return state_->failure;
}

}  // namespace platform
