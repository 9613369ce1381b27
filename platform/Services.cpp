// Message boxes, the file dialog, the mouse pointer, the screen, the help
// viewer, the event loop and the guard around every handler; also the small
// helpers the rest of the layer shares (twips, fonts, colours).
#include "platform/Services.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/detail/Fonts.h"
#include "platform/detail/Toolkit.h"
#include "platform/detail/Widgets.h"

namespace platform {

namespace detail {

namespace {
bool quittingNow = false;
int eventDepth = 0;
}  // namespace

int pixels(int twips) {
    return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel)));
}

QRect pixelRect(int left, int top, int width, int height) {
    const int x = pixels(left), y = pixels(top);
    return QRect(x, y, std::max(0, pixels(left + width) - x), std::max(0, pixels(top + height) - y));
}

QFont fontOf(const FontSpec& spec) {
    return qtFont(spec, 8.25);
}

QColor colorOf(Color color) {
    return QColor(color.r, color.g, color.b);
}

Color colorFrom(const QColor& color) {
    return Color{color.red(), color.green(), color.blue()};
}

QString qstr(const std::string& text) {
    return QString::fromStdString(text);
}

std::string str(const QString& text) {
    return text.toStdString();
}

bool quitting() {
    return quittingNow;
}

void bringToFront(QWidget* window) {
    // The offscreen platform of the tests has no stacking and says so at every raise.
    if (QGuiApplication::platformName() != "offscreen") window->raise();
    window->activateWindow();
}

namespace {
std::vector<QPointer<QWidget>> graveyard;
}

EventScope::EventScope() {
    ++eventDepth;
}

EventScope::~EventScope() {
    if (--eventDepth == 0 && !graveyard.empty()) {
        // Posted from the outermost handler, the deletion runs once the event
        // that called it is over, in the loop that delivered it.
        std::vector<QPointer<QWidget>> windows;
        windows.swap(graveyard);
        for (const QPointer<QWidget>& window : windows)
            if (window) window->deleteLater();
    }
}

int EventScope::depth() {
    return eventDepth;
}

void disposeWindow(QWidget* window) {
    if (!window) return;
    window->hide();
    if (eventDepth > 0)
        graveyard.emplace_back(window);
    else
        delete window;
}

}  // namespace detail

using detail::qstr;
using detail::str;

namespace {

MessageHandler messageHandler;
FileDialogHandler fileDialogHandler;
int hourglasses = 0;
bool initialised = false;

bool haveWidgets() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The window a dialog belongs to, so that it opens over the form that asked.
QWidget* dialogParent() {
    return haveWidgets() ? QApplication::activeWindow() : nullptr;
}

QString lineBreaks(const std::string& text) {
    QString out = qstr(text);
    out.replace("\r\n", "\n");
    out.replace('\r', '\n');
    return out;
}

MsgResult showMessageBox(const MessageRecord& record, QWidget* parent) {
    if (!haveWidgets()) return record.escape;
    // On the heap and watched: a form deleted while the box is open takes its
    // children with it.
    QPointer<QMessageBox> box = new QMessageBox(parent);
    box->setFont(QApplication::font());  // the system's font, not the form's
    box->setWindowTitle(qstr(record.title));
    box->setTextFormat(Qt::PlainText);
    box->setText(lineBreaks(record.text));
    box->setIcon(QMessageBox::NoIcon);
    // A screen reader announces the box by its title and reads its text.
    box->setAccessibleName(qstr(record.title));
    box->setAccessibleDescription(lineBreaks(record.text));
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    if (record.buttons == MsgButtons::YesNo) {
        yes = box->addButton(QMessageBox::Yes);
        no = box->addButton(QMessageBox::No);
        box->setDefaultButton(qobject_cast<QPushButton*>(yes));
        // Escape, the close button and Alt+F4 all come out as the escape button.
        box->setEscapeButton(record.escape == MsgResult::Yes ? yes : no);
    } else {
        QAbstractButton* ok = box->addButton(QMessageBox::Ok);
        box->setDefaultButton(qobject_cast<QPushButton*>(ok));
        box->setEscapeButton(ok);
    }
    // Like the forms, a message offers its caption alone.
    detail::offerCaptionOnly(box);
    box->exec();
    MsgResult result = record.escape;
    if (box && record.buttons == MsgButtons::YesNo) {
        // A box closed without a button (its owner gone) gives the harmless answer too.
        if (box->clickedButton() == yes) result = MsgResult::Yes;
        if (box->clickedButton() == no) result = MsgResult::No;
    }
    delete box.data();
    return result;
}

// Qt's own file dialog reads a name with double quotes in it as a list of
// names between quotes: `My "Fund".zlv` would choose "Fund.zlv". Ours chooses
// one file, so a name with quotes in it is taken whole, as it stands.
class OneFileDialog : public QFileDialog {
public:
    OneFileDialog(QWidget* parent, const QString& caption, const QString& start, const QString& filter)
        : QFileDialog(parent, caption, start, filter) {}

