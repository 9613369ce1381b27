#include "platform/ShippedFonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace platform {

std::vector<std::string> useShippedFonts(const std::string& folder) {
    // The files of a family are named after it without its blank
    // ("LiberationSans-Bold.ttf"); the narrow faces are not used.
    static const char* const kFamilies[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};
    const QDir dir(QString::fromStdString(folder));
    // The families the system has (not what it would put in their place).
    const QStringList present = QFontDatabase::families();
    std::vector<std::string> taken;
    for (const char* family : kFamilies) {
        const QString name = QString::fromLatin1(family);
        if (present.contains(name, Qt::CaseInsensitive)) continue;
        const QString stem = QString(name).remove(QLatin1Char(' ')) + QLatin1Char('-');
        bool added = false;
        for (const QString& file : dir.entryList({stem + QStringLiteral("*.ttf")}, QDir::Files, QDir::Name))
            added = QFontDatabase::addApplicationFont(dir.filePath(file)) >= 0 || added;
        if (added) taken.push_back(family);
    }
    return taken;
}

}  // namespace platform
