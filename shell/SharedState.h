// The program-wide variables through which the forms exchange everything.
// At program start every number is 0, every text empty and every array
// undimensioned.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "shell/ChartKind.h"
#include "values/Values.h"

namespace platform {
struct HeldFile;  // platform/FileLock.h: only the database's own modules look inside
}  // namespace platform

namespace zel {

using namespace values;

struct SharedState;

// What keeps the database in memory while it holds records not yet saved
// (the recovery journal, trend/RecoveryJournal.h), so that a run that ends
// without a save loses none of them. The database's own operations tell it of
// every change (trend/Database.h), so no form has to.
class DatabaseJournal {
public:
    virtual ~DatabaseJournal() = default;
    // The database changed: what it holds now is kept at once, while it holds records unsaved.
    virtual void changed(const SharedState& state) = 0;
    // Nothing in memory is unsaved any longer: what was kept goes.
    virtual void nothingUnsaved() = 0;
    // What is unsaved is kept now (the desktop's session is being saved); the run goes on.
    virtual void keepNow(const SharedState& state) = 0;
    // The run ends without a save: what is unsaved is kept for the next start
    // and stays kept, whatever the run does on its way out.
    virtual void keepForNextStart(const SharedState& state) = 0;
};

// The values of EntryActive, which arms the conversion of the input box being edited.
inline constexpr std::int16_t kEntryIdle = 0;   // no entry under way: leaving a box changes nothing
inline constexpr std::int16_t kEntryArmed = 1;  // a key, a pick or Delete began one: leaving the box converts its text

// LoopIndex while a calculator is open: the rows its grid is set up with on load (a table of entries may set up fewer).
inline constexpr std::int16_t kStartGridRows = 25;

// InputValues: one index for each input box of the calculator that is open, as its calculation's header names them
// (and as its form declares its boxes); index 0 is never used.
inline constexpr int kFirstInput = 1;
// The charts form reads the first box of a calculator whose chart starts at what that box holds
// (ChartShape::YearStarts).
inline constexpr int kStartValueInput = kFirstInput;

// Which form opened the trend chart and gets the screen back (GraphReturnTo).
enum class TrendChartOpener : std::int16_t {
    None = 0,
    Averatios = 1,  // the averages sheet
    Trendmenu = 2,  // the database menu
};

struct SharedState {
    // Settings and start-up values.
    std::string CurrencySymbol;          // put in front of amounts; "$" when empty after start-up
    std::string UserName;                // shown at the foot of the main menu
    std::int16_t PrinterFontChoice = 0;  // 0 the printer's standard font, 6 Courier New 11 point
    std::int16_t LinesPerPage = 0;       // printable lines per page
    std::string TodayText;               // today's date in the short date form

    // Calculator exchange.
    Array1<Currency> InputValues;                     // the values of a calculator's input boxes, from kFirstInput
    std::int16_t EntryActive = kEntryIdle;            // kEntryArmed: leaving the box being edited converts its text
    std::int16_t HelpShown = 0;                       // 1 while a calculator shows its help text
    std::int16_t ResultRows = 0;                      // rows of the last calculation; 0 = nothing to chart
    zel::ChartKind ChartKind = zel::ChartKind::None;  // which calculator opened the charts form
    std::string ChartTitle;                           // the chart's title
    Array2<Currency> CompareValues;                   // (column, row) values of the comparison entries
    Array2<std::string> CompareLabels;                // (column, row) labels of the comparison entries
    Array1<std::string> ReportTitles;                 // spare report texts
    Array1<std::string> GridTitles;                   // index 1: the comparison text of the calculators
    std::int16_t FormMode = 0;                        // which mode or caller the next form serves
    std::int16_t LoopIndex = 0;                       // a calculator's grid rows on load; the trend forms' file loops
    Array2<Cell> TrendData;                           // (column, row): the records, or a calculator's year table

    // Trend database.
    std::int16_t RecordCount = 0;
    Array2<Cell> EarningsData;  // (column, row): year and earnings
    std::int16_t EarningsCount = 0;
    std::string DatabaseTitle;
    float EarningsFactor = 0;
    std::string FileInMemory;
    std::int16_t DataChanged = 0;
    std::string DialogFileName;
    std::string DialogStartName;
    std::int16_t CorrectRecordNumber = 0;
    TrendChartOpener GraphReturnTo = TrendChartOpener::None;
    std::int16_t WeeksMode = 0;
    // The data file the database in memory came from or went to, as the disk
    // held it then, with the lock that tells other copies it is open here;
    // none while the database is no file's.
    std::shared_ptr<platform::HeldFile> databaseFile;
    // Keeps the records unsaved for the next start; none where the program
    // keeps no state between runs.
    std::shared_ptr<DatabaseJournal> journal;
    // The columns of a price history chosen in its import assistant (1 the
    // first, 0 none: the assistant was cancelled) and the order of its dates
    // (1 day first, 2 month first).
    std::int16_t PriceDateColumn = 0;
    std::int16_t PriceValueColumn = 0;
    std::int16_t PriceDateOrder = 0;

    // The text of the years a calculator's withdrawals lasted, for its report.
    std::string IncomeYearsText;
};

}  // namespace zel
