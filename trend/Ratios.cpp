#include "trend/Ratios.h"

#include <cmath>
#include <iterator>
#include <stdexcept>

#include "trend/Messages.h"
#include "trend/RecordColumns.h"
#include "values/Helpers.h"

namespace zel {

using namespace values;

using enum SheetLabel;

namespace {

const char* const kAmount = "####,,###.00";
const char* const kRiskPicture = "###.00%";

std::string countCaption(const SharedState& state, const char* unit) {
    return Str(Cell(state.RecordCount)) + unit;
}

// Empty, or a number equal to 0; a text that is not a number raises Type mismatch.
bool emptyOrZero(const Cell& cell) {
    return cell.isEmpty() || cell.toDouble() == 0;
}

// A figure past the range of a double (a sum or a quotient of values near
// its limits) is a fault in the data, never a figure to show.
double finite(double value) {
    if (!std::isfinite(value)) raise(ErrorKind::Overflow);
    return value;
}

double divide(double a, double b) {
    if (b == 0) raise(a == 0 ? ErrorKind::Overflow : ErrorKind::DivisionByZero);
    return finite(a / b);
}

// -1, 0 or 1 as a lies below, at or above b once both are taken to four
// decimals, the precision of the money the values are: the sums of equal
// values differ from one another in their last binary digits, never there.
// Beyond the range of currency a double has no four decimals to round.
int compareAtCurrencyPrecision(double a, double b) {
    try {
        const Currency ca = toCurrency(a), cb = toCurrency(b);
        return ca < cb ? -1 : ca > cb ? 1 : 0;
    } catch (const RuntimeError&) {
        return a < b ? -1 : a > b ? 1 : 0;
    }
}

struct ChangeRow {
    SheetLabel caption;
    SheetLabel value;
};
// The rows of the earnings changes, for the years of earnings rows 2 .. 5.
constexpr std::array<ChangeRow, 4> kChangeRows = {ChangeRow{ChangeCaption1, Change1},
                                                  {ChangeCaption2, Change2},
                                                  {ChangeCaption3, Change3},
                                                  {ChangeCaption4, Change4}};

struct Window {
    SheetLabel label;
    int size;  // 0: all values
};
constexpr std::array<Window, kAverageWindows> kWindows = {Window{Average2, 2}, {Average4, 4},   {Average6, 6},
                                                          {Average8, 8},       {Average26, 26}, {Average52, 52},
                                                          {Average104, 104},   {AverageAll, 0}};
static_assert(kWindows[WindowOf2].size == 2 && kWindows[WindowOf8].size == 8 && kWindows[WindowOfAll].size == 0,
              "kWindows stands in the order of AverageWindow");

// The sheet of an empty database: figures cleared, no earnings year, no
// change captions, no risk caption.
LabelTexts emptySheet(const SharedState& state) {
    LabelTexts texts = ClearRatios(state);
    texts.push_back({EarningsCaption, " Annual Earnings "});
    for (const ChangeRow& row : kChangeRows) texts.push_back({row.caption, ""});
    texts.push_back({RiskCaption, ""});
    return texts;
}

}  // namespace

namespace {

// Each figure of the sheet and the form's control that shows it, in the
// order of SheetLabel.
struct SheetControl {
    SheetLabel label;
    const char* control;
};
constexpr SheetControl kSheetControls[] = {
    {Title, "Label2"},
    {Caption2, "Label4"},
    {Average2, "Label11"},
    {Caption4, "Label5"},
    {Average4, "Label12"},
    {Caption6, "Label6"},
    {Average6, "Label13"},
    {Caption8, "Label7"},
    {Average8, "Label14"},
    {Caption26, "Label8"},
    {Average26, "Label15"},
    {Caption52, "Label34"},
    {Average52, "Label35"},
    {Caption104, "Label28"},
    {Average104, "Label29"},
    {CaptionAll, "Label52"},
    {AverageAll, "Label53"},
    {Direction, "Label16"},
    {Last, "Label41"},
    {LastToHigh, "Label37"},
    {LastToLow, "Label38"},
    {High, "Label19"},
    {Low, "Label20"},
    {HighToLow, "Label27"},
    {EarningsCaption, "Label42"},
    {Earnings, "Label43"},
    {ChangeCaption1, "Label23"},
    {Change1, "Label24"},
    {ChangeCaption2, "Label44"},
    {Change2, "Label31"},
    {ChangeCaption3, "Label46"},
    {Change3, "Label32"},
    {ChangeCaption4, "Label47"},
    {Change4, "Label33"},
    {PriceEarnings, "Label22"},
    {RiskCaption, "Label10"},
    {Risk, "Label17"},
    {OutlookCaption, "Label49"},
    {Outlook, "Label50"},
    {PeriodSwitch, "WeekPoints"},
};
constexpr std::size_t kSheetLabelCount = std::size(kSheetControls);

constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < kSheetLabelCount; ++i)
        if (static_cast<std::size_t>(kSheetControls[i].label) != i) return false;
    return static_cast<std::size_t>(PeriodSwitch) + 1 == kSheetLabelCount;
}
static_assert(inEnumOrder(), "kSheetControls names every sheet label once, in the order of SheetLabel");

}  // namespace