    // The path chosen: the name typed or offered, whole.
    QString chosen() const {
        if (!quotedChoice_.isEmpty()) return quotedChoice_;
        const QStringList files = selectedFiles();
        return files.isEmpty() ? QString() : files.first();
    }

    void accept() override {
        const QString typed = nameEdit() ? nameEdit()->text() : QString();
        if (!typed.contains(u'"')) {
            QFileDialog::accept();
            return;
        }
        const QString path = pathOf(typed);
        const QFileInfo info(path);
        if (info.isDir()) {
            setDirectory(path);
            nameEdit()->clear();
            return;
        }
        if (fileMode() == QFileDialog::ExistingFile && !info.exists()) {
            QMessageBox::warning(
                this, windowTitle(),
                tr("%1\nFile not found.\nPlease verify the correct file name was given.").arg(info.fileName()));
            return;
        }
        if (acceptMode() == QFileDialog::AcceptSave && info.exists() &&
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        quotedChoice_ = path;
        QDialog::accept();
    }

protected:
    void showEvent(QShowEvent* event) override {
        QFileDialog::showEvent(event);
        // Qt's own widgets, made by now unless a dialog of the desktop is
        // shown (which reads names whole).
        QLineEdit* edit = nameEdit();
        if (!edit) return;
        if (!watching_) {
            connect(edit, &QLineEdit::textChanged, this, [this] { enableAcceptForQuotedName(); });
            watching_ = true;
        }
        enableAcceptForQuotedName();
    }

private:
    QLineEdit* nameEdit() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    // The typed name in the folder shown, with the extension added to a name without one.
    QString pathOf(const QString& typed) const {
        QString path = QDir::isAbsolutePath(typed) ? typed : directory().absoluteFilePath(typed);
        const QFileInfo info(path);
        if (!defaultSuffix().isEmpty() && !info.isDir() && !info.fileName().contains(u'.'))
            path += u'.' + defaultSuffix();
        return path;
    }

    // Qt judges the button by the names it reads between the quotes.
    void enableAcceptForQuotedName() {
        const QString typed = nameEdit()->text();
        if (!typed.contains(u'"')) return;
        auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QPushButton* button = buttons
                                  ? buttons->button(acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open
                                                                                            : QDialogButtonBox::Save)
                                  : nullptr;
        if (button) button->setEnabled(acceptMode() == QFileDialog::AcceptSave || QFileInfo::exists(pathOf(typed)));
    }

    QString quotedChoice_;
    bool watching_ = false;
};

std::optional<std::string> showFileDialog(const FileDialogRequest& request) {
    if (!haveWidgets()) return std::nullopt;
    QString start = qstr(request.folder);
    if (!request.initialName.empty())
        start = start.isEmpty() ? qstr(request.initialName) : QDir(start).filePath(qstr(request.initialName));
    QPointer<OneFileDialog> dialog =
        new OneFileDialog(dialogParent(), qstr(request.title), start, qstr(dialogFilter(request.filter)));
    dialog->setFont(QApplication::font());
    if (request.mode == FileDialogMode::Open) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
    }
    if (!request.extension.empty()) {
        dialog->setDefaultSuffix(qstr(request.extension));
        // Choosing another kind of file gives a name typed without an
        // extension that kind's: "(*.csv)" gives "csv".
        QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [target = dialog.data()](const QString& name) {
            const qsizetype star = name.indexOf(QStringLiteral("*."));
            if (star < 0) return;
            qsizetype end = star + 2;
            while (end < name.size() && name.at(end).isLetterOrNumber()) ++end;
            if (end > star + 2) target->setDefaultSuffix(name.mid(star + 2, end - star - 2));
        });
    }
    const bool accepted = dialog->exec() == QDialog::Accepted;
    QString chosen;
    if (dialog && accepted) chosen = dialog->chosen();
    delete dialog.data();
    if (chosen.isEmpty()) return std::nullopt;
    return str(QDir::toNativeSeparators(chosen));
}

// ---------------------------------------------------------------- help viewer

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

// ---------------------------------------------------------------- message boxes

namespace {

// The record of a box: an OK box always escapes with OK, and a question must
// name Yes or No as its harmless answer.
MessageRecord messageRecord(const std::string& text, MsgButtons buttons, const std::string& title, MsgResult escape,
                            std::string owner) {
    if (buttons == MsgButtons::OK) escape = MsgResult::OK;
    if (buttons == MsgButtons::YesNo && escape == MsgResult::OK)
        throw std::logic_error("a Yes/No question escapes with Yes or No: " + text);
    return MessageRecord{text, buttons, title, escape, std::move(owner)};
}

MsgResult askOrShow(const MessageRecord& record, QWidget* parent) {
    if (messageHandler) {
        // A copy: the handler may replace itself.
        MessageHandler handler = messageHandler;
        return handler(record);
    }
    return showMessageBox(record, parent);
}

}  // namespace

MsgResult msgBox(const std::string& text, MsgButtons buttons, const std::string& title, MsgResult escape) {
    return askOrShow(messageRecord(text, buttons, title, escape, {}), dialogParent());
}

