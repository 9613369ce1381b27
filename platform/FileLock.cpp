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
#include <map>
#include <vector>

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
    // FNV-1a over the bytes.
    unsigned long long hash = 14695981039346656037ULL;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        for (ssize_t i = 0; i < n; ++i) hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ULL;
    ::close(fd);
    stamp.contentHash = hash;
    return stamp;
}

namespace {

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

// A field of the lock line: its separators would end the field early.
std::string field(std::string text) {
    for (char& c : text)
        if (c == ',' || c == ';' || c == '\n' || c == '\r') c = ' ';
    return text;
}

// The lock line: the user's name, login, computer, time and process,
// separated by commas and ended by a semicolon, as office programs write
// theirs (the process where they keep a folder of their own).
std::string lockLine(const std::string& userName) {
    return field(userName) + "," + field(thisLogin()) + "," + field(thisHost()) + "," + now() + "," +
           std::to_string(::getpid()) + ";";
}

std::optional<std::string> readSmallFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    std::string text(4096, '\0');
    std::size_t got = 0;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        for (ssize_t n; got < text.size() && (n = ::read(fd, text.data() + got, text.size() - got)) > 0;)
            got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    return text;
}

std::optional<LockHolder> parseLock(const std::string& text) {
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == ';') break;
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    if (fields.size() < 5) return std::nullopt;
    LockHolder holder{fields[0], fields[1], fields[2], fields[3], 0};
    char* end = nullptr;
    holder.process = std::strtoll(fields[4].c_str(), &end, 10);
    if (end == fields[4].c_str() || holder.process <= 0) return std::nullopt;
    return holder;
}

bool runs(long long process) {
    return ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

enum class LockState { None, Ours, Stale, Other };

LockState stateOf(const std::optional<std::string>& text, const std::optional<LockHolder>& holder) {
    if (!text) return LockState::None;
    if (!holder || holder->host != thisHost()) return LockState::Other;
    if (holder->process == ::getpid()) return LockState::Ours;
    return runs(holder->process) ? LockState::Other : LockState::Stale;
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
    return (file.parent_path() / (".~lock." + file.filename().string() + "#")).string();
}

std::optional<LockHolder> otherHolder(const std::string& path) {
    const std::string lock = lockFilePath(path);
    const std::optional<std::string> text = readSmallFile(lock);
    if (!text && errno == ENOENT) return std::nullopt;
    std::optional<LockHolder> holder = text ? parseLock(*text) : std::nullopt;
    const LockState state = stateOf(text ? text : std::optional<std::string>(""), holder);
    if (state != LockState::Other) return std::nullopt;
    if (!holder) holder = LockHolder{};
    return holder;
}

FileLock::FileLock(std::string lockPath, std::string content)
    : lockPath_(std::move(lockPath)), content_(std::move(content)) {}

FileLock::~FileLock() {
    locksHeld().erase(lockPath_);
    // Only the lock this process wrote goes; one another copy took over stays.
    if (readSmallFile(lockPath_) == content_) ::unlink(lockPath_.c_str());
}

std::shared_ptr<FileLock> lockFile(const std::string& path, const std::string& userName) {
    const std::string lock = lockFilePath(path);
    auto& held = locksHeld();
    if (auto it = held.find(lock); it != held.end())
        if (std::shared_ptr<FileLock> ours = it->second.lock()) return ours;
    const std::optional<std::string> text = readSmallFile(lock);
    if (text || errno != ENOENT) {
        const LockState state = stateOf(text ? text : std::optional<std::string>(""), text ? parseLock(*text) : std::nullopt);
        if (state == LockState::Other) return nullptr;
        // A stale lock, or one this process left behind: taken over.
        ::unlink(lock.c_str());
    }
    const std::string content = lockLine(userName);
    // Made only where no lock file is: of two copies taking it at once, one gets it.
    const int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    ::close(fd);
    if (!written) {
        ::unlink(lock.c_str());
        return nullptr;
    }
    std::shared_ptr<FileLock> taken(new FileLock(lock, content));
    held[lock] = taken;
    return taken;
}

}  // namespace platform
