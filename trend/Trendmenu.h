// The database menu: open and save the data file, the entry form, the sort,
// the averages and the trend chart, and the way back to the main menu.
#pragma once

#include <string>

#include "platform/Forms.h"
#include "shell/App.h"

namespace zel {

inline constexpr const char* kLoadErrorMessage = "File not found or wrong format. Check Filename and/or Directory.";
inline constexpr const char* kLoadErrorTitle = "Loading Error";
inline constexpr const char* kDateErrorMessage = "Wrong Date Format in File. Should be ";
inline constexpr const char* kDateErrorTitle = "Load Error";
inline constexpr const char* kNoRecordsToSave = "No Records to Save";
inline constexpr const char* kSaveErrorMessage = " Bad Filename. Must be in the form MYFILE.ZLV";
inline constexpr const char* kSaveErrorTitle = "Saving Error";
inline constexpr const char* kNotSaved = "The database was not saved: ";
inline constexpr const char* kNotSavedBecauseOfDate = "The database was not saved: the date of record ";
inline constexpr const char* kNotSavedBecauseOfFigure =
    "The database was not saved: it holds a figure too large to be written.";
inline constexpr const char* kChangedQuestion =
    " file in memory will be erased. Do you want to go back and save it to disk?.";
inline constexpr const char* kChangedTitle = "Changed File in Memory";
inline constexpr const char* kSortErrorMessage = "Cannot sort file as dates are different format. Should be ";
inline constexpr const char* kNoDataForGraph =
    "No Data to work with. Go to Add and Edit Database and create a file or Open a File from Disk - Sample.ZLV";

inline constexpr const char* kAmbiguousDatesMessage =
    "The dates in this file can be read day first or month first. Write them as 2025-12-19 (year, month, day) and "
    "open the file again.";
inline constexpr const char* kPriceHistoryTitle = "Price History";

class Trendmenu : public FormModule {
public:
    explicit Trendmenu(App& app);
    std::string helpSection() const override { return "database"; }
    void Load() override;
    platform::Control* initialFocus() override { return &LoadaFile; }

    platform::CommandButton &LoadaFile, &Saveafile, &OpenDbase, &SortDBase, &ShowRatios, &ShowTGraph, &ExitMenu;
    platform::Label& InfoLabel;

    // Shows " File in Memory = " and the title, or hides the label when there is no title.
    void UpdateInfoLabel();

    void OpenTrendFile();
    void SaveTrendFile();
    void SortByDate();
    void LeaveMenu();

private:
    // Asks whether to go back and save the changed records; true for Yes.
    bool wantsToSaveFirst();
    void CheckFileDates();
    // Reads the price history chosen into the database; a file that gives no
    // weeks leaves the database in memory as it was.
    void importPriceHistory();
    // Writes the database to the path; what the user is told when that
    // failed, or nothing when it was written.
    std::string writeDatabase(const std::string& path);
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
    void emptyAfterFailedOpen();
    void ClearRatios();
};

}  // namespace zel
