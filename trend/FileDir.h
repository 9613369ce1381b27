// The small form that carries the file dialog of the database menu: FormMode
// 1 asks for a file to open, 2 for a file to save. The answer comes back in
// DialogFileName (and FormMode 6 after a cancel), and the form unloads itself.
#pragma once

#include "platform/Forms.h"
#include "shell/App.h"

namespace zel {

// Open reads a database or a price history; Save writes a database or a
// sheet of its records.
inline constexpr const char* kOpenFilter = "Zelvora Database (*.zlv)|*.zlv|Price history (*.csv)|*.csv";
inline constexpr const char* kSaveFilter = "Zelvora Database (*.zlv)|*.zlv|Comma-separated values (*.csv)|*.csv";

class FileDir : public FormModule {
public:
    explicit FileDir(App& app);
    std::string helpSection() const override { return "database"; }

    void FileDirectory();
};

}  // namespace zel
