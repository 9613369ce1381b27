// The analysis forms of the trend database, registered under their names,
// and the navigation they share.
#pragma once

#include <string>

#include "shell/App.h"

namespace zel {

inline const char* const kAveratiosForm = "Averatios";

// Registers the averages sheet.
void registerAnalysisForms(App& app);

// Shows the form when it is part of this build and says whether it did; a
// form that is not leaves the caller where it is.
bool showIfPresent(App& app, const std::string& name);

// Opens the program's help page "Trends.html" at the section given, or says
// that it cannot be found.
void openAnalysisHelp(App& app, const std::string& section);

}  // namespace zel
