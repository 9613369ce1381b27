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
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/Services.h"
#include "platform/detail/FileNames.h"
#include "platform/detail/OneWindow.h"
#include "platform/detail/Toolkit.h"

namespace platform {

using detail::dialogParent;
using detail::haveWidgets;
using detail::qstr;
using detail::str;

namespace {

FileChoiceHandler fileChoiceHandler;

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
// one file, so a name with quotes in it is taken whole, as it stands. A name
// whose bytes are no UTF-8 shows with U+FFFD in it, under which Qt finds no
// file: ours finds it by its bytes (detail::pathBytes).
class OneFileDialog : public QFileDialog {
public:
    OneFileDialog() : QFileDialog(nullptr) {
        // Qt's widgets, unless a dialog of the desktop is shown.
        if (findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) setProxyModel(new SteadyHeader(this));
    }

    // Made ready for a request as a new dialog would be: nothing of the one
    // before stays (its name, its kind of file, its extension, its choice).
    // `start` is the folder, or the file offered in its folder; `offered`
    // the folder and the path offered, as the bytes of their names.
    void begin(const QString& caption, const QString& start, const QString& filter, std::vector<std::string> offered) {
        offered_ = std::move(offered);
        ownChoice_.clear();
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

    // The path chosen, as the bytes of its names: the name typed or offered, whole.
    std::string chosen() const {
        if (!ownChoice_.empty()) return ownChoice_;
        const QStringList files = selectedFiles();
        return files.isEmpty() ? std::string() : detail::pathBytes(files.first(), offered_);
    }

    // The kind of file chosen: the number of its filter, from 1.
    int filterChosen() const { return static_cast<int>(std::max<qsizetype>(0, nameFilters().indexOf(selectedNameFilter()))) + 1; }

    void accept() override {
        const QString typed = nameEdit() ? nameEdit()->text() : QString();
        const QString path = typed.isEmpty() ? QString() : pathOf(typed);
        // What Qt reads as it should: an ordinary name, or one it finds.
        const bool undecoded = typed.contains(QChar(0xFFFD)) && !QFileInfo::exists(path);
        if (!typed.contains(u'"') && !undecoded) {
            QFileDialog::accept();
            return;
        }
        const std::string bytes = detail::pathBytes(path, offered_);
        const QFileInfo info(path);
        if (!undecoded && info.isDir()) {
            setDirectory(path);
            nameEdit()->clear();
            return;
        }
        const bool exists = detail::existsAt(bytes);
        const QString name = detail::shownPath(std::filesystem::path(bytes).filename().string());
        if (fileMode() == QFileDialog::ExistingFile && !exists) {
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1\nFile not found.\nPlease verify the correct file name was given.").arg(name));
            return;
        }
        if (acceptMode() == QFileDialog::AcceptSave && exists &&
            QMessageBox::warning(this, windowTitle(), tr("%1 already exists.\nDo you want to replace it?").arg(name),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        ownChoice_ = bytes;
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
            connect(edit, &QLineEdit::textChanged, this, [this] { enableAcceptForOwnName(); });
            watching_ = true;
        }
        enableAcceptForOwnName();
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

    // Qt judges the button by the names it reads between the quotes, or by
    // a name it cannot find.
    void enableAcceptForOwnName() {
        const QString typed = nameEdit()->text();
        if (!typed.contains(u'"') && !typed.contains(QChar(0xFFFD))) return;
        auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QPushButton* button = buttons
                                  ? buttons->button(acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open
                                                                                            : QDialogButtonBox::Save)
                                  : nullptr;
        if (button)
            button->setEnabled(acceptMode() == QFileDialog::AcceptSave ||
                               detail::existsAt(detail::pathBytes(pathOf(typed), offered_)));
    }

    std::vector<std::string> offered_;  // the folder and the path offered, as bytes
    std::string ownChoice_;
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
    // On Wayland alone a dialog kept hidden beside the program's one window
    // leaves GNOME's compositor, now and then, unable to minimise that window
    // (even with the dialog's surface destroyed): there each request has a
    // dialog of its own again.
    if (detail::formsInOneWindow()) delete dialog;
}

std::optional<FileDialogChoice> showFileDialog(const FileDialogRequest& request) {
    if (!haveWidgets()) return std::nullopt;
    // Names travel as their bytes: the dialog shows them, and what it gives
    // is found again among the bytes the folders hold.
    std::string folder = request.folder;
    QString start = detail::shownPath(folder);
    // A folder that is not there would stand in the name box as a name.
    if (!folder.empty() && !std::filesystem::is_directory(folder)) {
        folder = QDir::homePath().toStdString();
        start = QDir::homePath();
    }
    std::vector<std::string> offered{folder};
    if (!request.initialName.empty()) {
        start = start.isEmpty() ? detail::shownPath(request.initialName)
                                : QDir(start).filePath(detail::shownPath(request.initialName));
        offered.push_back(folder.empty() ? request.initialName : folder + "/" + request.initialName);
    }
    QPointer<OneFileDialog> dialog = keptDialog(dialogParent());
    dialog->begin(qstr(request.title), start, qstr(dialogFilter(request.filter)), std::move(offered));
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
    FileDialogChoice choice;
    if (dialog && accepted) {
        choice.path = dialog->chosen();
        choice.filter = dialog->filterChosen();
    }
    // What this request connected goes with it: the next one connects its own.
    if (dialog) QObject::disconnect(dialog, &QFileDialog::filterSelected, nullptr, nullptr);
    putAway(dialog);
    if (choice.path.empty()) return std::nullopt;
    return choice;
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

std::optional<FileDialogChoice> chooseFile(const FileDialogRequest& request) {
    if (fileChoiceHandler) {
        FileChoiceHandler handler = fileChoiceHandler;
        return handler(request);
    }
    return showFileDialog(request);
}

void setFileChoiceHandler(FileChoiceHandler handler) {
    fileChoiceHandler = std::move(handler);
}

std::optional<std::string> fileDialog(const FileDialogRequest& request) {
    const std::optional<FileDialogChoice> choice = chooseFile(request);
    if (!choice) return std::nullopt;
    return choice->path;
}

void setFileDialogHandler(FileDialogHandler handler) {
    if (!handler) {
        setFileChoiceHandler(nullptr);
        return;
    }
    setFileChoiceHandler([handler = std::move(handler)](const FileDialogRequest& request) {
        const std::optional<std::string> path = handler(request);
        return path ? std::optional<FileDialogChoice>(FileDialogChoice{*path, 1}) : std::nullopt;
    });
}

}  // namespace platform
