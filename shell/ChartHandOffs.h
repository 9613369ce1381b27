// The hand-off between the calculators and the charts form: what the chart of
// each kind draws and which form set it, so that the charts form draws the
// result it was handed and goes back to the form it came from. A calculator
// declares its kinds as ChartHandOff values in its own folder; the registry
// adds them under the calculator's name.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/ChartKind.h"

namespace zel {

// What the charts form draws of a calculator's result.
enum class ChartShape : std::uint8_t {
    // A bar a year: the value at the end of each year (column 4 of the year table), the year under its bar.
    Years,
    // A bar a year at its start: the first bar the value the first box holds, then the end of each year before.
    YearStarts,
    // A bar an entry of the comparison table, its label in the legend, on an axis of amounts ("Value $").
    Amounts,
    // The same on an axis of rates ("Gain %").
    Rates,
};

// A comparison chart draws the entries; the others draw the year table.
bool isComparison(ChartShape shape);

// A chart kind as its calculator declares it.
struct ChartHandOff {
    ChartKind kind = ChartKind::None;
    ChartShape shape = ChartShape::Years;
    // A form whose modes chart differently: while FormMode is otherMode it draws otherShape.
    std::optional<std::int16_t> otherMode{};
    ChartShape otherShape = ChartShape::Years;

    ChartShape shapeIn(std::int16_t formMode) const { return otherMode && *otherMode == formMode ? otherShape : shape; }
};

// Every chart kind of the program with the form that hands it over.
class ChartHandOffs {
public:
    // A kind added twice, or ChartKind::None, is a programming error and throws std::logic_error.
    void add(const std::string& form, const ChartHandOff& handOff);
    // The hand-off of a kind, and the form that sets it and gets the screen back from the charts. A kind that no
    // calculator declared (ChartKind::None among them) throws std::logic_error.
    const ChartHandOff& of(ChartKind kind) const;
    const std::string& formOf(ChartKind kind) const;
    // The kinds declared, in their order of numbers.
    std::vector<ChartKind> kinds() const;

private:
    struct Entry {
        std::string form;
        ChartHandOff handOff;
    };
    const Entry& entry(ChartKind kind) const;
    std::map<ChartKind, Entry> entries_;
};

}  // namespace zel
