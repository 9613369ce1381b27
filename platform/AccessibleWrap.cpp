// The widgets of the forms whose interfaces are Qt's own, read through ours
// (SpokenAccessible, platform/detail/AccessibleWrap.h), and the factory's
// step aside while Qt makes its interface of such a widget.
#include "platform/detail/AccessibleWrap.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QStringList>
#include <QWidget>

#include "platform/detail/Accessible.h"

namespace platform::detail {

namespace {

QWidget* leftToQt = nullptr;

}  // namespace

bool readThroughOurs(const QString& className) {
    static const QStringList classes = {
        QStringLiteral("QLabel"),      QStringLiteral("QLineEdit"),  QStringLiteral("QPlainTextEdit"),
        QStringLiteral("QPushButton"), QStringLiteral("QCheckBox"),  QStringLiteral("QRadioButton"),
        QStringLiteral("QGroupBox"),   QStringLiteral("QTableView"),
    };
    return classes.contains(className);
}

QWidget* widgetLeftToQt() {
    return leftToQt;
}

QAccessibleInterface* wrapQtInterface(QWidget* widget) {
    QWidget* const before = leftToQt;
    leftToQt = widget;
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(widget);
    leftToQt = before;
    if (qt == nullptr) return nullptr;
    return qt->tableInterface() ? wrapQtTable(qt) : new SpokenAccessible(qt);
}

}  // namespace platform::detail
