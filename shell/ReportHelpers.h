// What every printout does at its start and end, the printer's lines per
// page, and a figure printed into its field.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Forms.h"
#include "shell/SharedState.h"

namespace platform {
class Printer;
}

namespace zel {

// Prints a figure into its field of `width` print columns at column `at`, on
// a line whose last character stands at column `taken` (0: nothing yet), by
// the rule of FieldStart: right-justified when it fits, whole and reaching
// into the blanks on its left when it is wider. Gives the column of the
// figure's last character, the `taken` of the next field.
int PrintField(platform::Printer& p, int at, int width, const std::string& figure, int taken);

// "Continue with Printout." with Yes and No, titled "Printer": true for Yes.
// The box belongs to the owner when one is given; Escape or closing the box
// prints nothing.
bool confirmPrintout(const platform::Form* owner = nullptr);

// The lines of a page whose length the printer could not tell.
inline constexpr std::int16_t kFallbackLinesPerPage = 59;

// The 16-bit integer of 15840 / (height of "abc" in the printer's font) - 7:
// the lines of an 11-inch page. Raises a run-time error when the printer
// cannot be asked.
std::int16_t printerLinesPerPage();
// The same, or the fallback page's lines when the printer cannot be asked.
std::int16_t printerLinesPerPageOrFallback();

// Courier New 11 point bold for the report: an empty line first (the report
// starts one line lower), then the font, then LinesPerPage again. A failure
// ends it quietly and the report goes on in the printer's font.
void SetReportFont(SharedState& state);

// A new page, then the end of the document.
void EndReport();

}  // namespace zel
