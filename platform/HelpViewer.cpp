// The help viewer: a window of ours, not modal, maximised, showing the help
// pages beside the program, with a window group of its own.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/Services.h"
#include "platform/detail/Toolkit.h"
#include "platform/detail/Widgets.h"

namespace platform {

using detail::qstr;
using detail::str;

namespace {

class HelpViewer : public QWidget {
public:
    HelpViewer() {
        setWindowTitle("Zelvora 95 Help");
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        browser_ = new QTextBrowser(this);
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
        // Under openbox the forms would otherwise stand above it for good.
        detail::keepOwnWindowGroup(this);
        showMaximized();
        detail::bringToFront(this);
    }
    const std::string& page() const { return page_; }
    const std::string& section() const { return section_; }

private:
    QTextBrowser* browser_ = nullptr;
    std::string page_, section_;
};

QPointer<HelpViewer> helpViewer;

}  // namespace

namespace detail {

void closeHelpViewer() {
    if (helpViewer) helpViewer->close();
}

}  // namespace detail

bool showHelpPage(const std::string& path) {
    return showHelpPage(path, "");
}

bool showHelpPage(const std::string& path, const std::string& section) {
    const QFileInfo file(qstr(path));
    if (path.empty() || !file.exists() || !file.isFile()) return false;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    if (!helpViewer) helpViewer = new HelpViewer;
    helpViewer->open(path, section);
    return true;
}

std::string helpPageShown() {
    if (!helpViewer || !helpViewer->isVisible()) return "";
    return helpViewer->page();
}

std::string helpSectionShown() {
    if (!helpViewer || !helpViewer->isVisible()) return "";
    return helpViewer->section();
}

}  // namespace platform
