// A file written safely: through a temporary file beside it that takes its
// place once it is whole and has the old file's owner, group and mode, or,
// where a new file in its place would not keep the file what it was, in place
// once a whole copy of it is kept. No Qt type is needed here.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "platform/TextFiles.h"
#include "platform/detail/FileWrites.h"

namespace platform {

namespace {

namespace fs = std::filesystem;
using detail::syncFolderOf;
using detail::writeAll;

// The largest file written in place: a copy of it is held in memory meanwhile.
constexpr long long kLargestCopied = 1LL << 30;

WriteResult failure(std::string reason) {
    WriteResult result;
    result.reason = std::move(reason);
    return result;
}

WriteResult failure(int error) {
    return failure(systemReason(error));
}

WriteResult written() {
    WriteResult result;
    result.ok = true;
    return result;
}

// Closes the descriptor on every path out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    // Closes it now; false (errno set) when the close reports an error.
    bool close() {
        const int was = fd;
        fd = -1;
        return ::close(was) == 0;
    }
};

// Whether the bytes reached the disk: a file system that cannot sync a file
// (EINVAL) has nothing more to do.
bool synced(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// A new file beside the target, under a name no file had: hidden, and short
// enough for the file system however long the target's name is.
bool makeTemporary(const std::string& target, mode_t mode, std::string& path, Descriptor& file) {
    const fs::path place(target);
    const std::string folder = place.parent_path().string();
    std::random_device random;
    for (int tries = 0; tries < 100; ++tries) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%06x", static_cast<unsigned>(random()) & 0xFFFFFFu);
        path = (place.parent_path() / fittingName(folder, ".", place.filename().string(), suffix)).string();
        file.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (file.fd >= 0) return true;
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

// Gives the new file the owner, group and mode bits of the one it replaces;
// false when they could not all be given (an owner the process may not give
// away, a group it is no member of). Set once the bytes are written: a write
// by an ordinary process clears the set-user and set-group bits.
bool keepOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    if (::fchmod(fd, old.st_mode & 07777) != 0) return false;
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777);
}

// A whole copy of the bytes in the folder, under the file's name and ".kept"
// (".kept-2" and on where one is kept already); its path, or "" with the
// reason.
std::string keepCopy(const std::string& folder, const std::string& name, std::string_view bytes, std::string& reason) {
    std::error_code error;
    fs::create_directories(folder, error);
    for (int n = 1; n <= 100; ++n) {
        const std::string suffix = n == 1 ? ".kept" : ".kept-" + std::to_string(n);
        const std::string path = (fs::path(folder) / fittingName(folder, "", name, suffix)).string();
        Descriptor copy{::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)};
        if (copy.fd < 0 && errno == EEXIST) continue;
        if (copy.fd < 0 || !writeAll(copy.fd, bytes) || !synced(copy.fd) || !copy.close()) {
            reason = systemReason(errno);
            ::unlink(path.c_str());
            return {};
        }
        return path;
    }
    reason = systemReason(EEXIST);
    return {};
}

// Writes the file where it is, so that it keeps its inode (and with it every
// name, its owner, group and mode), once a whole copy of it is kept in the
// folder. On failure it is put back as the copy holds it, as far as the disk
// lets, and the copy stays.
WriteResult writeInPlace(const std::string& target, std::string_view bytes, const std::string& copyFolder) {
    const TextFileRead before = readFileBytes(target, kLargestCopied);
    if (!before) return failure(before.reason);
    std::string reason;
    const std::string copy = keepCopy(copyFolder, fs::path(target).filename().string(), before.text, reason);
    if (copy.empty()) return failure("no copy of it could be kept in " + copyFolder + " (" + reason + ")");
    Descriptor file{::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat old {};
    if (file.fd < 0 || ::fstat(file.fd, &old) != 0 || !S_ISREG(old.st_mode)) {
        const int error = file.fd < 0 ? errno : EINVAL;
        ::unlink(copy.c_str());
        return failure(error);
    }
    const auto put = [&](std::string_view content) {
        return ::lseek(file.fd, 0, SEEK_SET) == 0 && writeAll(file.fd, content) &&
               ::ftruncate(file.fd, static_cast<off_t>(content.size())) == 0 && synced(file.fd);
    };
    if (put(bytes)) {
        // A write by an ordinary process clears the set-user and set-group bits.
        (void)::fchmod(file.fd, old.st_mode & 07777);
        if (!file.close()) {
            WriteResult result = failure(errno);
            result.keptCopy = copy;
            return result;
        }
        ::unlink(copy.c_str());
        return written();
    }
    WriteResult result = failure(errno);
    (void)put(before.text);
    (void)::fchmod(file.fd, old.st_mode & 07777);
    result.keptCopy = copy;
    return result;
}

// The reasons a folder gives for taking no new file while its files may still be written.
bool takesNoNewFile(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

}  // namespace

WriteResult writeFileSafely(const std::string& path, std::string_view bytes, const std::string& copyFolder) {
    // Only a regular file or a new name is written; given the file a link
    // leads to, the temporary goes beside that file and the link stays.
    const WriteTarget target = writeTarget(path);
    if (!target) return failure(target.reason);
    struct stat old {};
    const bool exists = ::stat(target.path.c_str(), &old) == 0;
    const bool inPlaceAllowed = exists && !copyFolder.empty();
    // A new file would take this name away from the file's other names.
    if (inPlaceAllowed && old.st_nlink > 1) return writeInPlace(target.path, bytes, copyFolder);

    std::string temporary;
    Descriptor file;
    if (!makeTemporary(target.path, exists ? 0600 : 0666, temporary, file)) {
        const int error = errno;
        if (inPlaceAllowed && takesNoNewFile(error)) return writeInPlace(target.path, bytes, copyFolder);
        return failure(error);
    }
    const auto discard = [&](int error) {
        ::unlink(temporary.c_str());
        return failure(error);
    };
    if (!writeAll(file.fd, bytes)) return discard(errno);
    // Without a copy folder the file is replaced all the same, with what of it could be kept.
    if (exists && !keepOwnerAndMode(file.fd, old) && inPlaceAllowed) {
        ::unlink(temporary.c_str());
        return writeInPlace(target.path, bytes, copyFolder);
    }
    if (!synced(file.fd)) return discard(errno);
    if (!file.close()) return discard(errno);
    if (::rename(temporary.c_str(), target.path.c_str()) != 0) return discard(errno);
    syncFolderOf(target.path);
    return written();
}

}  // namespace platform
