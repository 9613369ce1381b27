// A printout as a PDF: its pages painted on the sheets, its title in the
// PDF, the file written safely, and the names of the PDFs kept in the
// printouts folder: the title, then the date and time.
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Printer.h"
#include "platform/TextFiles.h"
#include "platform/detail/Fonts.h"
#include "platform/detail/PrintPages.h"

namespace platform {

namespace {

// The longest title a PDF's name keeps, in characters.
constexpr int kMostTitleCharacters = 100;

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The title as a file name's first part: blanks of every kind one blank;
// control characters and what a file name cannot hold here or on a memory
// stick ("/", "\", ":", "*", "?", quotation marks, "<", ">", "|") a "-"; no
// dot, dash or blank to start with (a hidden file, an option), no dot or
// blank to end with; at most kMostTitleCharacters characters.
std::string fileNameOfTitle(const std::string& title) {
    std::string name;
    int characters = 0;
    for (const char c : title) {
        const auto byte = static_cast<unsigned char>(c);
        char put = c;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')
            put = ' ';
        else if (byte < 0x20 || byte == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr)
            put = '-';
        if (put == ' ' && (name.empty() || name.back() == ' ')) continue;
        if (name.empty() && (put == '.' || put == '-')) continue;
        if (!isContinuationByte(put) && ++characters > kMostTitleCharacters) break;
        name += put;
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    return name.empty() ? std::string("Printout") : name;
}

}  // namespace

std::string pdfFileName(const std::string& title, const std::tm& when,
                        const std::function<bool(const std::string& name)>& taken) {
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d.%02d", when.tm_year + 1900, when.tm_mon + 1,
                  when.tm_mday, when.tm_hour, when.tm_min);
    const std::string base = fileNameOfTitle(title) + ' ' + stamp;
    std::string name = base + ".pdf";
    for (int counter = 2; taken(name); ++counter) name = base + " (" + std::to_string(counter) + ").pdf";
    return name;
}

}  // namespace platform

namespace platform::detail {

namespace {

// Paints the pages on a device whose painter is active and whose origin is the
// corner of the sheet.
bool paintPages(QPagedPaintDevice& device, QPainter& painter, const std::vector<Page>& pages, std::string& error) {
    const double sx = device.logicalDpiX() / kTwipsPerInch;  // device units per twip
    const double sy = device.logicalDpiY() / kTwipsPerInch;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            error = "a new sheet could not be started.";
            return false;
        }
        const Page& page = pages[i];
        if (page.isForm) {
            if (page.size.width() <= 0 || page.size.height() <= 0) continue;
            // twips per pixel of the form, fitting the printable width and height
            const double scale = std::min(static_cast<double>(kPrintableWidth) / page.size.width(),
                                          static_cast<double>(kPrintableHeight) / page.size.height());
            // Playing a picture already scales it from its resolution to the device's.
            const double kx = device.logicalDpiX() / static_cast<double>(page.picture.logicalDpiX());
            const double ky = device.logicalDpiY() / static_cast<double>(page.picture.logicalDpiY());
            painter.save();
            painter.translate(kLeftMargin * sx, kTopMargin * sy);
            painter.setClipRect(QRectF(0, 0, page.size.width() * scale * sx, page.size.height() * scale * sy));
            painter.scale(scale * sx / kx, scale * sy / ky);
            painter.drawPicture(0, 0, page.picture);
            painter.restore();
            continue;
        }
        for (const auto& line : page.lines) {
            if (line.text.empty()) continue;
            const QFont font = toQFont(line.font);
            painter.setFont(font);
            const QFontMetricsF metrics(font, &device);
            const double baseline = (kTopMargin + line.top) * sy + metrics.ascent();
            painter.drawText(QPointF(kLeftMargin * sx, baseline), QString::fromStdString(line.text));
        }
    }
    return true;
}

std::string uniquePdfPath(const QDir& dir, const std::string& title) {
    const QDateTime now = QDateTime::currentDateTime();
    std::tm when{};
    when.tm_year = now.date().year() - 1900;
    when.tm_mon = now.date().month() - 1;
    when.tm_mday = now.date().day();
    when.tm_hour = now.time().hour();
    when.tm_min = now.time().minute();
    const std::string name = pdfFileName(title, when, [&dir](const std::string& candidate) {
        return QFileInfo::exists(dir.absoluteFilePath(QString::fromStdString(candidate)));
    });
    return dir.absoluteFilePath(QString::fromStdString(name)).toStdString();
}

QPageSize toPageSize(Paper paper) {
    return QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

}  // namespace

QFont toQFont(const FontSpec& spec) {
    QFont font = detail::qtFont(spec, 10.0);
    font.setItalic(false);
    font.setKerning(false);
    return font;
}

QPageSize localePageSize() {
    return toPageSize(localePaper());
}

// Paints the pages into a PDF at the path, replacing the file only when all
// went well. The PDF is made in memory first: the PDF writer does not look at
// what its device reports, so a PDF cut short by a full disk would pass for a
// whole one, whereas the safe write keeps a file only when every byte of it
// got to the disk.
bool writePdfFile(const std::string& path, const std::vector<Page>& pages, const std::string& title, std::string& error,
                  const QPageSize& paper) {
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(static_cast<int>(kTwipsPerInch));
        writer.setTitle(QString::fromStdString(title));
        writer.setCreator(QStringLiteral("Zelvora 95"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = "the PDF " + path + " could not be started.";
            return false;
        }
        const bool painted = paintPages(writer, painter, pages, error);
        painter.end();
        if (!painted) return false;
    }
    const FileResult written =
        writeFileSafely(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    if (!written) {
        error = "the file " + path + " could not be written (" + written.reason + ").";
        return false;
    }
    return true;
}

bool writePdf(const std::string& folder, const std::vector<Page>& pages, const std::string& title, std::string& path,
              std::string& error) {
    const QString qfolder = QString::fromStdString(folder);
    if (!QDir().mkpath(qfolder)) {
        error = "the folder " + folder + " could not be created.";
        return false;
    }
    path = uniquePdfPath(QDir(qfolder), title);
    return writePdfFile(path, pages, title, error, localePageSize());
}

}  // namespace platform::detail
