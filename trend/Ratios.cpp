#include "trend/Ratios.h"

#include <cmath>
#include <stdexcept>

#include "values/Helpers.h"
#include "trend/Messages.h"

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
constexpr std::array<ChangeRow, 4> kChangeRows = {
    ChangeRow{Label23, Label24}, {Label44, Label31}, {Label46, Label32}, {Label47, Label33}};

struct Window {
    SheetLabel label;
    int size;  // 0: all values
};
constexpr std::array<Window, 8> kWindows = {Window{Label11, 2}, {Label12, 4},  {Label13, 6},   {Label14, 8},
                                            {Label15, 26},      {Label35, 52}, {Label29, 104}, {Label53, 0}};

// The sheet of an empty database: figures cleared, no earnings year, no
// change captions, no risk caption.
LabelTexts emptySheet(const SharedState& state) {
    LabelTexts texts = ClearRatios(state);
    texts.push_back({Label42, " Annual Earnings "});
    for (const ChangeRow& row : kChangeRows) texts.push_back({row.caption, ""});
    texts.push_back({Label10, ""});
    return texts;
}

}  // namespace

const char* labelName(SheetLabel label) {
    switch (label) {
        // clang-format off
        case Label2: return "Label2";
        case Label4: return "Label4";
        case Label11: return "Label11";
        case Label5: return "Label5";
        case Label12: return "Label12";
        case Label6: return "Label6";
        case Label13: return "Label13";
        case Label7: return "Label7";
        case Label14: return "Label14";
        case Label8: return "Label8";
        case Label15: return "Label15";
        case Label34: return "Label34";
        case Label35: return "Label35";
        case Label28: return "Label28";
        case Label29: return "Label29";
        case Label52: return "Label52";
        case Label53: return "Label53";
        case Label16: return "Label16";
        case Label41: return "Label41";
        case Label37: return "Label37";
        case Label38: return "Label38";
        case Label19: return "Label19";
        case Label20: return "Label20";
        case Label27: return "Label27";
        case Label42: return "Label42";
        case Label43: return "Label43";
        case Label23: return "Label23";
        case Label24: return "Label24";
        case Label44: return "Label44";
        case Label31: return "Label31";
        case Label46: return "Label46";
        case Label32: return "Label32";
        case Label47: return "Label47";
        case Label33: return "Label33";
        case Label22: return "Label22";
        case Label10: return "Label10";
        case Label17: return "Label17";
        case Label49: return "Label49";
        case Label50: return "Label50";
        case WeekPoints: return "WeekPoints";
            // clang-format on
    }
    throw std::logic_error("a sheet label without a name");
}

const std::vector<SheetLabel>& ratioValueLabels() {
    static const std::vector<SheetLabel> labels = {
        Label11, Label12, Label13, Label14, Label15, Label35, Label29, Label53, Label16, Label41, Label37, Label38,
        Label19, Label20, Label27, Label43, Label24, Label31, Label32, Label33, Label22, Label17, Label50};
    return labels;
}

LabelTexts ClearRatios(const SharedState& state) {
    LabelTexts texts;
    for (const Window& w : kWindows) texts.push_back({w.label, " "});
    texts.push_back({Label16, " "});
    texts.push_back({Label41, "  "});
    texts.push_back({Label19, "  "});
    texts.push_back({Label20, "  "});
    texts.push_back({Label37, ""});
    texts.push_back({Label38, ""});
    texts.push_back({Label27, ""});
    for (const ChangeRow& row : kChangeRows) texts.push_back({row.value, ""});
    texts.push_back({Label22, "  "});
    texts.push_back({Label17, ""});
    texts.push_back({Label50, "  "});
    texts.push_back({Label49, ""});
    texts.push_back({Label43, state.CurrencySymbol + "   "});
    texts.push_back({Label52, countCaption(state, " Weeks (All)")});
    return texts;
}

LabelTexts ShowPeriodCaptions(const SharedState& state) {
    const bool values = state.WeeksMode == 1;
    LabelTexts texts;
    texts.push_back({WeekPoints, values ? "Change to Weeks" : "Change to Data Values"});
    const std::array<std::pair<SheetLabel, const char*>, 7> periods = {
        std::pair{Label4, "2"}, {Label5, "4"},   {Label6, "6"},   {Label7, "8"},
        {Label8, "26"},         {Label34, "52"}, {Label28, "104"}};
    for (const auto& [label, count] : periods)
        texts.push_back({label, std::string(" ") + count + (values ? " Data values" : " Weeks")});
    texts.push_back({Label52, countCaption(state, values ? " Values (All)" : " Weeks (All)")});
    return texts;
}

