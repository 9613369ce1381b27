#include "platform/StateFiles.h"

#include "platform/SystemReasons.h"
#include "platform/detail/FileWrites.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

using detail::syncFolderOf;
using detail::writeAll;

FileResult failedWith(int error) {
    return {false, systemReason(error)};
}

}  // namespace

FileClaim::~FileClaim() {
    ::close(descriptor_);
}

void FileClaim::removeFile() {
    ::unlink(path_.c_str());
}

std::unique_ptr<FileClaim> claimFile(const std::string& path, std::string* reason) {
    if (reason) reason->clear();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (reason) *reason = systemReason(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (reason && error != EWOULDBLOCK) *reason = systemReason(error);
        return nullptr;
    }
    return std::unique_ptr<FileClaim>(new FileClaim(path, fd));
}

FileResult writePrivateFile(const std::string& path, std::string_view bytes) {
    // Only this process writes the file, so one temporary name beside it does.
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return failedWith(errno);
    bool written = writeAll(fd, bytes);
    int error = errno;
    if (written && ::fsync(fd) != 0 && errno != EINVAL) {
        written = false;
        error = errno;
    }
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return failedWith(error);
    }
    syncFolderOf(path);
    return {true, {}};
}

FileResult renameToFreeName(const std::string& from, const std::string& to) {
    // Never over a file that stands there: a plain rename would replace it.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) return failedWith(errno);
        // A file system that cannot rename so: a hard link is made only where no name stands.
        if (::link(from.c_str(), to.c_str()) != 0) return failedWith(errno);
        ::unlink(from.c_str());
    }
    syncFolderOf(to);
    return {true, {}};
}

}  // namespace platform