const char* labelName(SheetLabel label) {
    const auto i = static_cast<std::size_t>(label);
    if (i >= kSheetLabelCount) throw std::logic_error("a sheet label without a control");
    return kSheetControls[i].control;
}

const std::vector<SheetLabel>& ratioValueLabels() {
    static const std::vector<SheetLabel> labels = {
        Average2,  Average4, Average6,   Average8,  Average26,     Average52, Average104, AverageAll,
        Direction, Last,     LastToHigh, LastToLow, High,          Low,       HighToLow,  Earnings,
        Change1,   Change2,  Change3,    Change4,   PriceEarnings, Risk,      Outlook};
    return labels;
}

LabelTexts ClearRatios(const SharedState& state) {
    LabelTexts texts;
    for (const Window& w : kWindows) texts.push_back({w.label, " "});
    texts.push_back({Direction, " "});
    texts.push_back({Last, "  "});
    texts.push_back({High, "  "});
    texts.push_back({Low, "  "});
    texts.push_back({LastToHigh, ""});
    texts.push_back({LastToLow, ""});
    texts.push_back({HighToLow, ""});
    for (const ChangeRow& row : kChangeRows) texts.push_back({row.value, ""});
    texts.push_back({PriceEarnings, "  "});
    texts.push_back({Risk, ""});
    texts.push_back({Outlook, "  "});
    texts.push_back({OutlookCaption, ""});
    texts.push_back({Earnings, state.CurrencySymbol + "   "});
    texts.push_back({CaptionAll, countCaption(state, " Weeks (All)")});
    return texts;
}

LabelTexts ShowPeriodCaptions(const SharedState& state) {
    const bool values = state.WeeksMode == 1;
    LabelTexts texts;
    texts.push_back({PeriodSwitch, values ? "Change to Weeks" : "Change to Data Values"});
    const std::array<std::pair<SheetLabel, const char*>, 7> periods = {
        std::pair{Caption2, "2"}, {Caption4, "4"},   {Caption6, "6"},    {Caption8, "8"},
        {Caption26, "26"},        {Caption52, "52"}, {Caption104, "104"}};
    for (const auto& [label, count] : periods)
        texts.push_back({label, std::string(" ") + count + (values ? " Data values" : " Weeks")});
    texts.push_back({CaptionAll, countCaption(state, values ? " Values (All)" : " Weeks (All)")});
    return texts;
}

namespace {

// One pass over the records, newest first: the running sum, High and Low,
// and the sums of the windows, which give the averages. A value that is no
// number leaves its text in failingValue as the error goes on.
void sumRecords(const SharedState& state, RatioFigures& f, std::string& failingValue) {
    const int n = state.RecordCount;
    std::array<double, kAverageWindows> sums{};
    std::array<bool, kAverageWindows> reached{};
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        const Cell& cell = state.TrendData(kValueColumn, i);
        double v = 0;
        try {
            v = cell.toDouble();
            sum = finite(sum + v);
        } catch (const RuntimeError&) {
            failingValue = cell.toText();
            throw;
        }
        if (i == 1) {
            f.high = f.low = f.last = v;
        } else {
            if (v > f.high) f.high = v;
            if (v < f.low) f.low = v;
        }
        for (std::size_t w = 0; w < kWindows.size(); ++w) {
            if (i == kWindows[w].size || (kWindows[w].size == 0 && i == n)) {
                sums[w] = sum;
                reached[w] = true;
            }
        }
    }

    for (std::size_t w = 0; w < kWindows.size(); ++w) {
        const int size = kWindows[w].size == 0 ? n : kWindows[w].size;
        f.averages[w] = reached[w] ? sums[w] / size : 0;
    }
}

// The differences, the price/earnings block, the earnings changes and the market direction.
void computeRatios(const SharedState& state, RatioFigures& f) {
    f.highLow = divide(f.high, f.low) - 1;
    f.lastHigh = divide(f.last, f.high) - 1;
    f.lastLow = divide(f.last, f.low) - 1;

    const Array2<Cell>& earnings = state.EarningsData;
    const Cell& latest = earnings(kEarningsColumn, 1);
    const double factor = state.EarningsFactor;
    f.hasPE = !emptyOrZero(latest);
    if (f.hasPE) {
        f.pe = divide(f.last, latest.toDouble());
        f.risk = -divide(f.pe - factor, f.pe);
        // The target is the factor times the earnings, however small the risk.
        f.target = finite(f.last + f.risk * f.last);
        // A risk the sheet shows as .00% is none: the caption says the price
        // could remain, in black.
        if (formatNumber(f.risk, kRiskPicture) == formatNumber(0.0, kRiskPicture)) f.risk = 0;
    }

    for (int j = 1; j <= state.EarningsCount - 1; ++j)
        f.changes[static_cast<std::size_t>(j)] = toCurrency(
            divide(earnings(kEarningsColumn, j).toDouble(), earnings(kEarningsColumn, j + 1).toDouble()) - 1);

    // Fewer than eight points overrule the comparison.
    const int trend = compareAtCurrencyPrecision(f.averages[WindowOf2], f.averages[WindowOf8]);
    f.direction = trend > 0 ? "Upswing" : trend < 0 ? "Downswing" : "Sideways";
    if (compareAtCurrencyPrecision(f.averages[WindowOf8], 0) == 0) f.direction = "Need 8 Points";
}

