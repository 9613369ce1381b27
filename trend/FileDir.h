// The small form that carries the file dialog of the database menu: FormMode
// 1 asks for a file to open, 2 for a file to save. The answer comes back in
// DialogFileName (and FormMode 6 after a cancel), and the form unloads itself.
#pragma once

#include "platform/Forms.h"
#include "shell/App.h"

namespace zel {

inline constexpr const char* kZelvoraFilter = "Zelvora Database (*.zlv)|*.zlv";

class FileDir : public FormModule {
public:
    explicit FileDir(App& app);
    std::string helpSection() const override { return "database"; }

    void FileDirectory();
};

}  // namespace zel
