// The system beep, the locale's short date form, today's date and the
// program's folder.
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QString>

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

void setLocaleName(const std::string& name) {
    QLocale::setDefault(name == "C" ? QLocale::c() : QLocale(QString::fromStdString(name)));
}

void todayDate(int& year, int& month, int& day) {
    QDate today = QDate::currentDate();
    year = today.year();
    month = today.month();
    day = today.day();
}

std::string executableFolder() {
    return QCoreApplication::applicationDirPath().toStdString();
}

}  // namespace platform
