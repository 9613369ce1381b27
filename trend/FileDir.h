// The small form that stands behind the file dialog of the database menu
// while the menu chooses a file (FileDirectory, trend/FileChoice.h). It has no
// controls of its own; the menu shows it and unloads it again.
#pragma once

#include "shell/App.h"

namespace zel {

using namespace values;

class FileDir : public FormModule {
public:
    explicit FileDir(App& app);
    std::string helpSection() const override { return "database"; }
};

}  // namespace zel
