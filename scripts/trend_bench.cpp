// How long the averages sheet's calculation takes over a full database of
// 1000 records, and how long the record listing of those 1000 records takes
// to be laid out into its transcript (the PDF is not written).
//
//   build/scripts/trend_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>

#include "platform/Printer.h"
#include "platform/Services.h"
#include "trend/Ratios.h"
#include "trend/TrendPrintouts.h"

namespace {

zel::SharedState fullDatabase() {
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
    const zel::SharedState s = fullDatabase();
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
    const zel::SharedState s = fullDatabase();
    for (auto _ : bench) {
        platform::printer().failNextDocument();
        zel::printDatabaseListing(s);
        benchmark::DoNotOptimize(platform::printer().lastTranscript().size());
    }
    if (platform::printer().lastTranscript().size() != 20) bench.SkipWithError("the listing is not 20 pages");
}
BENCHMARK(ListingOfAThousandRecords)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    platform::initialise();
    platform::setMessageHandler([](const platform::MessageRecord&) { return platform::MsgResult::OK; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::setMessageHandler(nullptr);
    return 0;
}
