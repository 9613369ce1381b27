// Inside the platform layer only: Qt's own interface of a form's widget, read
// through one of ours. Qt knows what a line edit's text, a table's cells or a
// button's action are; it does not know which label names a box (Qt finds a
// label only through QLabel::setBuddy, whose access key our labels do not
// have), and it reads a caption with the blanks that line it up ("To Printer ",
// "ThreeD  Chart", a figure right-justified in its field). Ours hands every
// question to Qt's and adds the label relations of the control and the texts
// as they are spoken.
//
// Qt's interface is made by Qt's own factory while ours stands aside for the
// widget; the cache then knows the widget by ours, and ours deletes Qt's when
// it goes itself (with the widget).
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <QWindow>

#include "platform/detail/Accessible.h"

namespace platform::detail {

// Qt's interface read through ours: every question handed to Qt's, the
// name and the value as they are spoken. What ours adds or leaves out, the
// classes below say.
class ForwardingAccessible : public QAccessibleInterface {
public:
    explicit ForwardingAccessible(QAccessibleInterface* qt) : qt_(qt) {}

    QAccessibleInterface* qt() const { return qt_; }

    bool isValid() const override { return qt_->isValid(); }
    QObject* object() const override { return qt_->object(); }
    QWindow* window() const override { return qt_->window(); }
    AccessibleRelations relations(QAccessible::Relation match) const override { return qt_->relations(match); }
    QAccessibleInterface* focusChild() const override { return qt_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return qt_->childAt(x, y); }
    QAccessibleInterface* parent() const override { return qt_->parent(); }
    QAccessibleInterface* child(int index) const override { return qt_->child(index); }
    int childCount() const override { return qt_->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override { return qt_->indexOfChild(child); }
    QString text(QAccessible::Text t) const override {
        const QString text = qt_->text(t);
        return t == QAccessible::Name || t == QAccessible::Value ? spokenText(text) : text;
    }
    void setText(QAccessible::Text t, const QString& text) override { qt_->setText(t, text); }
    QRect rect() const override { return qt_->rect(); }
    QAccessible::Role role() const override { return qt_->role(); }
    QAccessible::State state() const override { return qt_->state(); }
    QColor foregroundColor() const override { return qt_->foregroundColor(); }
    QColor backgroundColor() const override { return qt_->backgroundColor(); }
    void virtual_hook(int id, void* data) override { qt_->virtual_hook(id, data); }
    void* interface_cast(QAccessible::InterfaceType t) override { return qt_->interface_cast(t); }

private:
    QAccessibleInterface* qt_;
};

// Ours over Qt's interface of a widget, which it owns: the label relations of
// the control are added.
class SpokenAccessible : public ForwardingAccessible {
public:
    explicit SpokenAccessible(QAccessibleInterface* qt) : ForwardingAccessible(qt), qtId_(QAccessible::uniqueId(qt)) {}
    ~SpokenAccessible() override {
        // Unless the cache went first, at the end of the run.
        if (QAccessible::accessibleInterface(qtId_) == qt()) QAccessible::deleteAccessibleInterface(qtId_);
    }

    AccessibleRelations relations(QAccessible::Relation match) const override {
        return withLabelRelations(qt()->relations(match), qobject_cast<QWidget*>(object()), match);
    }

private:
    QAccessible::Id qtId_;
};

// Ours over Qt's interface of a table (AccessibleGrid.cpp): its cells and
// titles, which Qt makes, are handed out as ours too, each over Qt's, and
// each reads its spoken text through a text interface as well as its name.
SpokenAccessible* wrapQtTable(QAccessibleInterface* qt);

}  // namespace platform::detail
