// Message boxes: the record a box is made of, and the box itself unless the
// tests answer it.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <stdexcept>
#include <utility>

#include "platform/Services.h"
#include "platform/detail/Toolkit.h"
#include "platform/detail/Widgets.h"

namespace platform {

using detail::dialogParent;
using detail::haveWidgets;
using detail::qstr;

namespace {

MessageHandler messageHandler;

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
        box->setDefaultButton(qobject_cast<QPushButton*>(record.enter == MsgResult::No ? no : yes));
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

// The record of a box: an OK box always escapes with OK and takes Enter as
// OK, and a question must name Yes or No as its harmless answer and its default.
MessageRecord messageRecord(const std::string& text, MsgButtons buttons, const std::string& title, MsgResult escape,
                            MsgResult enter, std::string owner) {
    if (buttons == MsgButtons::OK) escape = enter = MsgResult::OK;
    if (buttons == MsgButtons::YesNo && (escape == MsgResult::OK || enter == MsgResult::OK))
        throw std::logic_error("a Yes/No question escapes and defaults to Yes or No: " + text);
    return MessageRecord{text, buttons, title, escape, std::move(owner), enter};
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

MsgResult msgBox(const std::string& text, MsgButtons buttons, const std::string& title, MsgResult escape,
                 MsgResult enter) {
    return askOrShow(messageRecord(text, buttons, title, escape, enter, {}), dialogParent());
}

MsgResult msgBox(const Form* owner, const std::string& text, MsgButtons buttons, const std::string& title,
                 MsgResult escape, MsgResult enter) {
    if (!owner) return msgBox(text, buttons, title, escape, enter);
    const MessageRecord record = messageRecord(text, buttons, title, escape, enter, owner->name());
    QWidget* window = owner->native() ? owner->native()->widget : nullptr;
    // A hidden form cannot hold a box: it goes to the active window then.
    if (!window || !window->isVisible()) window = nullptr;
    if (window) detail::bringToFront(window);
    return askOrShow(record, window ? window : dialogParent());
}

void setMessageHandler(MessageHandler handler) {
    messageHandler = std::move(handler);
}

}  // namespace platform
