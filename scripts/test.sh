#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, form and whole-program tests). The exit code is ctest's.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

bash "$ROOT/scripts/setup.sh"
exec ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" "$@"
