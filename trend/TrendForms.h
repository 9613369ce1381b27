// Registers the forms of the trend database with the App.
#pragma once

#include "shell/App.h"

namespace zel {

void registerTrendForms(App& app);

}  // namespace zel
