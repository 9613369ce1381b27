#include "shell/ReportHelpers.h"

#include "platform/Printer.h"
#include "platform/Services.h"
#include "values/Helpers.h"

namespace zel {

using namespace values;

int PrintField(platform::Printer& p, int at, int width, const std::string& figure, int taken) {
    const int start = FieldStart(at, width, figure, taken);
    p.tab(start);
    p.print(figure);
    return start + TextCharacters(figure) - 1;
}

bool confirmPrintout(const platform::Form* owner) {
    // Escape or closing the box prints nothing.
    return platform::msgBox(owner, "Continue with Printout.", platform::MsgButtons::YesNo, "Printer",
                            platform::MsgResult::No) == platform::MsgResult::Yes;
}

std::int16_t printerLinesPerPage() {
    const int height = platform::printer().textHeight("abc");
    if (height <= 0) raise(ErrorKind::DivisionByZero);
    return static_cast<std::int16_t>(toInt16(15840.0 / height - 7));
}

std::int16_t printerLinesPerPageOrFallback() {
    try {
        return printerLinesPerPage();
    } catch (const RuntimeError&) {
        return kFallbackLinesPerPage;
    }
}

void SetReportFont(SharedState& state) {
    try {
        platform::FontSpec font{"Courier New", 11, true};
        platform::printer().printLine();
        platform::printer().setFont(font);
        state.LinesPerPage = printerLinesPerPage();
    } catch (const RuntimeError&) {
        // the report goes on in the font the printer has
    }
}

void EndReport() {
    platform::printer().newPage();
    platform::printer().endDoc();
    // The next document starts again in the printer's standard font, so a
    // report printed after the choice went back to the standard font uses it.
    platform::printer().resetFont();
}

}  // namespace zel
