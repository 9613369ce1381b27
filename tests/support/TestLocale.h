// The locale a test needs, for as long as a TestLocale lives: the locale that
// stood before comes back when it ends, on every path (a failed ASSERT
// included), so no test leaves its locale to the tests that follow. The
// tests' baseline is the C locale.
//
//     TestLocale locale("de_DE");      // in a test, or as a fixture's member
//     locale.set("en_GB");             // another one for the rest of its life
#pragma once

#include <string>

#include "platform/Services.h"

namespace zeltest {

class TestLocale {
public:
    explicit TestLocale(const std::string& name) : saved_(current()) { set(name); }
    ~TestLocale() { apply(saved_); }
    TestLocale(const TestLocale&) = delete;
    TestLocale& operator=(const TestLocale&) = delete;

    void set(const std::string& name) { apply(name); }

private:
    static std::string& current() {
        static std::string name = "C";
        return name;
    }
    static void apply(const std::string& name) {
        platform::setLocaleName(name);
        current() = name;
    }

    std::string saved_;
};

}  // namespace zeltest
