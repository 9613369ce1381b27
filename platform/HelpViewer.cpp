// The help viewer: one window that shows a page of the help, at a section
// when one is asked for.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "platform/Services.h"
#include "platform/detail/Toolkit.h"
#include "platform/detail/Widgets.h"

namespace platform {

using detail::haveWidgets;
using detail::qstr;
using detail::str;

namespace {

// The page's text. A section asked for stays at the top while the window
// takes its size (the window manager maximises it after it is shown, and the
// text is laid out again at every width), until the user moves in the page.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    void showSection(const QString& section) {
        section_ = section;
        scrollSoon();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QTextBrowser::resizeEvent(event);
        scrollSoon();
    }
    void keyPressEvent(QKeyEvent* event) override {
        section_.clear();
        QTextBrowser::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override {
        section_.clear();
        QTextBrowser::wheelEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        section_.clear();
        QTextBrowser::mousePressEvent(event);
    }

private:
    // Once the text has been laid out at the new width.
    void scrollSoon() {
        if (section_.isEmpty()) return;
        QTimer::singleShot(0, this, [this] {
            if (section_.isEmpty()) return;
            // The whole text laid out first, so that the scroll range reaches the section.
            document()->documentLayout()->documentSize();
            scrollToAnchor(section_);
        });
    }
    QString section_;
};

class HelpViewer : public QWidget {
public:
    HelpViewer() {
        setWindowTitle("Zelvora 95 Help");
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        browser_ = new HelpBrowser(this);
        browser_->setOpenLinks(true);
        browser_->setOpenExternalLinks(true);
        layout->addWidget(browser_);
        connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
            if (url.isLocalFile() && QDir::cleanPath(url.toLocalFile()) != QDir::cleanPath(qstr(page_)))
                page_ = str(url.toLocalFile());
            if (url.isLocalFile()) section_ = str(url.fragment());
            const QString title = browser_->documentTitle();
            setWindowTitle(title.isEmpty() ? QString("Zelvora 95 Help") : title);
        });
    }
    void open(const std::string& path, const std::string& section = "") {
        page_ = path;
        section_ = section;
        QUrl url = QUrl::fromLocalFile(QFileInfo(qstr(path)).absoluteFilePath());
        if (!section.empty()) url.setFragment(qstr(section));
        browser_->setSource(url);
        browser_->showSection(qstr(section));
        // Opened over a modal form (the year helper, the settings, the record
        // prompt) it belongs to that form, or the form would block it.
        winId();
        if (QWindow* handle = windowHandle()) {
            QWindow* modal = QGuiApplication::modalWindow();
            QWindow* owner = modal && modal != handle ? modal : nullptr;
            if (handle->transientParent() != owner) {
                if (isVisible()) hide();  // shown again below, and told then whether it is blocked
                handle->setTransientParent(owner);
            }
        }
        // Under openbox the forms would otherwise stand above it for good.
        detail::keepOwnWindowGroup(this);
        showMaximized();
        detail::bringToFront(this);
    }
    // The window it belongs to: the modal form it was opened over, if any.
    QWindow* owner() const { return windowHandle() ? windowHandle()->transientParent() : nullptr; }
    const std::string& page() const { return page_; }
    const std::string& section() const { return section_; }

private:
    HelpBrowser* browser_ = nullptr;
    std::string page_, section_;
};

QPointer<HelpViewer> helpViewer;

}  // namespace

bool showHelpPage(const std::string& path) {
    return showHelpPage(path, "");
}

bool showHelpPage(const std::string& path, const std::string& section) {
    const QFileInfo file(qstr(path));
    if (path.empty() || !file.exists() || !file.isFile()) return false;
    if (!haveWidgets()) return false;
    if (!helpViewer) helpViewer = new HelpViewer;
    helpViewer->open(path, section);
    return true;
}

namespace detail {
QWidget* helpViewerWindow() {
    return helpViewer.data();
}
}  // namespace detail

std::string helpPageShown() {
    if (!helpViewer || !helpViewer->isVisible()) return "";
    return helpViewer->page();
}

std::string helpSectionShown() {
    if (!helpViewer || !helpViewer->isVisible()) return "";
    return helpViewer->section();
}

}  // namespace platform
