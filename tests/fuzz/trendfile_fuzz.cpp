// A libFuzzer target for the data file reader: any bytes either read into the
// model or are refused with a run-time error, never a crash or a hang; a file
// that reads writes out to a text that reads back and writes out unchanged;
// the sort and the date check run on whatever was read.
//
// Built and run by scripts/fuzz-reader.sh.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "trend/TrendFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zel::SharedState state;
    try {
        zel::readTrendFile(text, state);
    } catch (const zel::RuntimeError&) {
        return 0;
    }
    if (state.RecordCount < 0 || state.RecordCount > zel::kMaxRecords || state.EarningsCount < 0 ||
        state.EarningsCount > zel::kMaxEarnings)
        std::abort();
    zel::firstDatesReadable(state);

    std::string once;
    try {
        once = zel::writeTrendFile(state);
    } catch (const zel::RuntimeError&) {
        return 0;  // a record date that is no date is not written
    }
    zel::SharedState again;
    zel::readTrendFile(once, again);  // what the program writes, it reads
    if (zel::writeTrendFile(again) != once) std::abort();

    try {
        zel::sortRecordsByDate(state);
    } catch (const zel::RuntimeError&) {
    }
    return 0;
}
