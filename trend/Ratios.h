// The averages sheet as plain computation over the trend database: the moving
// averages of the newest 2, 4, 6, 8, 26, 52 and 104 values and of all values,
// the market direction, the newest value against the highest and lowest, the
// earnings changes and the price/earnings block. The results are the texts of
// the averages form's labels, in the order the calculation writes them, so
// the form only copies them into its labels.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shell/SharedState.h"

namespace zel {

using namespace values;

// The figures and captions of the averages form that the calculation
// writes, by what they show, and the check box, whose caption offers the
// other kind of period. The form's control of each (Average2 is Label11)
// stands in one table beside labelName. PeriodSwitch stays the last, so a
// loop up to it meets every one.
enum class SheetLabel {
    Title,  // the database's title
    // The period captions and the averages beside them.
    Caption2,
    Average2,
    Caption4,
    Average4,
    Caption6,
    Average6,
    Caption8,
    Average8,
    Caption26,
    Average26,
    Caption52,
    Average52,
    Caption104,
    Average104,
    CaptionAll,
    AverageAll,
    Direction,  // the market direction
    // The ratios: last, high and low, their differences, and the earnings.
    Last,
    LastToHigh,  // Last / High - 1
    LastToLow,   // Last / Low - 1
    High,
    Low,
    HighToLow,  // High / Low - 1
    EarningsCaption,
    Earnings,
    // The earnings changes: each row's caption and its value, the latest first.
    ChangeCaption1,
    Change1,
    ChangeCaption2,
    Change2,
    ChangeCaption3,
    Change3,
    ChangeCaption4,
    Change4,
    // The price/earnings block.
    PriceEarnings,
    RiskCaption,
    Risk,
    OutlookCaption,  // "Could Rise to:" and its kin
    Outlook,         // where the value could go
    PeriodSwitch,    // the check box
};

// The form's name of the control that shows it ("Label11" for Average2).
const char* labelName(SheetLabel label);

// One label's new text.
struct LabelText {
    SheetLabel label;
    std::string text;
    friend bool operator==(const LabelText&, const LabelText&) = default;
};
using LabelTexts = std::vector<LabelText>;

// The windows of the moving averages, the places of their figures in
// RatioFigures::averages: the newest 2, 4, 6, 8, 26, 52 and 104 values, and all.
enum AverageWindow : std::size_t {
    WindowOf2,
    WindowOf4,
    WindowOf6,
    WindowOf8,
    WindowOf26,
    WindowOf52,
    WindowOf104,
    WindowOfAll,
};
inline constexpr std::size_t kAverageWindows = WindowOfAll + 1;

// The figures behind the texts (for the reader of the sheet and the tests).
struct RatioFigures {
    // A(2), A(4), A(6), A(8), A(26), A(52), A(104) and A(all), by AverageWindow.
    std::array<double, kAverageWindows> averages{};
    double last = 0, high = 0, low = 0;
    double highLow = 0, lastHigh = 0, lastLow = 0;  // High/Low - 1, Last/High - 1, Last/Low - 1
    // changes[j]: E(j) / E(j + 1) - 1 to four decimals, for j = 1 .. EarningsCount - 1; 0 otherwise.
    std::array<Currency, 6> changes{};
    bool hasPE = false;  // the latest earnings are neither empty nor 0
    double pe = 0, risk = 0, target = 0;
    std::string direction;
};

struct RatiosSheet {
    LabelTexts texts;  // in the order they are written
    // Set when the calculation reached the risk figure's colour: false for
    // the window-text colour, true for red.
    std::optional<bool> riskInRed;
    // "Check data values for this error: " and, when a value failed while
    // being summed, its text. Empty when the calculation succeeded.
    std::string error;
    RatioFigures figures;
};

// The averages sheet of the database in memory. With one record or none, and
// when the calculation fails, the figures of the database shown before are
// cleared first, so the sheet never shows figures that are not this
// database's; a failed calculation keeps the texts it had written.
RatiosSheet CalculateRatios(const SharedState& state);

// Every figure label blank (its trailing blanks only), the currency symbol
// alone in the earnings label and the count of records in the all-values
// caption. The change captions, the earnings and risk captions, the title,
// the check box and the risk colour are left as they are.
LabelTexts ClearRatios(const SharedState& state);

// The period captions and the check box's caption, in weeks (WeeksMode 0) or
// in data values (WeeksMode 1). Only the wording changes.
LabelTexts ShowPeriodCaptions(const SharedState& state);

// The value labels of the sheet, the ones the printout turns cyan.
const std::vector<SheetLabel>& ratioValueLabels();

}  // namespace zel
