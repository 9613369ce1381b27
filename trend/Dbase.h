// The entry form of the database: the title, the times-earnings factor, up
// to five years of earnings and the records. A record is typed into the
// entry row above the grid and added at the top (Enter, Enter); a record is
// corrected through the prompt InRecNum; Delete All empties the database.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Forms.h"
#include "platform/Grid.h"
#include "shell/App.h"
#include "trend/FilledBoxes.h"

namespace zel {

using namespace values;

class Dbase : public FormModule {
public:
    explicit Dbase(App& app);
    std::string helpSection() const override { return "database"; }
    void Load() override;
    platform::Control* initialFocus() override { return &InValue; }

    platform::TextBox& DBName;
    platform::Label &Label2, &Label3, &Label4;
    std::array<platform::TextBox*, 5> InDatext{}, InEarnTxt{};
    platform::Label& Label6;
    platform::TextBox& TEFName;
    platform::Label& InNew;
    platform::TextBox &InDate, &InValue;
    platform::Grid& Grid8;
    platform::TextBox& HelpText;
    platform::Label& Label1;  // the strip behind the buttons
    platform::CommandButton &Exitbut, &Printit, &ToRatios, &NewFile, &CorrRecord, &AddRecord;

    // The date proposed for the next record.
    Date NextDate;

    void RefreshEntryForm();
    void FillRecordGrid();
    void SetNextDate();

    // The help text shown beside the grid.
    std::string helpText() const;

private:
    // The form's build: the boxes, labels, grid and buttons in their places
    // and tab order (the earnings boxes are made here), then the handlers.
    void placeControls();
    void connectEvents();
    void SetUpRecordGrid();
    void AddRecord_Click();
    void CorrRecord_Click();
    // The prompt's answer; `before` is the record under correction when it was
    // shown (0 for none), kept when the prompt was cancelled or refused.
    void afterRecordNumber(std::int16_t before);
    // Adds the entry row as a new record, or stores it back into the record under correction.
    void addEntryRow(double value);
    void storeEntryRow(double value);
    // Takes the factor box and closes the earnings rows up (Exit and Ratios).
    void CollectEarnings();
    void NewFile_Click();
    void Exitbut_Click();
    void ToRatios_Click();
    // The steps of FillRecordGrid, without its trap.
    void fillRows();
    void showEarningsRow(int row);

    // The boxes the form fills, to tell what the user changed.
    FilledBoxes filled_;
};

}  // namespace zel
