// The file dialog: the filter of a request in Qt's terms, and a dialog that
// chooses one file, unless the tests answer it.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <utility>
#include <vector>

#include "platform/Services.h"
#include "platform/detail/Toolkit.h"

namespace platform {

using detail::dialogParent;
using detail::haveWidgets;
using detail::qstr;
using detail::str;

namespace {

FileDialogHandler fileDialogHandler;

// Qt's model of the files gives the title row of the list a new blank
// picture every time it is painted (to set the first title off by an icon's
// width), and the style keeps each one in its pixmap cache under a key of its
// own: the memory grew at every paint. Here it is the same picture each time.
class SteadyHeader : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DecorationRole || orientation != Qt::Horizontal)
            return QIdentityProxyModel::headerData(section, orientation, role);
        const QVariant given = QIdentityProxyModel::headerData(section, orientation, role);
        if (given.isNull()) return given;
        static const QIcon blank = [] {
            QPixmap picture(16, 1);
            picture.fill(Qt::transparent);
            return QIcon(picture);
        }();
        return blank;
    }
};

// Qt's own file dialog reads a name with double quotes in it as a list of
// names between quotes: `My "Fund".zlv` would choose "Fund.zlv". Ours chooses
// one file, so a name with quotes in it is taken whole, as it stands.
class OneFileDialog : public QFileDialog {
public:
    OneFileDialog() : QFileDialog(nullptr) {
        // Qt's widgets, unless a dialog of the desktop is shown.
        if (findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) setProxyModel(new SteadyHeader(this));
    }

    // Made ready for a request as a new dialog would be: nothing of the one
    // before stays (its name, its kind of file, its extension, its choice).
    // `start` is the folder, or the file offered in its folder.
    void begin(const QString& caption, const QString& start, const QString& filter) {
        quotedChoice_.clear();
        setOptions({});
        setDefaultSuffix(QString());
        setWindowTitle(caption);
        // Before the kinds: in a save dialog choosing a kind changes the extension of the name in the box.
        // The focus starts in the name box, as in a new dialog.
        if (QLineEdit* edit = nameEdit()) {
            edit->clear();
            edit->setFocus();
        }
        setNameFilter(filter);
        const QFileInfo info(start);
        if (start.isEmpty() || info.isDir()) {
            // The folder shown again, which also clears what was selected in it.
            setDirectory(start.isEmpty() ? directory().absolutePath() : start);
        } else {
            if (QFileInfo(info.absolutePath()).isDir()) setDirectory(info.absolutePath());
            selectFile(info.fileName());
        }
    }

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

// The open and save dialogs are one dialog, made at the first request and
// shown again for every other: each new dialog made new icons for its
// buttons and its files, which Qt's pixmap cache then kept.
QPointer<OneFileDialog> kept;

// The dialog, belonging to `parent` while it is shown, so that it opens over it.
OneFileDialog* keptDialog(QWidget* parent) {
    if (!kept) {
        kept = new OneFileDialog;
        static bool removedAtEnd = false;
        if (!removedAtEnd) {
            qAddPostRoutine([] {
                delete kept.data();
                removedAtEnd = false;
            });
            removedAtEnd = true;
        }
    }
    // The window active still may be the dialog itself, just closed.
    if (parent && (parent == kept || kept->isAncestorOf(parent))) parent = nullptr;
    kept->setParent(parent, kept->windowFlags());
    return kept;
}

// Between requests the dialog belongs to no form: a form unloaded takes its
// child windows with it.
void putAway(OneFileDialog* dialog) {
    if (!dialog) return;
    dialog->setParent(nullptr, dialog->windowFlags());
    // Until the window system says which window is active now, the dialog
    // just closed counts as active: shown again at once it would have the
    // focus in its name box before it is up, where a new one gets the focus
    // once it is activated.
    if (QApplication::activeWindow() == dialog) QApplication::setActiveWindow(nullptr);
}

std::optional<std::string> showFileDialog(const FileDialogRequest& request) {
    if (!haveWidgets()) return std::nullopt;
    QString start = qstr(request.folder);
    // A folder that is not there would stand in the name box as a name.
    if (!start.isEmpty() && !QFileInfo(start).isDir()) start = QDir::homePath();
    if (!request.initialName.empty())
        start = start.isEmpty() ? qstr(request.initialName) : QDir(start).filePath(qstr(request.initialName));
    QPointer<OneFileDialog> dialog = keptDialog(dialogParent());
    dialog->begin(qstr(request.title), start, qstr(dialogFilter(request.filter)));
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
    // What this request connected goes with it: the next one connects its own.
    if (dialog) QObject::disconnect(dialog, &QFileDialog::filterSelected, nullptr, nullptr);
    putAway(dialog);
    if (chosen.isEmpty()) return std::nullopt;
    return str(QDir::toNativeSeparators(chosen));
}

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

}  // namespace platform
