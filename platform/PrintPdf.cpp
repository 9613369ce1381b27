// A printout as a PDF: its pages painted on the sheets, the file written
// safely, and the names of the PDFs kept in the printouts folder.
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "platform/Printer.h"
#include "platform/TextFiles.h"
#include "platform/detail/Fonts.h"
#include "platform/detail/PrintPages.h"

namespace platform::detail {

namespace {

int pdfCounter = 0;  // numbers the PDFs of the run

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

std::string uniquePdfPath(const QDir& dir) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString path;
    do {
        ++pdfCounter;
        path = dir.absoluteFilePath(QStringLiteral("Zelvora-%1-%2.pdf").arg(stamp).arg(pdfCounter));
    } while (QFileInfo::exists(path));
    return path.toStdString();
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
bool writePdfFile(const std::string& path, const std::vector<Page>& pages, std::string& error, const QPageSize& paper) {
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(static_cast<int>(kTwipsPerInch));
        writer.setTitle(QStringLiteral("Zelvora 95 printout"));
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

bool writePdf(const std::string& folder, const std::vector<Page>& pages, std::string& path, std::string& error) {
    const QString qfolder = QString::fromStdString(folder);
    if (!QDir().mkpath(qfolder)) {
        error = "the folder " + folder + " could not be created.";
        return false;
    }
    path = uniquePdfPath(QDir(qfolder));
    return writePdfFile(path, pages, error, localePageSize());
}

}  // namespace platform::detail
