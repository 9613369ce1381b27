// A control's widgets' events turned into the forms' events. Keys are
// filtered before the widget sees them, pasted, dropped and middle-button
// text is typed character by character through KeyPress, and the context
// menu's cut and delete count as the Delete key.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Services.h"
#include "platform/detail/ControlNative.h"
#include "platform/detail/Keys.h"
#include "platform/detail/Widgets.h"
#include "values/Helpers.h"

namespace platform::detail {

namespace {
constexpr int kDeleteKeyCode = 46;
}  // namespace

void ControlNative::fire(const std::function<void()>& handler) {
    if (!handler) return;
    EventScope scope;
    // A copy: the handler may replace itself.
    const std::function<void()> run = handler;
    guard(run);
}

bool ControlNative::lineIsFull() const {
    QLineEdit* edit = lineEdit();
    return edit && maxLength > 0 && edit->text().size() - edit->selectedText().size() >= maxLength;
}

void ControlNative::insertCharacter(int code, const QString& original) {
    if (locked) return;
    if (QLineEdit* edit = lineEdit()) {
        if (edit->isReadOnly()) return;
        if (code == 8) {
            edit->backspace();
        } else if (code != 13 && code != 10 && !lineIsFull()) {
            edit->insert(original.isEmpty() ? characterOf(code) : original);
        }
    } else if (multi) {
        if (multi->isReadOnly()) return;
        if (code == 8) {
            multi->textCursor().deletePreviousChar();
            return;
        }
        const QString text = code == 13 || code == 10 ? QString("\n")
                             : original.isEmpty()     ? characterOf(code)
                                                      : original;
        if (maxLength > 0 && multi->document()->characterCount() - 1 >= maxLength) return;
        multi->insertPlainText(text);
    }
}

void ControlNative::typeText(const QString& pasted) {
    if (!isTextEntry() || !control) return;
    QString text = pasted;
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    if (singleLine()) {
        // A box of one line takes the first line only.
        if (const int end = text.indexOf('\n'); end >= 0) text.truncate(end);
    }
    // A box for figures takes the figure the text opens with, read with the
    // locale's marks; what it leaves out is refused with the beep.
    bool cut = false;
    if (numeric) {
        const values::PastedFigure figure = values::pastedFigure(text.toStdString(), wholeNumbers);
        text = QString::fromStdString(figure.typed);
        cut = figure.cut;
    }
    QPointer<ControlNative> alive(this);
    for (const char32_t ch : text.toUcs4()) {
        const QString original = QString::fromUcs4(&ch, 1);
        const int typed = ch == '\n' ? 13 : characterCode(ch);
        int code = typed;
        if (control->onKeyPress) {
            const auto handler = control->onKeyPress;
            fire([&] { handler(code); });
            if (!alive) return;
        }
        if (code == 0) continue;
        insertCharacter(code, code == typed ? original : QString());
    }
    if (cut) beep();
}

bool ControlNative::keyPress(QKeyEvent* event) {
    QPointer<ControlNative> alive(this);
    const int key = event->key();
    const int keyCode = keyCodeOf(event);

    // KeyDown first, the form's before the control's: either may swallow the
    // key. What they leave of Escape and F1 is the form's.
    if (keyCode != 0) {
        int code = keyCode;
        const int shift = shiftBits(event);
        if (form->form->onKeyDown) {
            const auto preview = form->form->onKeyDown;
            fire([&] { preview(code, shift); });
            if (!alive || form->dying) return true;
            if (code == 0) return true;
        }
        if (control->onKeyDown) {
            const auto handler = control->onKeyDown;
            fire([&] { handler(code, shift); });
            if (!alive || form->dying) return true;
            if (code == 0) return true;
        }
        if (form->formKey(code, shift)) return true;
    }

    if (kind == Kind::Option && !(modifiersOf(event) & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
        const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
        const bool backward = key == Qt::Key_Up || key == Qt::Key_Left;
        if (forward || backward) {
            form->moveInGroup(this, forward);
            return true;
        }
    }

    if (kind == Kind::Button && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !(modifiersOf(event) & (Qt::AltModifier | Qt::ControlModifier))) {
        // Enter on a focused button clicks it, as Space does.
        if (button && button->isEnabled()) button->click();
        return true;
    }

    if (!isTextEntry() && event->matches(QKeySequence::Copy) && copyToClipboard()) return true;

    if (isTextEntry() && event->matches(QKeySequence::Paste)) {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) typeText(clipboard->text());
        return true;
    }

    if (isTextEntry()) {
        // Copy, select all, cut, undo and redo are the box's own, never the
        // first key of an entry.
        if (const EditingKey editing = editingKey(event, keyCode == kDeleteKeyCode); editing != EditingKey::None)
            return editing == EditingKey::Done;
    }

    if (isTextEntry() && (modifiersOf(event) & (Qt::AltModifier | Qt::MetaModifier)) && !event->text().isEmpty()) {
        // An Alt+letter that is no access key of the window types nothing.
        beep();
        return true;
    }

    // In a box for figures the keypad's decimal key is the locale's decimal
    // mark, whichever of "." and "," the keyboard's layout puts on it; in a
    // box for dates it is the point.
    const bool keypadPoint = (numeric || dateEntry) && isTextEntry() && isKeypadDecimal(event);
    const int typed = !keypadPoint ? pressCodeOf(event) : numeric ? values::decimalMarkCode() : '.';
    if (typed < 0) return false;  // a key that types nothing: the widget's own
    int code = typed;
    if (control->onKeyPress) {
        const auto handler = control->onKeyPress;
        fire([&] { handler(code); });
        if (!alive || form->dying) return true;
    }
    if (code == 0) return true;
    if (code == typed && !keypadPoint) {
        // Enter in a box of one line does nothing, and is nothing else either.
        if ((code == 13 || code == 10) && singleLine()) return true;
        if (!passTextKeys() && code >= 32) return true;
        // The length limit holds for typing only: a text the program puts in
        // the box stays whole.
        if (code >= 32 && lineIsFull()) return true;
        return false;  // the widget takes the key into the box as it is now
    }
    if (isTextEntry()) insertCharacter(code, QString());
    return true;
}

ControlNative::EditingKey ControlNative::editingKey(QKeyEvent* event, bool deleteSeen) {
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) return EditingKey::Widget;
    const bool writable = !locked && !(line && line->isReadOnly()) && !(multi && multi->isReadOnly());
    if (event->matches(QKeySequence::Cut)) {
        if (writable) cutAsDelete(deleteSeen);
        return EditingKey::Done;
    }
    const bool undo = event->matches(QKeySequence::Undo);
    if (undo || event->matches(QKeySequence::Redo)) {
        // Undo changes the text as the Delete key does; a box whose text the
        // program set last has nothing to undo.
        QPointer<QLineEdit> edit(lineEdit());
        if (writable && edit && (undo ? edit->isUndoAvailable() : edit->isRedoAvailable()))
            deleteAsKey([edit, undo] {
                if (!edit) return;
                if (undo)
                    edit->undo();
                else
                    edit->redo();
            });
        return EditingKey::Done;
    }
    return EditingKey::None;
}

