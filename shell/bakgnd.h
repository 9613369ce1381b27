// The plain blue form that stays behind everything for the whole run.
#pragma once

#include "shell/App.h"

namespace zel {

using namespace values;

class bakgnd : public FormModule {
public:
    explicit bakgnd(App& app);
};

}  // namespace zel
