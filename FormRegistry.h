// Every form of the program, registered under its name (shell/FormNames.h,
// and each calculator's in its own folder) by one function that the program
// and the tests both call, with the chart kinds the calculators declare. It
// stands beside main.cpp because it knows the forms of every layer. The
// README's layout lists every place where a new calculator is registered.
#pragma once

#include "shell/App.h"

namespace zel {

using namespace values;

void registerProgramForms(App& app);

}  // namespace zel
