// What the value kinds take from the system they run on: the beep of a
// refused key, the locale's short date format and today's date. The program
// installs the platform's at start-up; a test installs its own.
#pragma once

#include <functional>
#include <string>

namespace values {

struct ValueServices {
    std::function<void()> beep;
    // The locale's short date format as the locale writes it ("M/d/yy", "d MMM yyyy", ...).
    std::function<std::string()> localeShortDateFormat;
    std::function<void(int& year, int& month, int& day)> todayDate;
};

// Installs the services for the rest of the run, or until the next install.
void installValueServices(ValueServices services);

// The installed services as the value kinds call them. Calling one that was
// never installed is a programming error: it throws std::logic_error.
namespace services {
void beep();
std::string localeShortDateFormat();
void todayDate(int& year, int& month, int& day);
}  // namespace services

}  // namespace values
