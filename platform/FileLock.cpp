#include "platform/FileLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include "platform/TextFiles.h"

namespace platform {

namespace fs = std::filesystem;

FileStamp fileStamp(const std::string& path) {
    FileStamp stamp;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return stamp;
    stamp.exists = true;
    stamp.size = static_cast<long long>(info.st_size);
    stamp.modifiedNanoseconds =
        static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + static_cast<long long>(info.st_mtim.tv_nsec);
    stamp.device = static_cast<unsigned long long>(info.st_dev);
    stamp.inode = static_cast<unsigned long long>(info.st_ino);
    if (!S_ISREG(info.st_mode) || info.st_size > kMostHashedBytes) return stamp;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return stamp;
    unsigned long long hash = kByteHashStart;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        hash = byteHash(std::string_view(buffer, static_cast<std::size_t>(n)), hash);
    ::close(fd);
    stamp.contentHash = hash;
    return stamp;
}

FileIdentity fileIdentity(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

namespace {

// The longest user name, login or computer name a lock line keeps, so that
// a lock file stays small and is always read whole.
constexpr std::size_t kLongestLockField = 255;
// The largest lock file read: far above the longest line this program writes.
constexpr std::size_t kLargestLockFile = 64 * 1024;
constexpr const char* kLockPrefix = ".~lock.";

// The file a path leads to, so that two names of one file (a link, a folder
// written two ways) share one lock.
fs::path resolved(const std::string& path) {
    std::error_code error;
    fs::path full = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? fs::path(path) : full;
}

std::string thisHost() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
    return name;
}

std::string thisLogin() {
    if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_name) return user->pw_name;
    if (const char* user = std::getenv("USER")) return user;
    return std::to_string(::geteuid());
}

std::string now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&seconds, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// A field of the lock line: its separators would end the field early, and a
// long one is cut (between the characters of UTF-8).
std::string field(std::string text) {
    for (char& c : text)
        if (c == ',' || c == ';' || c == '\n' || c == '\r') c = ' ';
    if (text.size() > kLongestLockField) {
        std::size_t cut = kLongestLockField;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
    }
    return text;
}

std::string identityField(const FileIdentity& file) {
    return std::to_string(file.device) + ":" + std::to_string(file.inode);
}

// The lock line: the user's name, login, computer, time and process,
// separated by commas, as office programs write theirs (the process where
// they keep a folder of their own), then the file's device and inode; ended
// by a semicolon.
std::string lockLine(const std::string& userName, const FileIdentity& file) {
    return field(userName) + "," + field(thisLogin()) + "," + field(thisHost()) + "," + now() + "," +
           std::to_string(::getpid()) + "," + identityField(file) + ";";
}

// The whole lock file; nothing (errno telling why) when it cannot be read or
// is larger than any lock file.
std::optional<std::string> readLockFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        text.resize(kLargestLockFile + 1);
        std::size_t got = 0;
        for (ssize_t n; got < text.size() && (n = ::read(fd, text.data() + got, text.size() - got)) > 0;)
            got += static_cast<std::size_t>(n);
        text.resize(got);
    }
    ::close(fd);
    if (text.size() > kLargestLockFile) {
        errno = EFBIG;
        return std::nullopt;
    }
    return text;
}

struct LockLine {
    LockHolder holder;
    std::string file;  // the identity field, "" in a lock of another program
};

std::optional<LockLine> parseLock(const std::string& text) {
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == ';') break;
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    if (fields.size() < 5) return std::nullopt;
    LockLine line{{fields[0], fields[1], fields[2], fields[3], 0}, fields.size() > 5 ? fields[5] : std::string()};
    char* end = nullptr;
    line.holder.process = std::strtoll(fields[4].c_str(), &end, 10);
    if (end == fields[4].c_str() || line.holder.process <= 0) return std::nullopt;
    return line;
}

// Whether the process still runs: one that ended and waits to be reaped by
// its parent (a copy killed while its launcher has not yet looked) has ended.
bool runs(long long process) {
    if (::kill(static_cast<pid_t>(process), 0) != 0 && errno != EPERM) return false;
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    // "pid (name) state ...": the name may hold blanks and parentheses, the state follows the last ")".
    const std::size_t end = line.rfind(')');
    const char state = end != std::string::npos && end + 2 < line.size() ? line[end + 2] : 'R';
    return state != 'Z' && state != 'X';
}

enum class LockState { Ours, Stale, Other };

// Whose a lock file is, from its text (nothing: it could not be read).
LockState stateOf(const std::optional<std::string>& text) {
    const std::optional<LockLine> line = text ? parseLock(*text) : std::nullopt;
    if (!line || line->holder.host != thisHost()) return LockState::Other;
    if (line->holder.process == ::getpid()) return LockState::Ours;
    return runs(line->holder.process) ? LockState::Other : LockState::Stale;
}

