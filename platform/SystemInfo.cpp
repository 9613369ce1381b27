// The system beep, the locale's short date form and figure marks, today's
// date and the program's folder.
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "platform/Services.h"

namespace platform {

namespace {
int beeps = 0;
}

void beep() {
    ++beeps;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) QApplication::beep();
}

int beepCount() {
    return beeps;
}

std::string localeShortDateFormat() {
    return QLocale().dateFormat(QLocale::ShortFormat).toStdString();
}

values::NumberMarks localeNumberMarks() {
    const QLocale locale;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // The boxes type the decimal mark as one key: a locale that writes
    // another has its figures in the plain marks.
    if ((decimal != "." && decimal != ",") || group.isEmpty() || group == decimal) return {};
    // Whether the locale groups by twos in front of the last three digits, as India does (12,34,567).
    const QStringList groups = locale.toString(qlonglong{1234567}).split(group);
    const bool twoDigitGroups = groups.size() == 3 && groups[1].size() == 2;
    return {decimal.toStdString(), group.toStdString(), twoDigitGroups};
}

void setLocaleName(const std::string& name) {
    QLocale::setDefault(name == "C" ? QLocale::c() : QLocale(QString::fromStdString(name)));
}

void todayDate(int& year, int& month, int& day) {
    QDate today = QDate::currentDate();
    year = today.year();
    month = today.month();
    day = today.day();
}

values::ValueServices valueServices() {
    return {.beep = beep,
            .localeShortDateFormat = localeShortDateFormat,
            .todayDate = todayDate,
            .localeNumberMarks = localeNumberMarks};
}

std::string executableFolder() {
    return QCoreApplication::applicationDirPath().toStdString();
}

}  // namespace platform
