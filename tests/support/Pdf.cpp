/*
 * Runs the pdftotext, pdfinfo and pdftoppm command line tools as child processes and turns what
 * they print or draw into values a test can compare. Tool runs wait at most 60 seconds, and a
 * timeout, a failed start or a nonzero exit code gives the function's failure value instead of an
 * exception. Counting pages needs no tool, as it searches the raw bytes. The grey share builds on
 * the PNG that the page drawing leaves on disk.
 */
#include "support/Pdf.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <cstdlib>

namespace zeltest {

bool havePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

std::string pdfText(const std::string& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QString::fromStdString(path), QStringLiteral("-")});
    // An empty result can also come from a PDF that holds no text, so a caller cannot tell the two
    // apart.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput().toStdString();
}

std::optional<std::string> pdfInfo(const std::string& path, const std::string& field) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) return std::nullopt;
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QString::fromStdString(path)});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return std::nullopt;
    // The colon is part of the match, so asking for "Page" does not pick up a line that starts
    // with "Pages:".
    const QString prefix = QString::fromStdString(field) + QLatin1Char(':');
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().toStdString();
    // pdfinfo ran but printed no such field, which differs from nullopt.
    return std::string();
}

int pdfPageCount(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QString bytes = QString::fromLatin1(file.readAll());
    // Latin-1 turns each byte into one character, so binary streams do no harm, and the lookahead
    // keeps "/Type /Pages" nodes out of the count.
    return static_cast<int>(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
}

bool pdfPageToPng(const std::string& pdfPath, const std::string& pngPath, int dpi) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) return false;
    QString stem = QString::fromStdString(pngPath);
    // With -singlefile pdftoppm adds ".png" to the name it is given, so "a.png" is passed as "a".
    if (stem.endsWith(QStringLiteral(".png"))) stem.chop(4);
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"),
                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                   QString::fromStdString(pdfPath), stem});
    return process.waitForFinished(60000) && process.exitCode() == 0 && QFileInfo::exists(stem + ".png");
}

double pdfPageGreyShare(const std::string& pdfPath, const std::string& pngPath) {
    if (!pdfPageToPng(pdfPath, pngPath, 40)) return -1;
    const QImage picture(QString::fromStdString(pngPath));
    if (picture.isNull()) return -1;
    long grey = 0, inked = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Near-white counts as paper: all three channels must be above 250.
            if (c.red() > 250 && c.green() > 250 && c.blue() > 250) continue;
            ++inked;
            // Each channel may differ from 192 by 3 at most, so 189 to 195 counts as grey.
            if (std::abs(c.red() - 192) < 4 && std::abs(c.green() - 192) < 4 && std::abs(c.blue() - 192) < 4) ++grey;
        }
    }
    // A page without ink gives 1.0, which also avoids dividing by zero.
    return inked == 0 ? 1.0 : static_cast<double>(grey) / static_cast<double>(inked);
}

}  // namespace zeltest
