#!/usr/bin/env bash
# Installs what the program needs and is missing, builds the program alone (no tests), and starts Zelvora 95 from its
# program folder.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

bash "$ROOT/scripts/setup.sh" --program
exec "$BUILD_DIR/program/zelvora"
