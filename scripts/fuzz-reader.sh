#!/usr/bin/env bash
# Fuzzes the readers of what "Open a File from Disk" opens with libFuzzer (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer): the data file reader, then the price importer (the decoding of a file's bytes through
# the reading of its prices, with and without a choice of columns).
#
#   scripts/fuzz-reader.sh [seconds] [libzel_values.a] [work folder]
#
# seconds (default 300) is how long each fuzzer runs; libzel_values.a is the value kinds' library of a normal build
# (default build/libzel_values.a); the work folder (default build/fuzz) keeps the fuzzers, the corpora they grow and
# any crashing input. The readers are compiled with clang and instrumented; the value kinds come from the library.
# They start from small corpora of valid and damaged files: tests/fuzz/corpus (data files) and
# tests/fuzz/price-corpus (price histories). Exits 77 (skipped) when clang++ or its libFuzzer runtime is missing, or
# when no library is given.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_TO_RUN="${1:-300}"
VALUES_LIB="${2-$ROOT/build/libzel_values.a}"
WORK="${3:-$ROOT/build/fuzz}"

CXX="$(command -v clang++ || command -v clang++-14 || true)"
if [[ -z "$CXX" ]]; then
    echo "fuzz-reader.sh: clang++ is not installed; skipped"
    exit 77
fi
if [[ -z "$VALUES_LIB" ]]; then
    echo "fuzz-reader.sh: no value kinds library for this build; skipped"
    exit 77
fi
if [[ ! -f "$VALUES_LIB" ]]; then
    echo "fuzz-reader.sh: $VALUES_LIB not found; build the program first" >&2
    exit 1
fi

mkdir -p "$WORK/corpus" "$WORK/price-corpus" "$WORK/crashes"
WORK="$(cd "$WORK" && pwd)"
probe="$WORK/probe.cpp"
printf '#include <cstdint>\n#include <cstddef>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' \
    >"$probe"
if ! "$CXX" -fsanitize=fuzzer "$probe" -o "$WORK/probe" 2>/dev/null; then
    echo "fuzz-reader.sh: clang++ has no libFuzzer runtime; skipped"
    exit 77
fi

flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
    -I "$ROOT")
"$CXX" "${flags[@]}" "$ROOT/tests/fuzz/trendfile_fuzz.cpp" "$ROOT/trend/TrendFile.cpp" "$ROOT/trend/Database.cpp" \
    "$ROOT/trend/WeekMerge.cpp" "$ROOT/shell/Fields.cpp" "$ROOT/tests/fuzz/value_services.cpp" \
    "$VALUES_LIB" -o "$WORK/trendfile_fuzz" &
"$CXX" "${flags[@]}" "$ROOT/tests/fuzz/pricehistory_fuzz.cpp" "$ROOT/platform/TextFiles.cpp" "$ROOT/platform/TextReading.cpp" "$ROOT/platform/SystemReasons.cpp" \
    "$ROOT/trend/PriceHistory.cpp" "$ROOT/trend/PriceText.cpp" "$ROOT/trend/PriceTable.cpp" "$ROOT/trend/PriceDates.cpp" \
    "$ROOT/trend/OpenReasons.cpp" "$ROOT/trend/TrendFile.cpp" "$ROOT/trend/Database.cpp" "$ROOT/trend/WeekMerge.cpp" \
    "$ROOT/shell/Fields.cpp" \
    "$ROOT/tests/fuzz/value_services.cpp" "$VALUES_LIB" -o "$WORK/pricehistory_fuzz" &
wait -n && wait -n

cd "$WORK/crashes"
# Each fuzzer in its turn; a crash in either fails the run.
"$WORK/trendfile_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=5 -print_final_stats=1 \
    "$WORK/corpus" "$ROOT/tests/fuzz/corpus"
exec "$WORK/pricehistory_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=5 -print_final_stats=1 \
    "$WORK/price-corpus" "$ROOT/tests/fuzz/price-corpus"