void ControlNative::cutAsDelete(bool deleteSeen) {
    // The selection goes to the clipboard first; then it is taken away as
    // the Delete key takes it.
    QPointer<QLineEdit> edit(lineEdit());
    QPointer<QPlainTextEdit> lines(multi);
    if (edit) {
        if (!edit->hasSelectedText() || edit->echoMode() != QLineEdit::Normal) return;
        edit->copy();
    } else if (lines) {
        if (!lines->textCursor().hasSelection()) return;
        lines->copy();
    } else {
        return;
    }
    const auto remove = [edit, lines] {
        if (edit && edit->hasSelectedText()) edit->del();
        if (lines) lines->textCursor().removeSelectedText();
    };
    if (deleteSeen)
        remove();  // Shift+Delete has had its KeyDown as the Delete key already
    else
        deleteAsKey(remove);
}

void ControlNative::deleteAsKey(const std::function<void()>& action) {
    // Cutting or deleting from the menu changes the text as the Delete key does.
    QPointer<ControlNative> alive(this);
    if (control->onKeyDown) {
        int code = 46;
        const auto handler = control->onKeyDown;
        fire([&] { handler(code, 0); });
        if (!alive || code == 0) return;
    }
    action();
}

bool ControlNative::contextMenu(QLineEdit* edit, const QPoint& globalPos) {
    // Our own menu: pasting types the text, cutting and deleting count as
    // the Delete key, and there is no undo to bring back an unconverted text.
    QPointer<QLineEdit> target(edit);
    const bool selected = edit->hasSelectedText();
    const bool writable = !edit->isReadOnly() && !locked;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // On the heap and watched, and counted as an event being handled: a form
    // destroyed while the menu is open waits until it has closed.
    EventScope scope;
    QPointer<QMenu> menu = new QMenu(edit);
    QAction* cut = menu->addAction(QLineEdit::tr("Cu&t") + "\t" +
                                   QKeySequence(QKeySequence::Cut).toString(QKeySequence::NativeText));
    cut->setEnabled(writable && selected && edit->echoMode() == QLineEdit::Normal);
    QObject::connect(cut, &QAction::triggered, this, [this, target] {
        if (target) cutAsDelete(false);
    });
    QAction* copy = menu->addAction(QLineEdit::tr("&Copy") + "\t" +
                                    QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
    copy->setEnabled(selected && edit->echoMode() == QLineEdit::Normal);
    QObject::connect(copy, &QAction::triggered, edit, &QLineEdit::copy);
    QAction* paste = menu->addAction(QLineEdit::tr("&Paste") + "\t" +
                                     QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText));
    paste->setEnabled(writable && clipboard && !clipboard->text().isEmpty());
    QObject::connect(paste, &QAction::triggered, this, [this] {
        if (QClipboard* board = QGuiApplication::clipboard()) typeText(board->text());
    });
    QAction* remove = menu->addAction(QLineEdit::tr("Delete"));
    remove->setEnabled(writable && selected);
    QObject::connect(remove, &QAction::triggered, this, [this, target] {
        deleteAsKey([target] {
            if (target && target->hasSelectedText()) target->del();
        });
    });
    menu->addSeparator();
    QAction* all = menu->addAction(QLineEdit::tr("Select All") + "\t" +
                                   QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText));
    all->setEnabled(!edit->text().isEmpty());
    QObject::connect(all, &QAction::triggered, edit, &QLineEdit::selectAll);
    menu->exec(globalPos);
    delete menu.data();
    return true;
}

