// Which calculator handed its result to the charts form (ChartKind in the
// shared state). Each calculator declares its kinds in its own folder, under
// the numbers the forms give them (namespace chartkind), and what each draws
// (shell/ChartHandOffs.h); the registry tells the App which form set which.
#pragma once

#include <cstdint>

namespace zel {

enum class ChartKind : std::int16_t {
    // No calculator has handed over a chart: the start value, what a calculator leaves on its way out, and the kind
    // that no calculator declares.
    None = 0,
};

}  // namespace zel
