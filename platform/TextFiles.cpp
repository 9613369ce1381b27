#include "platform/TextFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/SystemReasons.h"

namespace platform {

namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    while (i < n) {
        const unsigned char c = at(i);
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (i + length > n) return false;
        if (at(i + 1) < low || at(i + 1) > high) return false;
        for (std::size_t k = 2; k < length; ++k)
            if (!isContinuation(at(i + k))) return false;
        i += length;
    }
    return true;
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
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

// UTF-16 after its byte-order mark; an odd last byte is dropped.
std::string fromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2 + bytes.size() / 8);
    const auto unit = [&](std::size_t at) {
        const auto a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t code = unit(i);
        if (code >= 0xD800 && code <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
        if (code >= 0x10000) {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            appendUtf8(out, code);
        }
    }
    return out;
}

bool startsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

}  // namespace

std::string decodeText(std::string&& bytes) {
    if (startsWith(bytes, kUtf16LittleMark) || startsWith(bytes, kUtf16BigMark) || !isValidUtf8(bytes))
        return decodeText(std::string_view(bytes));
    if (startsWith(bytes, kUtf8Mark)) bytes.erase(0, kUtf8Mark.size());
    return std::move(bytes);
}

std::string decodeText(std::string_view bytes) {
    if (startsWith(bytes, kUtf16LittleMark)) return fromUtf16(bytes.substr(2), false);
    if (startsWith(bytes, kUtf16BigMark)) return fromUtf16(bytes.substr(2), true);
    if (startsWith(bytes, kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
    if (isValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char byte : bytes) {
        const unsigned char c = static_cast<unsigned char>(byte);
        appendUtf8(out, c >= 0x80 && c < 0xA0 ? kHighControls[c - 0x80] : c);
    }
    return out;
}

namespace {

// What a path that is not a regular file names instead.
std::string notARegularFile(mode_t mode) {
    if (S_ISDIR(mode)) return "Is a directory";
    if (S_ISFIFO(mode)) return "Not a regular file: a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "Not a regular file: a device";
    if (S_ISSOCK(mode)) return "Not a regular file: a socket";
    return "Not a regular file";
}

// The same for the node a link leads to, with the place it leads to.
std::string linkTo(mode_t mode, const std::string& node) {
    std::string kind = S_ISDIR(mode)                      ? "a folder"
                       : S_ISFIFO(mode)                   ? "a named pipe"
                       : S_ISCHR(mode) || S_ISBLK(mode)   ? "a device"
                       : S_ISSOCK(mode)                   ? "a socket"
                                                          : "something that is no file";
    return "Not a regular file: a link to " + kind + " (" + node + ")";
}

std::string tooLarge(long long size, long long limit) {
    return "File too large: " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
           " bytes it may have";
}

// Closes the descriptor on every path out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

TextFileRead readTextFile(const std::string& path, long long maxBytes) {
    TextFileRead result = readFileBytes(path, maxBytes);
    if (result) result.text = decodeText(std::move(result.text));
    return result;
}

TextFileRead readFileBytes(const std::string& path, long long maxBytes) {
    TextFileRead result;
    // Only a regular file of a sensible size is read: a named pipe would wait
    // for a writer for good, a device such as /dev/zero never ends, and a huge
    // file would take the memory. Links are followed to what they name.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        result.reason = systemReason(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.reason = notARegularFile(info.st_mode);
        return result;
    }
    if (info.st_size > maxBytes) {
        result.reason = tooLarge(info.st_size, maxBytes);
        result.tooLarge = true;
        return result;
    }
    // Without waiting, in case the name was given to a named pipe meanwhile;
    // the open file is checked once more.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        result.reason = systemReason(errno);
        return result;
    }
    if (::fstat(file.fd, &info) != 0) {
        result.reason = systemReason(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.reason = notARegularFile(info.st_mode);
        return result;
    }
    // Read up to one byte past the limit, which tells a file that grew past
    // it while it was read.
    const std::size_t most = static_cast<std::size_t>(maxBytes) + 1;
    std::string bytes(std::min(most, static_cast<std::size_t>(info.st_size) + 1), '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() == most) break;
            bytes.resize(std::min(most, bytes.size() * 2));
        }
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.reason = systemReason(errno);
            return result;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > static_cast<std::size_t>(maxBytes)) {
        result.reason = tooLarge(static_cast<long long>(got), maxBytes);
        result.tooLarge = true;
        return result;
    }
    bytes.resize(got);
    result.ok = true;
    result.text = std::move(bytes);
    return result;
}

WriteTarget writeTarget(const std::string& path) {
    WriteTarget target;
    // The longest chain of links the system itself follows.
    constexpr int kMostLinks = 40;
    std::filesystem::path current(path);
    bool throughLink = false;
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                target.reason = systemReason(errno);
                return target;
            }
            // A new name: the write makes the file (and says so when its folder is not there).
            break;
        }
        if (S_ISREG(info.st_mode)) break;
        if (!S_ISLNK(info.st_mode)) {
            target.reason = throughLink ? linkTo(info.st_mode, current.string()) : notARegularFile(info.st_mode);
            return target;
        }
        if (links == kMostLinks) {
            target.reason = systemReason(ELOOP);
            return target;
        }
        std::string pointsTo(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 256) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), pointsTo.data(), pointsTo.size());
        if (length < 0) {
            target.reason = systemReason(errno);
            return target;
        }
        pointsTo.resize(static_cast<std::size_t>(length));
        // A relative link is read from the folder that holds it.
        const std::filesystem::path next(pointsTo);
        current = next.is_absolute() ? next : current.parent_path() / next;
        throughLink = true;
    }
    target.ok = true;
    target.path = current.lexically_normal().string();
    return target;
}

std::string fittingName(const std::string& folder, std::string_view prefix, std::string_view name,
                        std::string_view suffix) {
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    const std::size_t longest = limit > 0 ? static_cast<std::size_t>(limit) : 255;
    std::string whole = std::string(prefix) + std::string(name) + std::string(suffix);
    if (whole.size() <= longest) return whole;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hash = "~";
    for (unsigned long long h = byteHash(name), i = 0; i < 16; ++i, h >>= 4) hash.insert(1, 1, kHex[h & 0xF]);
    const std::size_t room = longest > prefix.size() + suffix.size() + hash.size()
                                 ? longest - prefix.size() - suffix.size() - hash.size()
                                 : 0;
    std::size_t cut = std::min(room, name.size());
    // Not inside a character of several bytes.
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return std::string(prefix) + std::string(name.substr(0, cut)) + hash + std::string(suffix);
}

bool hasNoWriteBit(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0;
}

bool mayWriteInto(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

}  // namespace platform
