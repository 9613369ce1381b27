// The database menu: open and save the data file, the entry form, the sort,
// the averages and the trend chart, and the way back to the main menu.
#pragma once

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
inline constexpr const char* kChangedQuestion =
    " file in memory will be erased. Do you want to go back and save it to disk?.";
inline constexpr const char* kChangedTitle = "Changed File in Memory";
inline constexpr const char* kSortErrorMessage = "Cannot sort file as dates are different format. Should be ";
inline constexpr const char* kNoDataForGraph =
    "No Data to work with. Go to Add and Edit Database and create a file or Open a File from Disk - Sample.ZLV";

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
    void emptyAfterFailedOpen();
    void ClearRatios();
};

}  // namespace zel