bool ControlNative::eventFilter(QObject* watched, QEvent* event) {
    if (!control || form->dying) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent*>(event));
        case QEvent::ContextMenu:
            if (QLineEdit* edit = lineEdit(); edit && watched == edit)
                return contextMenu(edit, static_cast<QContextMenuEvent*>(event)->globalPos());
            break;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            QLineEdit* edit = lineEdit();
            QClipboard* clipboard = QGuiApplication::clipboard();
            if (edit && watched == edit && mouse->button() == Qt::MiddleButton && clipboard &&
                clipboard->supportsSelection() && !edit->isReadOnly()) {
                // The X11 selection pasted with the middle button is typed, too.
                edit->setCursorPosition(edit->cursorPositionAt(mouse->position().toPoint()));
                typeText(clipboard->text(QClipboard::Selection));
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            QLineEdit* edit = lineEdit();
            if (edit && watched == edit) {
                if (drop->mimeData() && drop->mimeData()->hasText() && !edit->isReadOnly()) {
                    edit->setCursorPosition(edit->cursorPositionAt(drop->position().toPoint()));
                    drop->setDropAction(Qt::CopyAction);
                    drop->accept();
                    QDragLeaveEvent leave;
                    QCoreApplication::sendEvent(edit, &leave);
                    typeText(drop->mimeData()->text());
                } else {
                    drop->ignore();
                }
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            if (QLineEdit* edit = lineEdit(); selectOnEntry && edit && watched == edit) {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                // Coming back from another window or a list is no entry.
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) edit->selectAll();
                // The click that gave the focus comes next: it must not place the cursor.
                entryClickDue = reason == Qt::MouseFocusReason;
            }
            break;
        case QEvent::MouseButtonPress:
            if (entryClickDue && watched == lineEdit()) {
                entryClickDue = false;
                return true;
            }
            break;
        case QEvent::Wheel:
            // The wheel over a closed list does not change the box.
            if (combo && watched == combo) return true;
            break;
        default:
            break;
    }
    return false;
}
}  // namespace platform::detail
