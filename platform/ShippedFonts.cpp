#include "platform/ShippedFonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QString>

namespace platform {

std::vector<std::string> useShippedFonts(const std::string& folder) {
    // The files of a family are named after it without its blank
    // ("LiberationSans-Bold.ttf"); the narrow faces are not used.
    static const char* const kFamilies[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};
    static const char* const kFaces[] = {"Regular", "Bold", "Italic", "BoldItalic"};
    const QDir dir(QString::fromStdString(folder));
    // Qt keeps one file for each family, foundry and style: the one registered last. The system's faces are
    // registered when Qt first reads fontconfig's list, in an order of fontconfig's choosing (with two versions
    // installed, Liberation 2 for some faces and 1.07 for others); so that list is read first, and the shipped
    // files come after it.
    QFontDatabase::families();
    std::vector<std::string> taken;
    for (const char* family : kFamilies) {
        const QString stem = QString::fromLatin1(family).remove(QLatin1Char(' ')) + QLatin1Char('-');
        // Given by its path, a font is read from the disk when it is drawn, not copied into memory now. The files are
        // registered even when the system has the same version: telling that would take longer than this.
        bool whole = true;
        for (const char* face : kFaces)
            whole = QFontDatabase::addApplicationFont(dir.filePath(stem + QLatin1String(face) + ".ttf")) >= 0 && whole;
        if (whole) taken.push_back(family);
    }
    return taken;
}

}  // namespace platform
