// What the value kinds take from the system they run on: the beep of a
// refused key, the locale's short date format, today's date and the marks of
// the locale's figures. The program installs the platform's at start-up; a
// test installs its own.
#pragma once

#include <functional>
#include <string>

namespace values {

// The marks a figure is written with, each one character as UTF-8: the
// decimal mark and the group mark between thousands. Germany writes "," and
// ".", France "," and a narrow no-break space, the United States and the C
// locale "." and ",". The marks as constructed are those of the files, which
// never follow the locale. India groups the digits in front of the last three
// by twos (12,34,567): figures so grouped are read there, though they are
// shown in groups of three as everywhere.
struct NumberMarks {
    std::string decimal = ".";
    std::string group = ",";
    bool twoDigitGroups = false;
    friend bool operator==(const NumberMarks&, const NumberMarks&) = default;
};

struct ValueServices {
    std::function<void()> beep;
    // The locale's short date format as the locale writes it ("M/d/yy", "d MMM yyyy", ...).
    std::function<std::string()> localeShortDateFormat;
    std::function<void(int& year, int& month, int& day)> todayDate;
    // The marks of the locale's figures, those the user reads and types.
    std::function<NumberMarks()> localeNumberMarks;
};

// Installs the services for the rest of the run, or until the next install.
void installValueServices(ValueServices services);

// The installed services as the value kinds call them. Calling one that was
// never installed is a programming error: it throws std::logic_error.
namespace services {
void beep();
std::string localeShortDateFormat();
void todayDate(int& year, int& month, int& day);
NumberMarks localeNumberMarks();
}  // namespace services

}  // namespace values
