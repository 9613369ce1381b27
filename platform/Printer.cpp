// The printer keeps a model of the document's pages (lines with their fonts,
// and form pictures) while it is printed, and paints the whole document at
// endDoc into a PDF: sent as one job to the system's default printer, or kept
// in the program's "Printouts" folder when there is none. Painting only at
// the end lets a failure discard the document cleanly.
//
// Lengths are twips. The page model is Letter (8.5 x 11 in); lines start at the
// left margin and run down from the top margin; a line whose bottom would pass
// the bottom margin goes to a new page. The sheet is the printer's own paper,
// or the locale's for a PDF; the page is placed on it from the top-left corner.
#include "platform/Printer.h"

#include <dlfcn.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "platform/Services.h"
#include "platform/TextFiles.h"
#include "platform/detail/ControlNative.h"
#include "platform/detail/Fonts.h"
#include "platform/detail/Native.h"
#include "platform/detail/PrintPages.h"

namespace platform {

using detail::kPrintableHeight;
using detail::kTwipsPerInch;
using detail::Line;
using detail::Page;
using detail::printOnQueue;
using detail::toQFont;
using detail::writePdf;

namespace {

const char* const kTitle = "Printer";

FontSpec standardFont() {
    return FontSpec{"Liberation Mono", 10, false};
}

bool haveGui() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Font metrics are taken on an image of 1440 dots per inch, so one device
// unit is one twip and the result does not depend on the screen.
const QImage& twipDevice() {
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = static_cast<int>(std::lround(kTwipsPerInch / 0.0254));
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return image;
}

// The standard font's line height in twips (Liberation Mono 10 point: 1.133
// em of 200 twips), known without loading the font, so that LinesPerPage is
// known at start-up before anything of printing is touched.
constexpr int kStandardLineHeight = 227;

bool isStandardFont(const FontSpec& spec) {
    const FontSpec standard = standardFont();
    return spec.name == standard.name && spec.size == standard.size && spec.bold == standard.bold;
}

// The height of one line of the font, in twips.
int lineHeightOf(const FontSpec& spec) {
    if (isStandardFont(spec)) return kStandardLineHeight;
    const double points = spec.size > 0 ? spec.size : 10.0;
    if (!haveGui()) return std::max(1, static_cast<int>(std::lround(points * 20 * 1.15)));
    const QFontMetricsF metrics(toQFont(spec), &twipDevice());
    return std::max(1, static_cast<int>(std::lround(metrics.height())));
}

// Print columns of a UTF-8 text: one a character.
int columnsOf(const std::string& text) {
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

struct Printer::Impl {
    explicit Impl(std::vector<std::vector<std::string>>& transcript) : transcript(transcript) {}

    std::vector<std::vector<std::string>>& transcript;  // the printer's pages_
    FontSpec font = standardFont();
    mutable int fontHeight = 0;  // of `font`, 0 until measured

    bool open = false;  // a document is under way
    std::vector<Page> pages;
    std::string line;          // the line being built
    bool lineStarted = false;  // something was put on it
    FontSpec lineFont;         // the font it is printed in
    int lineHeight = 0;

    std::string title;  // of the document under way or the next one; "" for none yet

    std::string folder;
    bool pdfOnly = false;
    bool failNext = false;

    int currentHeight() const {
        if (fontHeight == 0) fontHeight = lineHeightOf(font);
        return fontHeight;
    }

    void begin() {
        if (open) return;
        open = true;
        pages.clear();
        pages.emplace_back();
        transcript.assign(1, {});
        line.clear();
        lineStarted = false;
    }

    void startPage() {
        pages.emplace_back();
        transcript.emplace_back();
    }

    void append(const std::string& text) {
        if (!lineStarted) {
            lineStarted = true;
            lineFont = font;
            lineHeight = currentHeight();
        }
        line += text;
    }

    void endLine() {
        if (!lineStarted) {
            lineFont = font;
            lineHeight = currentHeight();
        }
        Page* page = &pages.back();
        if (page->isForm || (!page->lines.empty() && page->used + lineHeight > kPrintableHeight)) {
            startPage();
            page = &pages.back();
        }
        page->lines.push_back(Line{line, lineFont, page->used});
        page->used += lineHeight;
        transcript.back().push_back(line);
        line.clear();
        lineStarted = false;
    }

    // Ends a line that holds text; a line with nothing on it is dropped.
    void finishPartialLine() {
        if (!line.empty())
            endLine();
        else
            lineStarted = false;
    }

    void reset() {
        open = false;
        title.clear();
        pages.clear();
        transcript.clear();
        line.clear();
        lineStarted = false;
    }
};

Printer::Printer() : impl_(std::make_unique<Impl>(pages_)) {}
Printer::~Printer() = default;

int Printer::textHeight(const std::string& text) const {
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++lines;
    }
    return lines * impl_->currentHeight();
}

void Printer::print(const std::string& text) {
    impl_->begin();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        impl_->append(text.substr(start, i - start));
        impl_->endLine();
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    impl_->append(text.substr(start));
}

void Printer::printLine(const std::string& text) {
    print(text);
    impl_->endLine();
}

void Printer::tab(int column) {
    impl_->begin();
    const int target = std::max(column, 1) - 1;  // blanks before the column
    int length = columnsOf(impl_->line);
    if (length > target) {
        impl_->endLine();
        length = 0;
    }
    impl_->append(std::string(static_cast<std::size_t>(target - length), ' '));
}

void Printer::setFont(const FontSpec& font) {
    impl_->font = font;
    impl_->fontHeight = 0;
}

FontSpec Printer::font() const {
    return impl_->font;
}

void Printer::resetFont() {
    setFont(standardFont());
}

int Printer::page() const {
    return impl_->open ? static_cast<int>(impl_->pages.size()) : 1;
}

void Printer::newPage() {
    impl_->begin();
    impl_->finishPartialLine();
    impl_->startPage();
}

void Printer::setTitle(const std::string& title) {
    impl_->title = title;
}

void Printer::printForm(const Form& form) {
    impl_->begin();
    if (QString::fromStdString(impl_->title).trimmed().isEmpty()) impl_->title = form.caption();
    impl_->finishPartialLine();
    if (!impl_->pages.back().empty()) impl_->startPage();
    Page& page = impl_->pages.back();
    page.isForm = true;
    QWidget* widget = form.native() ? form.native()->widget : nullptr;
    if (widget) {
        detail::settleSizes(form);
        page.size = widget->size();
        QPainter painter(&page.picture);
        widget->render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter.end();
    }
    pages_.back() = {"[form: " + form.caption() + "]"};
}

int Printer::linesPerPhysicalPage() const {
    return kPrintableHeight / impl_->currentHeight();
}

bool Printer::endDoc() {
    Impl& d = *impl_;
    if (!d.open) return true;
    d.finishPartialLine();
    // A new page asked for directly before the end adds no empty sheet.
    if (d.pages.size() > 1 && d.pages.back().empty()) {
        d.pages.pop_back();
        pages_.pop_back();
    }
    std::vector<Page> model = std::move(d.pages);
    const QString simplified = QString::fromStdString(d.title).simplified();
    const std::string title = simplified.isEmpty() ? std::string("Printout") : simplified.toStdString();
    if (model.size() == 1 && model.front().empty()) {
        model.clear();
        pages_.clear();
    }
    last_ = std::move(pages_);
    d.reset();
    lastDestination_.clear();
    if (model.empty()) return true;  // nothing was printed

    const bool fail = d.failNext;
    d.failNext = false;
    std::string error;
    std::string destination;
    bool toPdf = false;
    try {
        if (fail) {
            error = "the printer is off line.";
        } else if (!haveGui()) {
            error = "no printer is available.";
        } else {
            const QPrinterInfo info = d.pdfOnly ? QPrinterInfo() : QPrinterInfo::defaultPrinter();
            if (!info.isNull()) {
                const std::string name = info.printerName().toStdString();
                if (printOnQueue(info, model, title, error)) destination = name;
            } else {
                toPdf = true;
                const std::string folder = d.folder.empty() ? executableFolder() + "/Printouts" : d.folder;
                std::string path;
                if (writePdf(folder, model, title, path, error)) destination = path;
            }
        }
    } catch (const std::exception& e) {
        error = std::string("an error occurred (") + e.what() + ").";
    } catch (...) {
        error = "an error occurred.";
    }
    if (destination.empty()) {
        if (error.empty()) error = "the printer did not answer.";
        msgBox("The printout could not be made: " + error, MsgButtons::OK, kTitle);
        return false;
    }
    lastDestination_ = destination;
    if (toPdf) msgBox("The printout was saved as\n" + destination, MsgButtons::OK, kTitle);
    return true;
}

void Printer::setPdfFolder(const std::string& folder) {
    impl_->folder = folder;
}
void Printer::setPdfOnly(bool pdfOnly) {
    impl_->pdfOnly = pdfOnly;
}
void Printer::failNextDocument() {
    impl_->failNext = true;
}

Paper paperOfLocale(const std::string& localeName) {
    // The territory: "en_US.UTF-8" and "es_MX@euro" name it after the underscore.
    const std::size_t underscore = localeName.find('_');
    if (underscore == std::string::npos) return Paper::A4;
    const std::string territory =
        localeName.substr(underscore + 1, localeName.find_first_of(".@", underscore) - underscore - 1);
    for (const char* letter : {"US", "CA", "MX", "PH", "CL"})
        if (territory == letter) return Paper::Letter;
    return Paper::A4;
}

Paper localePaper() {
    for (const char* variable : {"LC_PAPER", "LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return paperOfLocale(value);
    }
    return Paper::A4;
}

Printer& printer() {
    static Printer instance;
    return instance;
}

}  // namespace platform
