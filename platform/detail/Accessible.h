// Inside the platform layer only: what the accessible interfaces of the
// controls share. A screen reader reads what a sighted user reads: a name
// without the blanks that line a caption up, and the label that names a box
// as its "labelled by" relation (the label "label for" the box).
#pragma once

#include <QAccessible>
#include <QList>
#include <QPair>
#include <QString>
#include <string>

class QAccessibleInterface;
class QWidget;

namespace platform::detail {

using AccessibleRelations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// A text as it is spoken: on one line, without runs of blanks or blanks at its ends.
QString spokenText(const QString& text);
// A caption as it is read as a name: without access-key marks, spoken, without a closing colon.
QString spokenCaption(const std::string& caption);

// Adds the relations of the control behind the widget (its own widget, or the
// line of an editable list) that the list does not hold yet: the label that
// names it (QAccessible::Label), or, for a label, the controls it names
// (QAccessible::Labelled).
AccessibleRelations withLabelRelations(AccessibleRelations relations, QWidget* widget, QAccessible::Relation match);

// Whether Qt's own interface of a widget of this class, inside a form's
// window, is read through ours (wrapQtInterface).
bool readThroughOurs(const QString& className);
// Qt's own interface of the widget, with its texts spoken and the label
// relations of its control added. Called from the factory, which must not
// answer for the widget while Qt's interface is made.
QAccessibleInterface* wrapQtInterface(QWidget* widget);
// The widget whose interface the factory leaves to Qt, for the moment Qt makes it.
QWidget* widgetLeftToQt();

}  // namespace platform::detail
