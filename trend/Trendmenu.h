// The database menu: open and save the data file, the entry form, the sort,
// the averages and the trend chart, and the way back to the main menu.
#pragma once

#include "platform/Forms.h"
#include "shell/App.h"

namespace zel {

class Trendmenu : public FormModule {
public:
    explicit Trendmenu(App& app);
    void Load() override;
    void Shown() override;
    void ModelChanged() override;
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
};

}  // namespace zel
