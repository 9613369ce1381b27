// What the value kinds ask of the platform, for the fuzz target, which runs
// without a window system: no beep, the American short date, a fixed today.
#include "platform/Services.h"

namespace platform {

void beep() {}

std::string localeShortDateFormat() {
    return "M/d/yyyy";
}

void todayDate(int& year, int& month, int& day) {
    year = 2026;
    month = 1;
    day = 5;
}

}  // namespace platform
