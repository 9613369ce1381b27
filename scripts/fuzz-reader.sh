#!/usr/bin/env bash
# Fuzzes the data file reader with libFuzzer (clang, with AddressSanitizer and UndefinedBehaviorSanitizer).
#
#   scripts/fuzz-reader.sh [seconds] [libzel_values.a] [work folder]
#
# seconds (default 300) is how long the fuzzer runs; libzel_values.a is the value kinds' library of a normal build
# (default build/libzel_values.a); the work folder (default build/fuzz) keeps the fuzzer, the corpus it grows and any
# crashing input. The reader itself is compiled with clang and instrumented; the value kinds come from the library.
# Starts from the small corpus of valid and damaged files in tests/fuzz/corpus. Exits 77 (skipped) when clang++ or
# its libFuzzer runtime is missing, or when no library is given.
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

mkdir -p "$WORK/corpus" "$WORK/crashes"
probe="$WORK/probe.cpp"
printf '#include <cstdint>\n#include <cstddef>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' \
    >"$probe"
if ! "$CXX" -fsanitize=fuzzer "$probe" -o "$WORK/probe" 2>/dev/null; then
    echo "fuzz-reader.sh: clang++ has no libFuzzer runtime; skipped"
    exit 77
fi

"$CXX" -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$ROOT" "$ROOT/tests/fuzz/trendfile_fuzz.cpp" "$ROOT/trend/TrendFile.cpp" "$ROOT/trend/Database.cpp" \
    "$ROOT/trend/WeekMerge.cpp" "$ROOT/shell/Fields.cpp" "$ROOT/tests/fuzz/value_services.cpp" \
    "$VALUES_LIB" -o "$WORK/trendfile_fuzz"

cd "$WORK/crashes"
exec "$WORK/trendfile_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=5 -print_final_stats=1 \
    "$WORK/corpus" "$ROOT/tests/fuzz/corpus"
