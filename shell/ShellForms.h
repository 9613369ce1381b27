#pragma once

#include "shell/App.h"

namespace zel {

// The main menu, the background and the settings form.
void registerShellForms(App& app);

}  // namespace zel
