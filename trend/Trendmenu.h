// The database menu: open and save the data file, the entry form, the sort,
// the averages and the trend chart, and the way back to the main menu.
#pragma once

#include <optional>
#include <string>

#include "platform/FileLock.h"
#include "platform/Forms.h"
#include "platform/TextFiles.h"
#include "shell/App.h"
#include "trend/DataFileGuard.h"
#include "trend/PriceText.h"

namespace zel {

using namespace values;

struct PriceImport;  // trend/PriceImport.h

class Trendmenu : public FormModule {
public:
    explicit Trendmenu(App& app);
    std::string helpSection() const override { return "database"; }
    void Load() override;
    void Shown() override;
    void ModelChanged() override;
    platform::Control* initialFocus() override { return &LoadaFile; }

    platform::CommandButton &LoadaFile, &Saveafile, &OpenDbase, &SortDBase, &ShowRatios, &ShowTGraph, &ExitMenu;
    platform::Label& InfoLabel;

    // Shows " File in Memory = " and the title, or hides the label when there is no title.
    void UpdateInfoLabel();

    // Opens the file chosen in the file dialog, or the file given (named on
    // the command line) as if it had been chosen there.
    void OpenTrendFile(const std::optional<std::string>& given = std::nullopt);
    void SaveTrendFile();
    void SortByDate();
    void LeaveMenu();

private:
    // Asks whether to go back and save the changed records; true for Yes.
    bool wantsToSaveFirst();
    // The open goes on here when the import assistant closes.
    void afterColumnsChosen(const PriceImport& import);
    // Reads the data file chosen (its text, and its stamp taken before it was
    // read) into a database of its own, and puts that in place of the one in
    // memory only once all of it read and its first dates are dates, and the
    // user does not go back to save the records in memory (false then);
    // otherwise the database in memory stays and the message says why.
    bool readDatabase(const std::string& text, const platform::FileStamp& stamp, const OpenGuard& guard);
    // The end of every open: the entry form shows the database in memory, or
    // the menu does when the user goes back to save it.
    void finishOpen(bool onEntryForm = true);
    std::string tooLargeMessage(const FileStart& file) const;
    // Writes the database to the file chosen, as the kind of file chosen,
    // once the questions that guard the file are answered.
    void saveChosenFile(int kind);
    // Writes the database to the path, as a database or a sheet; what the
    // user is told when that failed, or nothing when it was written.
    std::string writeDatabase(const std::string& path, bool asSheet);
    // Shows the menu again when the open or save flow is left by an error it
    // did not expect, so the screen never stays with the background alone.
    class MenuComesBack {
    public:
        explicit MenuComesBack(Trendmenu& menu) : menu_(menu) {}
        ~MenuComesBack();
        MenuComesBack(const MenuComesBack&) = delete;
        MenuComesBack& operator=(const MenuComesBack&) = delete;
        void done() { done_ = true; }

    private:
        Trendmenu& menu_;
        bool done_ = false;
    };
};

// At the start of the run, with the main menu loaded: goes to the database
// menu as its button on the main menu does, and opens the file there as the
// menu's Open would, so the run starts on the entry form with it (or with the
// message why it could not be read over the menu).
void openFileAtStart(App& app, const std::string& path);

}  // namespace zel
