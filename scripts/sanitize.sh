#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer (a Debug build in
# build-asan/ at the repository root) and runs the whole suite there. The exit code is ctest's.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ASAN_BUILD_DIR="${ASAN_BUILD_DIR:-$ROOT/build-asan}"

BUILD_DIR="$ASAN_BUILD_DIR" BUILD_TYPE=Debug CMAKE_EXTRA_ARGS="-DZELVORA_SANITIZE=ON" bash "$ROOT/scripts/setup.sh"

# Every AddressSanitizer finding fails its test, leaks included; UndefinedBehaviorSanitizer stops at its first
# finding. A few system libraries that Qt loads (the D-Bus client, fontconfig) keep allocations until the process
# ends; scripts/lsan.supp keeps LeakSanitizer quiet about those and about nothing else. Should Qt's own allocations at
# exit ever make LeakSanitizer fail every test, ASAN_OPTIONS=detect_leaks=0 is the fallback.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
# LeakSanitizer does not scan threads' local storage for pointers (use_tls=0): with the locales made for the tests
# installed, its scan of the dynamic thread-local storage of GCC 12's runtime reads a garbage range and the scanner
# itself crashes at exit ("Tracer caught signal 11"), failing a test that leaked nothing. What the system libraries keep
# there (GLib's and the print client's per-thread data) is suppressed by name; the program keeps nothing thread-local.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0:use_tls=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

exec ctest --test-dir "$ASAN_BUILD_DIR" --output-on-failure -j"$(nproc)" "$@"