LockHolder holderOf(const std::optional<std::string>& text) {
    const std::optional<LockLine> line = text ? parseLock(*text) : std::nullopt;
    return line ? line->holder : LockHolder{};
}

// Another copy that holds the file through another of its names in the same
// folder: a lock file there that names the file's device and inode.
std::optional<LockHolder> holderThroughAnotherName(const fs::path& file, const std::string& ownLock) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || info.st_nlink < 2) return std::nullopt;
    const std::string wanted = identityField(
        {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)});
    std::error_code error;
    for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kLockPrefix, 0) != 0 || name.back() != '#' || it->path().string() == ownLock) continue;
        const std::optional<std::string> text = readLockFile(it->path().string());
        const std::optional<LockLine> line = text ? parseLock(*text) : std::nullopt;
        if (line && line->file == wanted && stateOf(text) == LockState::Other) return line->holder;
    }
    return std::nullopt;
}

// The locks this process holds, by lock file, so that two holders of one file
// in this process share one lock.
std::map<std::string, std::weak_ptr<FileLock>>& locksHeld() {
    static std::map<std::string, std::weak_ptr<FileLock>> held;
    return held;
}

}  // namespace

std::string lockFilePath(const std::string& path) {
    const fs::path file = resolved(path);
    const std::string folder = file.parent_path().string();
    return (file.parent_path() / fittingName(folder, kLockPrefix, file.filename().string(), "#")).string();
}

std::optional<LockHolder> otherHolder(const std::string& path) {
    const std::string lock = lockFilePath(path);
    const std::optional<std::string> text = readLockFile(lock);
    if (text || errno != ENOENT) {
        if (stateOf(text) == LockState::Other) return holderOf(text);
    }
    return holderThroughAnotherName(resolved(path), lock);
}

FileLock::FileLock(std::string lockPath, std::string content)
    : lockPath_(std::move(lockPath)), content_(std::move(content)) {}

FileLock::~FileLock() {
    locksHeld().erase(lockPath_);
    // Only the lock this process wrote goes; one another copy took over stays.
    if (readLockFile(lockPath_) == content_) ::unlink(lockPath_.c_str());
}

// Makes the lock file, or finds who has it.
class LockMaker {
public:
    static LockTaken take(const std::string& path, const std::string& userName);

private:
    static bool dropStale(const std::string& lock, const std::string& judged);
};

// A stale lock is moved aside before it goes, and goes only when what was
// moved is what was judged stale: a copy that took it over meanwhile keeps
// its own. What was moved in error is put back.
bool LockMaker::dropStale(const std::string& lock, const std::string& judged) {
    const std::string aside = (fs::path(lock).parent_path() / (".~lock-stale." + std::to_string(::getpid()))).string();
    if (::rename(lock.c_str(), aside.c_str()) != 0) return errno == ENOENT;
    const bool same = readLockFile(aside) == judged;
    if (!same) (void)::link(aside.c_str(), lock.c_str());
    ::unlink(aside.c_str());
    return same;
}

LockTaken LockMaker::take(const std::string& path, const std::string& userName) {
    const std::string lock = lockFilePath(path);
    auto& held = locksHeld();
    if (auto it = held.find(lock); it != held.end())
        if (std::shared_ptr<FileLock> ours = it->second.lock()) return {ours, std::nullopt, {}};
    if (std::optional<LockHolder> holder = holderThroughAnotherName(resolved(path), lock))
        return {nullptr, std::move(holder), {}};
    const std::string content = lockLine(userName, fileIdentity(path));
    // A few rounds: a stale lock taken away, or one that went while it was read, gives another try.
    for (int round = 0; round < 4; ++round) {
        // Made only where no lock file is: of two copies taking it at once, one gets it.
        const int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) {
            const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
            const int error = written ? 0 : (errno ? errno : ENOSPC);
            ::close(fd);
            if (!written) {
                ::unlink(lock.c_str());
                return {nullptr, std::nullopt, systemReason(error)};
            }
            std::shared_ptr<FileLock> taken(new FileLock(lock, content));
            held[lock] = taken;
            return {taken, std::nullopt, {}};
        }
        if (errno != EEXIST) return {nullptr, std::nullopt, systemReason(errno)};
        const std::optional<std::string> text = readLockFile(lock);
        if (!text && errno == ENOENT) continue;  // gone meanwhile
        if (stateOf(text) == LockState::Other) return {nullptr, holderOf(text), {}};
        // A stale lock, or one this process left behind: taken over.
        dropStale(lock, *text);
    }
    return {nullptr, holderOf(readLockFile(lock)), {}};
}

LockTaken lockFile(const std::string& path, const std::string& userName) {
    return LockMaker::take(path, userName);
}

}  // namespace platform
