// The look that the forms share: bordered labels in the small bold font,
// command buttons in the large bold font, the empty strip behind a row of
// buttons, and the help page that a form opens.
#pragma once

#include <string>

#include "platform/Forms.h"

namespace zel {

class App;

inline const platform::FontSpec kLabelFont{"MS Sans Serif", 8.25, true};
inline const platform::FontSpec kButtonFont{"MS Sans Serif", 9.75, true};

// A bordered label in the small bold font, left-aligned unless told otherwise.
void styleLabel(platform::Label& label, const std::string& caption, int left, int top, int width, int height,
                platform::Color color = platform::kCyan);
void styleButton(platform::CommandButton& button, const std::string& caption, int left, int top, int width, int height);
// The empty bordered strip behind the buttons.
void styleStrip(platform::Label& strip, int left, int top, int width, int height);

// The program's guide, "How to Use the Program", and the page about the program.
inline constexpr const char* kGuidePage = "Trends.html";
inline constexpr const char* kAboutPage = "zlvhestr.html";

// Opens the help page beside the program (at the section named with
// <a name="section">, or at its top), or says that it cannot be found.
void openHelpPage(App& app, const std::string& page, const std::string& section = "");

}  // namespace zel