// The sheet's texts of the figures, and the risk's colour.
void writeFigures(const SharedState& state, const RatioFigures& f, RatiosSheet& sheet) {
    LabelTexts& texts = sheet.texts;
    const Array2<Cell>& earnings = state.EarningsData;
    const Cell& latest = earnings(kEarningsColumn, 1);
    for (std::size_t w = 0; w < kWindows.size(); ++w)
        texts.push_back({kWindows[w].label, formatNumber(f.averages[w], kAmount) + " "});
    texts.push_back({Direction, f.direction + " "});
    texts.push_back({Last, formatNumber(f.last, kAmount) + "  "});
    texts.push_back({High, formatNumber(f.high, kAmount) + "  "});
    texts.push_back({Low, formatNumber(f.low, kAmount) + "  "});
    texts.push_back({LastToHigh, formatNumber(f.lastHigh, "#,,###.00%")});
    texts.push_back({LastToLow, formatNumber(f.lastLow, "####.00%")});
    texts.push_back({HighToLow, formatNumber(f.highLow, "###,,###.00%")});
    texts.push_back({CaptionAll, countCaption(state, " Weeks (All)")});

    const Cell& year = earnings(kEarningsYearColumn, 1);
    if (!emptyOrZero(year)) {
        texts.push_back({EarningsCaption, " Annual Earnings " + year.toText()});
        texts.push_back({Earnings, state.CurrencySymbol + (f.hasPE ? formatCell(latest, "#,,###.00") : "") + "  "});
    } else {
        texts.push_back({EarningsCaption, " Annual Earnings "});
        texts.push_back({Earnings, ""});
    }

    for (std::size_t k = 2; k <= 5; ++k) {
        const ChangeRow& row = kChangeRows[k - 2];
        const Cell& y = earnings(kEarningsYearColumn, static_cast<int>(k));
        if (!emptyOrZero(y)) {
            texts.push_back({row.caption, " Change " + y.toText() + " - " +
                                              earnings(kEarningsYearColumn, static_cast<int>(k) - 1).toText()});
            texts.push_back({row.value, formatNumber(f.changes[k - 1], "###.00%")});
        } else {
            texts.push_back({row.caption, ""});
            texts.push_back({row.value, ""});
        }
    }

    texts.push_back({Risk, f.hasPE ? formatNumber(f.risk, kRiskPicture) : ""});
    if (f.hasPE && f.risk < 0) sheet.riskInRed = true;

    if (!f.hasPE) {
        for (SheetLabel label : {OutlookCaption, Outlook, RiskCaption, PriceEarnings}) texts.push_back({label, ""});
        return;
    }
    texts.push_back({OutlookCaption, f.risk > 0   ? " Could Rise to:"
                                     : f.risk < 0 ? " Could Drop to:"
                                                  : " Could Remain at:"});
    texts.push_back({Outlook, formatNumber(f.target, "##,,###.00") + "  "});
    texts.push_back({RiskCaption, " Risk at" + Str(Cell(state.EarningsFactor)) + " times Earnings"});
    texts.push_back({PriceEarnings, formatNumber(f.pe, "###,,###.00") + "  "});
}

}  // namespace

RatiosSheet CalculateRatios(const SharedState& state) {
    RatiosSheet sheet;
    LabelTexts& texts = sheet.texts;
    RatioFigures& f = sheet.figures;
    texts.push_back({Title, state.DatabaseTitle});
    const int n = state.RecordCount;
    if (n <= 1) {
        // Nothing to average: the sheet must not go on showing another database's figures.
        const LabelTexts empty = emptySheet(state);
        texts.insert(texts.end(), empty.begin(), empty.end());
        return sheet;
    }

    bool summing = false;
    std::string failingValue;
    // Texts written before a failure are kept; everything else is cleared first.
    const std::size_t before = texts.size();
    try {
        sheet.riskInRed = false;

        summing = true;
        sumRecords(state, f, failingValue);
        summing = false;
        computeRatios(state, f);
        writeFigures(state, f, sheet);
    } catch (const RuntimeError&) {
        sheet.error = kDataErrorMessage;
        if (summing) sheet.error += failingValue;
        const LabelTexts empty = emptySheet(state);
        texts.insert(texts.begin() + static_cast<std::ptrdiff_t>(before), empty.begin(), empty.end());
    }
    return sheet;
}

}  // namespace zel
