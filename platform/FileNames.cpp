/*
 * Turns a path as Qt shows it back into the bytes the disk uses, for names that decoding and
 * encoding again would not reproduce. An offered path that shows the same is returned as it is;
 * otherwise the longest offered folder that leads to it gives the start. The rest is resolved name
 * by name, each looked up in the folder built so far.
 */
#include "platform/detail/FileNames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <QStringList>

namespace platform::detail {

namespace {

// The entry of the folder whose name shows as `name`: the name's own UTF-8
// when it is there or no entry shows so.
std::string entryShownAs(const std::string& folder, const QString& name) {
    const QByteArray encoded = QFile::encodeName(name);
    const std::string own(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    if (existsAt(folder + "/" + own)) return own;
    std::string found = own;
    if (DIR* entries = ::opendir(folder.empty() ? "/" : folder.c_str())) {
        while (const dirent* entry = ::readdir(entries)) {
            if (QFile::decodeName(entry->d_name) == name) {
                found = entry->d_name;
                break;
            }
        }
        ::closedir(entries);
    }
    return found;
}

}  // namespace

QString shownPath(const std::string& bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// lstat does not follow links, so a link whose target is gone still counts as there.
bool existsAt(const std::string& bytes) {
    struct stat info {};
    return ::lstat(bytes.c_str(), &info) == 0;
}

std::string pathBytes(const QString& shown, const std::vector<std::string>& offered) {
    std::string start;
    QString rest = shown;
    qsizetype longest = 0;
    for (const std::string& path : offered) {
        if (path.empty()) continue;
        const QString as = shownPath(path);
        if (as == shown) return path;
        // The closing slash keeps "/data" from matching "/database/x". With "/data" and
        // "/data/old" offered, "/data/old/x" starts from "/data/old" and leaves "x".
        const QString folder = as.endsWith(u'/') ? as : as + u'/';
        if (shown.startsWith(folder) && folder.size() > longest) {
            longest = folder.size();
            start = path;
            while (start.size() > 1 && start.back() == '/') start.pop_back();
            rest = shown.mid(folder.size());
        }
    }
    // A relative path under no offered folder is only encoded, with no look at the disk.
    if (start.empty() && !shown.startsWith(u'/')) {
        const QByteArray encoded = QFile::encodeName(shown);
        return std::string(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    }
    std::string path = start;
    for (const QString& name : rest.split(u'/', Qt::SkipEmptyParts)) {
        path += (path == "/" ? "" : "/") + entryShownAs(path, name);
    }
    if (path.empty()) path = "/";
    return path;
}

}  // namespace platform::detail
