// What the value kinds ask of the system, for the fuzz target, which runs
// without a window system: no beep, the American short date, a fixed today,
// the plain figure marks.
#include <cstddef>
#include <cstdint>

#include "values/ValueServices.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    values::installValueServices({
        [] {},
        [] { return std::string("M/d/yyyy"); },
        [](int& year, int& month, int& day) {
            year = 2026;
            month = 1;
            day = 5;
        },
        [] { return values::NumberMarks{}; },
    });
    return 0;
}