namespace {

// One pass over the records, newest first: the running sum, High and Low,
// and the sums of the windows, which give the averages. A value that is no
// number leaves its text in failingValue as the error goes on.
void sumRecords(const SharedState& state, RatioFigures& f, std::string& failingValue) {
    const int n = state.RecordCount;
    std::array<double, 8> sums{};
    std::array<bool, 8> reached{};
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        const Cell& cell = state.TrendData(2, i);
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
    const Cell& latest = earnings(1, 1);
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
        f.changes[static_cast<std::size_t>(j)] =
            toCurrency(divide(earnings(1, j).toDouble(), earnings(1, j + 1).toDouble()) - 1);

    // Fewer than eight points overrule the comparison.
    const int trend = compareAtCurrencyPrecision(f.averages[0], f.averages[3]);
    f.direction = trend > 0 ? "Upswing" : trend < 0 ? "Downswing" : "Sideways";
    if (compareAtCurrencyPrecision(f.averages[3], 0) == 0) f.direction = "Need 8 Points";
}

// The sheet's texts of the figures, and the risk's colour.
void writeFigures(const SharedState& state, const RatioFigures& f, RatiosSheet& sheet) {
    LabelTexts& texts = sheet.texts;
    const Array2<Cell>& earnings = state.EarningsData;
    const Cell& latest = earnings(1, 1);
    for (std::size_t w = 0; w < kWindows.size(); ++w)
        texts.push_back({kWindows[w].label, formatNumber(f.averages[w], kAmount) + " "});
    texts.push_back({Label16, f.direction + " "});
    texts.push_back({Label41, formatNumber(f.last, kAmount) + "  "});
    texts.push_back({Label19, formatNumber(f.high, kAmount) + "  "});
    texts.push_back({Label20, formatNumber(f.low, kAmount) + "  "});
    texts.push_back({Label37, formatNumber(f.lastHigh, "#,,###.00%")});
    texts.push_back({Label38, formatNumber(f.lastLow, "####.00%")});
    texts.push_back({Label27, formatNumber(f.highLow, "###,,###.00%")});
    texts.push_back({Label52, countCaption(state, " Weeks (All)")});

    const Cell& year = earnings(0, 1);
    if (!emptyOrZero(year)) {
        texts.push_back({Label42, " Annual Earnings " + year.toText()});
        texts.push_back({Label43, state.CurrencySymbol + (f.hasPE ? formatCell(latest, "#,,###.00") : "") + "  "});
    } else {
        texts.push_back({Label42, " Annual Earnings "});
        texts.push_back({Label43, ""});
    }

    for (std::size_t k = 2; k <= 5; ++k) {
        const ChangeRow& row = kChangeRows[k - 2];
        const Cell& y = earnings(0, static_cast<int>(k));
        if (!emptyOrZero(y)) {
            texts.push_back(
                {row.caption, " Change " + y.toText() + " - " + earnings(0, static_cast<int>(k) - 1).toText()});
            texts.push_back({row.value, formatNumber(f.changes[k - 1], "###.00%")});
        } else {
            texts.push_back({row.caption, ""});
            texts.push_back({row.value, ""});
        }
    }

    texts.push_back({Label17, f.hasPE ? formatNumber(f.risk, kRiskPicture) : ""});
    if (f.hasPE && f.risk < 0) sheet.riskInRed = true;

    if (!f.hasPE) {
        for (SheetLabel label : {Label49, Label50, Label10, Label22}) texts.push_back({label, ""});
        return;
    }
    texts.push_back({Label49, f.risk > 0 ? " Could Rise to:" : f.risk < 0 ? " Could Drop to:" : " Could Remain at:"});
    texts.push_back({Label50, formatNumber(f.target, "##,,###.00") + "  "});
    texts.push_back({Label10, " Risk at" + Str(Cell(state.EarningsFactor)) + " times Earnings"});
    texts.push_back({Label22, formatNumber(f.pe, "###,,###.00") + "  "});
}

}  // namespace

RatiosSheet CalculateRatios(const SharedState& state) {
    RatiosSheet sheet;
    LabelTexts& texts = sheet.texts;
    RatioFigures& f = sheet.figures;
    texts.push_back({Label2, state.DatabaseTitle});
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
