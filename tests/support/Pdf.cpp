#include "support/Pdf.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

namespace zeltest {

bool havePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

std::string pdfText(const std::string& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QString::fromStdString(path), QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput().toStdString();
}

int pdfPageCount(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QString bytes = QString::fromLatin1(file.readAll());
    return static_cast<int>(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
}

bool pdfPageToPng(const std::string& pdfPath, const std::string& pngPath, int dpi) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) return false;
    QString stem = QString::fromStdString(pngPath);
    if (stem.endsWith(QStringLiteral(".png"))) stem.chop(4);
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"),
                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                   QString::fromStdString(pdfPath), stem});
    return process.waitForFinished(60000) && process.exitCode() == 0 && QFileInfo::exists(stem + ".png");
}

}  // namespace zeltest
