// The small form that carries the file dialog of the database menu: FormMode
// kOpenFileMode asks for a file to open, kSaveFileMode for a file to save. The
// answer comes back in DialogFileName (and FormMode kDialogCancelledMode after
// a cancel), and the form unloads itself.
#pragma once

#include <cstdint>

#include "platform/Forms.h"
#include "shell/App.h"

namespace zel {

using namespace values;

// The FormMode values of the file dialog.
inline constexpr std::int16_t kOpenFileMode = 1;
inline constexpr std::int16_t kSaveFileMode = 2;
inline constexpr std::int16_t kDialogCancelledMode = 6;

// Open reads a database or a price history; Save writes a database or a
// sheet of its records.
inline constexpr const char* kOpenFilter = "Zelvora Database (*.zlv)|*.zlv|Price history (*.csv, *.txt, *.tsv)|*.csv;*.txt;*.tsv";
inline constexpr const char* kSaveFilter = "Zelvora Database (*.zlv)|*.zlv|Comma-separated values (*.csv)|*.csv";

class FileDir : public FormModule {
public:
    explicit FileDir(App& app);
    std::string helpSection() const override { return "database"; }

    void FileDirectory();
};

}  // namespace zel
