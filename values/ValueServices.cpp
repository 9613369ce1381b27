/*
 * Holds one process-wide set of system services and forwards each call to it, so
 * installValueServices must run before the first call.
 */
#include "values/ValueServices.h"

#include <stdexcept>

namespace values {

namespace {

ValueServices installed;

// Names the absent service in the error, where calling an empty std::function would only throw
// std::bad_function_call.
template <class F>
const F& need(const F& service, const char* name) {
    if (!service) throw std::logic_error(std::string("the value kinds' service '") + name + "' was never installed");
    return service;
}

}  // namespace

void installValueServices(ValueServices services) {
    // Replaces the whole set: a service left empty is not kept from the earlier install.
    installed = std::move(services);
}

namespace services {

void beep() {
    need(installed.beep, "beep")();
}

std::string localeShortDateFormat() {
    return need(installed.localeShortDateFormat, "localeShortDateFormat")();
}

void todayDate(int& year, int& month, int& day) {
    need(installed.todayDate, "todayDate")(year, month, day);
}

NumberMarks localeNumberMarks() {
    return need(installed.localeNumberMarks, "localeNumberMarks")();
}

}  // namespace services

}  // namespace values