MsgResult msgBox(const Form* owner, const std::string& text, MsgButtons buttons, const std::string& title,
                 MsgResult escape) {
    if (!owner) return msgBox(text, buttons, title, escape);
    const MessageRecord record = messageRecord(text, buttons, title, escape, owner->name());
    QWidget* window = owner->native() ? owner->native()->widget : nullptr;
    // A hidden form cannot hold a box: it goes to the active window then.
    if (!window || !window->isVisible()) window = nullptr;
    if (window) detail::bringToFront(window);
    return askOrShow(record, window ? window : dialogParent());
}

void setMessageHandler(MessageHandler handler) {
    messageHandler = std::move(handler);
}

// ---------------------------------------------------------------- file dialog

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// "*.zlv;*.txt" becomes "*.zlv *.txt"; "*.*", every file on Windows, becomes
// "*", since here it would leave out the names without a dot.
std::string qtPatterns(const std::string& patterns) {
    std::string out;
    for (const std::string& part : split(patterns, ';')) {
        std::string pattern = trimmed(part);
        if (pattern.empty()) continue;
        if (pattern == "*.*") pattern = "*";
        if (!out.empty()) out += ' ';
        out += pattern;
    }
    return out;
}

}  // namespace

std::string dialogFilter(const std::string& filter) {
    if (filter.find('|') == std::string::npos) return filter;
    const std::vector<std::string> parts = split(filter, '|');
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string patterns = qtPatterns(parts[i + 1]);
        if (patterns.empty()) continue;
        // The dialog matches what stands between the last parentheses, so the
        // patterns given after the bar take the place of those of the name.
        std::string name = trimmed(parts[i]);
        if (!name.empty() && name.back() == ')') {
            const auto open = name.rfind('(');
            if (open != std::string::npos) name = trimmed(name.substr(0, open));
        }
        if (!out.empty()) out += ";;";
        out += (name.empty() ? "" : name + " ") + "(" + patterns + ")";
    }
    return out;
}

std::optional<std::string> fileDialog(const FileDialogRequest& request) {
    if (fileDialogHandler) {
        FileDialogHandler handler = fileDialogHandler;
        return handler(request);
    }
    return showFileDialog(request);
}

void setFileDialogHandler(FileDialogHandler handler) {
    fileDialogHandler = std::move(handler);
}

// ---------------------------------------------------------------- small services

HourglassPointer::HourglassPointer() {
    ++hourglasses;
    if (haveWidgets()) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HourglassPointer::~HourglassPointer() {
    --hourglasses;
    if (haveWidgets()) QApplication::restoreOverrideCursor();
}

bool hourglassShown() {
    return hourglasses > 0;
}

int screenHeightTwips() {
    QScreen* screen = haveWidgets() ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) return 768 * detail::kTwipsPerPixel;
    return screen->geometry().height() * detail::kTwipsPerPixel;
}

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

// ---------------------------------------------------------------- event loop

void initialise() {
    if (initialised || !haveWidgets()) return;
    initialised = true;
    QApplication::setStyle(QStyleFactory::create("Windows"));

    // The period palette: button face and window in the forms' grey.
    const QColor face(192, 192, 192);
    QPalette palette(Qt::black, face, Qt::white, QColor(128, 128, 128), QColor(160, 160, 160), Qt::black, Qt::white,
                     Qt::white, face);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    QApplication::setPalette(palette);

    // The font names the forms use, for any font asked by name alone.
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Courier New", {"Liberation Mono", "DejaVu Sans Mono"});
    QFont::insertSubstitutions("Courier", {"Liberation Mono", "DejaVu Sans Mono"});
    QApplication::setFont(detail::fontOf(FontSpec{"MS Sans Serif", 8.25, false}));

    // The run ends only through quit(), never because a window was closed.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

namespace {
bool loopRunning = false;
}

int runEventLoop() {
    loopRunning = true;
    const int code = QApplication::exec();
    loopRunning = false;
    return code;
}

void quit() {
    detail::quittingNow = true;
    if (haveWidgets()) {
        if (helpViewer) helpViewer->close();
        QApplication::closeAllWindows();
        for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    }
    detail::quittingNow = false;
    // Outside the run's loop (in tests) there is no loop to end, and an exit
    // asked then would end the next dialog's loop at once.
    if (loopRunning) QCoreApplication::exit(0);
}

void defer(std::function<void()> action) {
    if (!action) return;
    QTimer::singleShot(0, QCoreApplication::instance(), [action = std::move(action)] { guard(action); });
}

void processEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Objects whose deletion waits for the event loop go now, at the top level.
    if (detail::EventScope::depth() == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---------------------------------------------------------------- the guard

namespace {
void reportError(const char* what) {
    try {
        msgBox(what && *what ? what : "An unexpected error occurred.", MsgButtons::OK, "Zelvora 95");
    } catch (...) {
        // Nothing more can be done for an error that cannot even be shown.
    }
}
}  // namespace

void guard(const std::function<void()>& handler) {
    if (!handler) return;
    try {
        handler();
    } catch (const std::exception& error) {
        reportError(error.what());
    } catch (...) {
        reportError(nullptr);
    }
}

}  // namespace platform
