// How long "&Calculate" takes on the investment growth form: a 50-year
// growth table with its grid filled, and a comparison table of 23 rows.
// Runs the real form on the offscreen platform.
//
//   build/scripts/calc_bench
#include <benchmark/benchmark.h>

#include <filesystem>

#include "FormRegistry.h"
#include "calculators/growth/CalcInpt.h"
#include "platform/Services.h"

namespace {

struct Program {
    Program() : app((std::filesystem::temp_directory_path()).string()) {
        platform::setMessageHandler([](const platform::MessageRecord&) { return platform::MsgResult::OK; });
        zel::registerProgramForms(app);
        app.state.CurrencySymbol.assign(1, '$');
    }
    ~Program() {
        app.unload("CalcInpt");
        platform::processEvents();
        platform::setMessageHandler(nullptr);
    }
    zel::CalcInpt& open(std::int16_t mode) {
        app.state.FormMode = mode;
        app.show("CalcInpt");
        return app.get<zel::CalcInpt>("CalcInpt");
    }
    zel::App app;
};

void GrowthFiftyYears(benchmark::State& bench) {
    Program program;
    zel::CalcInpt& form = program.open(1);
    program.app.state.InputValues(4) = zel::Currency::fromInt(50);
    for (auto _ : bench) {
        form.Calc.click();
        benchmark::DoNotOptimize(form.Grid1.textAt(52, 3));
    }
    if (form.Grid1.textAt(52, 0) != "Total:") bench.SkipWithError("the table was not filled");
}
BENCHMARK(GrowthFiftyYears)->Unit(benchmark::kMillisecond);

void ComparisonTwentyThreeRows(benchmark::State& bench) {
    Program program;
    for (auto _ : bench) {
        bench.PauseTiming();
        // A fresh form each time: the table holds 23 rows at most.
        program.app.unload("CalcInpt");
        platform::processEvents();
        zel::CalcInpt& form = program.open(2);
        bench.ResumeTiming();
        for (int row = 0; row < 23; ++row) form.Calc.click();
        benchmark::DoNotOptimize(form.Grid1.textAt(23, 7));
        if (form.ComparisonCount != 23) bench.SkipWithError("the table did not reach 23 rows");
    }
}
BENCHMARK(ComparisonTwentyThreeRows)->Unit(benchmark::kMillisecond);

}  // namespace
