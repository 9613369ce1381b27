// How long the trend database's work takes with a full database of 1000
// records: reading a 1000-record file (about 25 KB) into the model, writing it
// back, and sorting 1000 records that stand in reverse order (each on its own,
// the text alone, and with the disk through the safe write); the averages
// sheet's calculation; the record listing laid out into its transcript (the
// PDF is not written); drawing one 26-point page of the trend chart; and
// importing ten years of daily prices (about 2,600 rows of a broker's
// export) into weekly records, from the text and from the disk; and a
// thousand records added one by one, without and with the journal of unsaved
// records.
//
//   build/scripts/trend_bench
#include <benchmark/benchmark.h>

#include <QWidget>
#include <cmath>
#include <filesystem>
#include <string>

#include "FormRegistry.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "trend/PriceHistory.h"
#include "trend/Ratios.h"
#include "trend/RecoveryJournal.h"
#include "trend/TrendFile.h"
#include "trend/TrendGraph.h"
#include "trend/TrendPrintouts.h"
#include "values/ValueServices.h"

namespace {

// A full database: 1000 weekly records newest first, five earnings rows.
zel::SharedState fullDatabase() {
    zel::SharedState state;
    zel::dimensionTrendTables(state, zel::kFileLastRow);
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

// The averages and the listing use a steadier series with its own earnings.
zel::SharedState sheetDatabase() {
    zel::SharedState s;
    s.CurrencySymbol = "$";
    s.LinesPerPage = 59;
    s.TrendData.dim(0, 2, 0, 1000);
    s.EarningsData.dim(0, 1, 0, 5);
    const zel::Date newest = zel::makeDate(1996, 3, 15);
    for (int i = 1; i <= 1000; ++i) {
        s.TrendData(0, i) = zel::Cell(static_cast<std::int16_t>(i));
        s.TrendData(1, i) = zel::Cell(zel::Date{newest.serial - 7 * (i - 1)});
        s.TrendData(2, i) = zel::Cell(std::round((14.0 + 1.5 * std::sin(i / 5.0)) * 100) / 100);
    }
    const double earnings[] = {1.25, 1.10, 0.98, 1.02, 0.87};
    for (int j = 1; j <= 5; ++j) {
        s.EarningsData(0, j) = zel::Cell(static_cast<std::int16_t>(1996 - j));
        s.EarningsData(1, j) = zel::Cell(earnings[j - 1]);
    }
    s.RecordCount = 1000;
    s.EarningsCount = 5;
    s.EarningsFactor = 10;
    s.DatabaseTitle = "Growth Fund";
    return s;
}

void RatiosOfAThousandRecords(benchmark::State& bench) {
    const zel::SharedState s = sheetDatabase();
    for (auto _ : bench) {
        zel::RatiosSheet sheet = zel::CalculateRatios(s);
        benchmark::DoNotOptimize(sheet.texts.data());
        if (!sheet.error.empty()) bench.SkipWithError("the calculation failed");
    }
}
BENCHMARK(RatiosOfAThousandRecords)->Unit(benchmark::kMicrosecond);

// The listing up to the end of its document; the printer is told to fail
// the sending, so only the page model and the transcript are timed.
void ListingOfAThousandRecords(benchmark::State& bench) {
    const zel::SharedState s = sheetDatabase();
    for (auto _ : bench) {
        platform::printer().failNextDocument();
        zel::printDatabaseListing(s);
        benchmark::DoNotOptimize(platform::printer().lastTranscript().size());
    }
    if (platform::printer().lastTranscript().size() != 20) bench.SkipWithError("the listing is not 20 pages");
}
BENCHMARK(ListingOfAThousandRecords)->Unit(benchmark::kMillisecond);

// One 26-point page of the trend chart, loaded into the chart and painted
// (the chart's widget repainted at once), flat and in depth, on the real form.
void TrendChartPage(benchmark::State& bench, bool threeD) {
    zel::App app(std::filesystem::temp_directory_path().string());
    zel::registerProgramForms(app);
    app.show(zel::forms::Trendmenu);
    zel::SharedState full = fullDatabase();
    app.state.TrendData = full.TrendData;
    app.state.RecordCount = full.RecordCount;
    app.state.DatabaseTitle = full.DatabaseTitle;
    app.state.GraphReturnTo = zel::TrendChartOpener::Trendmenu;
    app.show(zel::forms::TrendGraph);
    auto& chart = app.get<zel::TrendGraph>(zel::forms::TrendGraph);
    platform::processEvents();
    QWidget* widget = platform::widgetOf(chart.Graph1);
    for (auto _ : bench) {
        chart.DrawTrendChart(threeD);
        widget->repaint();
    }
    if (chart.Graph1.shown().points() != 26) bench.SkipWithError("the page is not 26 points");
    app.unload(zel::forms::TrendGraph);
    app.unload(zel::forms::Trendmenu);
    platform::processEvents();
}
BENCHMARK_CAPTURE(TrendChartPage, Flat, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TrendChartPage, InDepth, true)->Unit(benchmark::kMillisecond);

// Ten years of a broker's daily export, oldest first: every weekday from
// 2016 to 2025 but the first of January and Christmas.
std::string tenYearsDaily() {
    std::string text = "Date,Open,High,Low,Close,Adj Close,Volume\n";
    double close = 50;
    int rows = 0;
    for (zel::Date day = zel::makeDate(2016, 1, 1); day <= zel::makeDate(2025, 12, 31); ++day.serial) {
        int year = 0, month = 0, date = 0;
        zel::splitDate(day, year, month, date);
        const int weekday = ((day.serial - 2) % 7 + 7) % 7;  // 0 Monday
        if (weekday >= 5 || (month == 1 && date == 1) || (month == 12 && date == 25)) continue;
        close *= 1 + 0.01 * std::sin(rows * 0.7) + 0.0002;
        const std::string c = std::to_string(std::round(close * 100) / 100);
        text += zel::formatDate(day, "yyyy-mm-dd") + "," + c + "," + c + "," + c + "," + c + "," + c + ",12345\n";
        ++rows;
    }
    return text;
}

void ImportDailyText(benchmark::State& bench) {
    const std::string text = tenYearsDaily();
    zel::SharedState state;
    for (auto _ : bench) {
        const zel::PriceHistory history = zel::readPriceHistory(text);
        zel::replaceDatabase(state, history.weeks, "Prices");
        benchmark::DoNotOptimize(state.RecordCount);
    }
    if (state.RecordCount < 520) bench.SkipWithError("the history gave too few weeks");
    bench.counters["weeks"] = state.RecordCount;
    bench.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(ImportDailyText)->Unit(benchmark::kMillisecond);

void ImportDailyFile(benchmark::State& bench) {
    const std::string path = (std::filesystem::temp_directory_path() / "zelvora-bench.csv").string();
    zel::writeDataFile(path, tenYearsDaily());
    zel::SharedState state;
    for (auto _ : bench) {
        // As the database menu's Open reads it: a piece at a time.
        zel::PriceFile file(path);
        zel::replaceDatabase(state, zel::readPriceHistory(file).weeks, "Prices");
        benchmark::DoNotOptimize(state.RecordCount);
    }
    std::filesystem::remove(path);
}
BENCHMARK(ImportDailyFile)->Unit(benchmark::kMillisecond);

// A thousand records added one by one, as the entry form adds them, to a
// database that starts empty: the plain add, and the same with the journal
// of unsaved records, which writes the whole database and syncs it to the
// disk at every add (in a folder of the temporary folder: TMPDIR chooses the disk).
void AddThousandRecords(benchmark::State& bench, bool journal) {
    const std::string folder = (std::filesystem::temp_directory_path() / "zelvora-bench-journal").string();
    for (auto _ : bench) {
        bench.PauseTiming();
        zel::SharedState state;
        zel::dimensionTrendTables(state, zel::kFileLastRow);
        if (journal) state.journal = std::make_shared<zel::RecoveryJournal>(folder, nullptr);
        bench.ResumeTiming();
        for (int i = 0; i < zel::kMaxRecords; ++i) zel::InsertRecord(state, "1996-01-05", 10.0 + i);
        bench.PauseTiming();
        if (state.RecordCount != zel::kMaxRecords) bench.SkipWithError("not every record was added");
        if (journal && !static_cast<zel::RecoveryJournal&>(*state.journal).written())
            bench.SkipWithError("no journal was written");
        zel::emptyDatabase(state, zel::kFileLastRow);
        bench.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK_CAPTURE(AddThousandRecords, Plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AddThousandRecords, WithJournal, true)->Unit(benchmark::kMillisecond);

}  // namespace
