#pragma once

#include "shell/App.h"

namespace zel {

// The calculator forms the main menu opens.
void registerCalculatorForms(App& app);

}  // namespace zel
