// How long the grid takes to fill a table of 53 rows of four columns cell by
// cell and to clear its body again, as a calculation does on every click.
// Runs the real grid on the offscreen platform.
//
//   build/scripts/grid_bench
#include <benchmark/benchmark.h>


#include "platform/Forms.h"
#include "platform/Grid.h"
#include "platform/Services.h"

namespace {

void FillAndClearFiftyThreeRows(benchmark::State& bench) {
    platform::Form form("Grid");
    platform::Grid& grid = form.addGrid("Grid1");
    grid.move(2295, 60, 7170, 5835);
    grid.setCols(4);
    grid.setRows(54);
    form.show();
    for (auto _ : bench) {
        for (int r = 1; r < 54; ++r)
            for (int c = 0; c < 4; ++c) {
                grid.setRow(r);
                grid.setCol(c);
                grid.setText("1,234,567.89");
            }
        benchmark::DoNotOptimize(grid.textAt(53, 3));
        grid.clearBody();
    }
    if (!grid.textAt(53, 3).empty()) bench.SkipWithError("the body was not cleared");
}
BENCHMARK(FillAndClearFiftyThreeRows)->Unit(benchmark::kMicrosecond);

}  // namespace
