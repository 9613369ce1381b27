#include "platform/TextFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/SystemReasons.h"
#include "platform/detail/TextReading.h"

namespace platform {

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

namespace detail {

std::string tooLargeReason(long long size, long long limit) {
    return "File too large: " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
           " bytes it may have";
}

int openTextFile(const std::string& path, long long maxBytes, TextFileRead& result, long long& size) {
    // Only a regular file of a sensible size is read: a named pipe would wait
    // for a writer for good, a device such as /dev/zero never ends, and a huge
    // file would take the memory. Links are followed to what they name.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        result.reason = systemReason(errno);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        result.reason = notARegularFile(info.st_mode);
        return -1;
    }
    if (info.st_size > maxBytes) {
        result.reason = tooLargeReason(info.st_size, maxBytes);
        result.tooLarge = true;
        return -1;
    }
    // Without waiting, in case the name was given to a named pipe meanwhile;
    // the open file is checked once more.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        result.reason = systemReason(errno);
        return -1;
    }
    if (::fstat(file.fd, &info) != 0) {
        result.reason = systemReason(errno);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        result.reason = notARegularFile(info.st_mode);
        return -1;
    }
    size = info.st_size;
    const int fd = file.fd;
    file.fd = -1;
    return fd;
}

}  // namespace detail

TextFileRead readFileBytes(const std::string& path, long long maxBytes) {
    TextFileRead result;
    long long size = 0;
    Descriptor file{detail::openTextFile(path, maxBytes, result, size)};
    if (file.fd < 0) return result;
    // Read up to one byte past the limit, which tells a file that grew past
    // it while it was read.
    const std::size_t most = static_cast<std::size_t>(maxBytes) + 1;
    std::string bytes(std::min(most, static_cast<std::size_t>(size) + 1), '\0');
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
        result.reason = detail::tooLargeReason(static_cast<long long>(got), maxBytes);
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
