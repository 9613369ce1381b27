// How long the database's file and sort take with a full database: reading a
// 1000-record file (about 25 KB) into the model, writing it back, and sorting
// 1000 records that stand in reverse order. Each is measured on its own (the
// text alone) and with the disk (the file read or written through the safe write).
//
//   build/scripts/trend_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "trend/DataFiles.h"
#include "trend/TrendFile.h"

namespace {

// A full database: 1000 weekly records newest first, five earnings rows.
zel::SharedState fullDatabase() {
    zel::SharedState state;
    zel::DimTrendTables(state, zel::kFileLastRow);
    state.RecordCount = zel::kMaxRecords;
    state.EarningsCount = 5;
    state.DatabaseTitle = "Larkmoor Balanced Growth Fund";
    state.EarningsFactor = 10;
    for (int row = 1; row <= 5; ++row) {
        state.EarningsData(0, row) = static_cast<std::int16_t>(2025 - row);
        state.EarningsData(1, row) = 1.5 - 0.1 * row;
    }
    const zel::Date newest = zel::makeDate(2025, 11, 28);
    for (int row = 1; row <= zel::kMaxRecords; ++row) {
        state.TrendData(0, row) = static_cast<std::int16_t>(row);
        state.TrendData(1, row) = zel::Date{newest.serial - 7 * (row - 1)};
        state.TrendData(2, row) = 1000.0 + 0.01 * ((row * 7919) % 100000);
    }
    return state;
}

std::string benchFile() {
    return (std::filesystem::temp_directory_path() / "zelvora-bench.zlv").string();
}

void ReadText(benchmark::State& bench) {
    const std::string text = zel::writeTrendFile(fullDatabase());
    zel::SharedState state;
    for (auto _ : bench) {
        zel::readTrendFile(text, state);
        benchmark::DoNotOptimize(state.RecordCount);
    }
    bench.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(ReadText)->Unit(benchmark::kMicrosecond);

void ReadFile(benchmark::State& bench) {
    const std::string path = benchFile();
    zel::writeDataFile(path, zel::writeTrendFile(fullDatabase()));
    zel::SharedState state;
    for (auto _ : bench) {
        zel::readTrendFile(zel::readDataFile(path).value(), state);
        benchmark::DoNotOptimize(state.RecordCount);
    }
    std::filesystem::remove(path);
}
BENCHMARK(ReadFile)->Unit(benchmark::kMicrosecond);

void WriteText(benchmark::State& bench) {
    const zel::SharedState state = fullDatabase();
    for (auto _ : bench) {
        std::string text = zel::writeTrendFile(state);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(WriteText)->Unit(benchmark::kMicrosecond);

void WriteFile(benchmark::State& bench) {
    const zel::SharedState state = fullDatabase();
    const std::string path = benchFile();
    for (auto _ : bench) benchmark::DoNotOptimize(zel::writeDataFile(path, zel::writeTrendFile(state)));
    std::filesystem::remove(path);
}
BENCHMARK(WriteFile)->Unit(benchmark::kMicrosecond);

void SortReversed(benchmark::State& bench) {
    zel::SharedState reversed = fullDatabase();
    // Oldest first: every record is in the wrong place.
    for (int row = 1; row <= 500; ++row)
        for (int column = 0; column <= 2; ++column)
            std::swap(reversed.TrendData(column, row), reversed.TrendData(column, 1001 - row));
    zel::SharedState state;
    for (auto _ : bench) {
        bench.PauseTiming();
        state.TrendData = reversed.TrendData;
        state.RecordCount = reversed.RecordCount;
        bench.ResumeTiming();
        zel::sortRecordsByDate(state);
        benchmark::DoNotOptimize(state.TrendData(1, 1));
    }
}
BENCHMARK(SortReversed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
