// A data file held open: how the disk held it when it was read or written,
// so that a change made since by someone else is seen before it is written
// over, and a lock file beside it that tells other copies of the program who
// has it open, as office programs do (".~lock.Fund.zlv#" beside "Fund.zlv").
// No Qt type shows here.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

// The largest file whose content a stamp hashes.
inline constexpr long long kMostHashedBytes = 64LL << 20;

// A file as the disk holds it: any write to it, or a new file put in its
// place, changes one of these. The time of change alone may miss a write
// made within the same tick of the file system's clock; the hash of the
// content does not.
struct FileStamp {
    bool exists = false;
    long long size = 0;
    long long modifiedNanoseconds = 0;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    unsigned long long contentHash = 0;  // of a regular file of at most kMostHashedBytes; else 0
    bool operator==(const FileStamp&) const = default;
};

// Whether the file may hold something else now than it held then: a file of
// the same bytes, touched or copied back, has not changed; one too large to
// be hashed has changed when anything of its stamp has.
inline bool changedSince(const FileStamp& then, const FileStamp& now) {
    if (then.exists != now.exists || then.size != now.size) return true;
    if (then.size <= kMostHashedBytes) return then.contentHash != now.contentHash;
    return !(then == now);
}

// The stamp of the file a path names (a link is followed); exists is false
// when there is none.
FileStamp fileStamp(const std::string& path);

// One file on the disk, whatever name leads to it: two hard links, or a name
// and a link to it, are one file. Empty (not exists) for a name that leads to
// no file.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool exists() const { return inode != 0 || device != 0; }
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity fileIdentity(const std::string& path);
inline FileIdentity identityOf(const FileStamp& stamp) {
    return stamp.exists ? FileIdentity{stamp.device, stamp.inode} : FileIdentity{};
}

// Who holds a file, as its lock file says: the user's own name (the one the
// settings keep, may be empty), the login, the computer, since when
// ("2026-12-20 18:21") and the process.
struct LockHolder {
    std::string name;
    std::string login;
    std::string host;
    std::string since;
    long long process = 0;
};

// The lock file of a file: ".~lock." + its name + "#", in its folder. A name
// too long for the file system with these marks keeps as much of its start as
// fits and a hash of the whole name, so the lock file can always be made.
std::string lockFilePath(const std::string& path);

// Who else holds the file open: nothing when no lock file is there, when the
// lock is this process's own, or when it is stale (a process of this
// computer that no longer runs). A lock file that cannot be read counts as
// held, by someone unknown. A file of several names (hard links) is held
// through any of them whose lock file stands in its folder.
std::optional<LockHolder> otherHolder(const std::string& path);

// The lock this process holds on a file; dropping the last handle of it
// removes the lock file, as long as it is still the one this process wrote.
class FileLock {
public:
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    const std::string& lockPath() const { return lockPath_; }

private:
    friend class LockMaker;
    FileLock(std::string lockPath, std::string content);
    std::string lockPath_;
    std::string content_;
};

// What came of taking a lock: the lock, or the other copy that holds the
// file, or neither, with the reason no lock file could be written (a folder
// that takes no new file, a full disk).
struct LockTaken {
    std::shared_ptr<FileLock> lock;
    std::optional<LockHolder> holder;
    std::string reason;
};

// Takes the lock of the file for this process, under the user's own name:
// the lock file is made only where none is (so of two copies taking it at
// once, one gets it and the other learns who has it), and a stale one is
// taken over. Gives the lock this process already holds on the file when it
// holds one. The lock line names the file's device and inode too, so another
// name of the same file finds it.
LockTaken lockFile(const std::string& path, const std::string& userName);

// The data file that the database in memory was read from or last written
// to: its path (links followed), its stamp then, and the lock held on it
// while the database is in memory (none when another copy held it and the
// file was opened all the same). Empty when the database is no file's.
struct HeldFile {
    std::string path;
    FileStamp stamp;
    std::shared_ptr<FileLock> lock;
};

}  // namespace platform
