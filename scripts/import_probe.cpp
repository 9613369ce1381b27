// The program's side of scripts/bench-import.sh: reads a price history into
// its weeks as the database menu's Open does, and prints its peak resident
// memory (VmHWM), the weeks kept, the rows skipped and the seconds the read
// took:
//
//   <VmHWM kB> <weeks> <rows skipped> <seconds>
//
//   build/scripts/import_probe FILE            a piece at a time, as the program reads it
//   build/scripts/import_probe --whole FILE    the whole text read first, then its rows
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/TextFiles.h"
#include "trend/PriceHistory.h"
#include "trend/PriceText.h"

namespace {

long peakResidentKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool whole = argc == 3 && std::string(argv[1]) == "--whole";
    if (argc != 2 && !whole) {
        std::fprintf(stderr, "usage: import_probe [--whole] FILE\n");
        return 2;
    }
    const std::string path = argv[argc - 1];
    // The day the benchmark's files end: no row is after it.
    const values::Date today = values::makeDate(2025, 12, 31);
    const auto start = std::chrono::steady_clock::now();
    zel::PriceHistory history;
    if (whole) {
        const platform::TextFileRead read = platform::readTextFile(path, zel::kMaxPriceFileBytes);
        if (!read) {
            std::fprintf(stderr, "import_probe: %s\n", read.reason.c_str());
            return 1;
        }
        history = zel::readPriceHistory(read.text, {}, today);
    } else {
        zel::PriceFile file(path);
        if (!file.opened()) {
            std::fprintf(stderr, "import_probe: %s\n", file.opened().reason.c_str());
            return 1;
        }
        history = zel::readPriceHistory(file, {}, today);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (history.outcome != zel::PriceHistory::Outcome::Read) {
        std::fprintf(stderr, "import_probe: %s gives no weeks\n", path.c_str());
        return 1;
    }
    std::printf("%ld %zu %d %.3f\n", peakResidentKb(), history.weeks.size(), history.skippedRows, took.count());
    return 0;
}
