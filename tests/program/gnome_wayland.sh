#!/usr/bin/env bash
# The program on GNOME's compositor alone, with real keys: mutter headless on Wayland with no X server, in a private
# XDG_RUNTIME_DIR, home and D-Bus session; the program on it with QT_QPA_PLATFORM=wayland; the keys through mutter's
# remote-desktop session; what they did read from the program's accessibility tree. lib/gnome_wayland.py walks the
# forms: the database menu, the file dialog, the averages sheet from the entry form and the entry form's Exit to Menu
# after it, the trend chart (left by Alt+F4), the growth calculator with its year helper, a minimise by the
# compositor and the restore, the charts form, and Exit Program. Skipped (77) only where mutter is not installed; a
# mutter that cannot start fails the test.
#
#   gnome_wayland.sh <path of the built zelvora>
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

if ! command -v mutter >/dev/null 2>&1; then
    echo "SKIP: mutter is not installed (scripts/setup.sh installs it)" >&2
    exit 77
fi
PROGRAM_TEST_WITHOUT_X=1 program_test_begin gnome_wayland "$@"
command -v dbus-run-session >/dev/null 2>&1 || fail "'dbus-run-session' is not installed (scripts/setup.sh installs it)"
[[ -x /usr/libexec/at-spi-bus-launcher ]] || fail "at-spi2-core is not installed (scripts/setup.sh installs it)"
/usr/bin/python3 -c 'import dbus' 2>/dev/null || fail "python3-dbus is not installed (scripts/setup.sh installs it)"

mkdir -m 700 "$work/runtime"
mkdir -p "$work/home"
# In the sanitizer build the Wayland client library keeps allocations until the process ends (see wayland.sh).
env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS -u QT_QPA_PLATFORM \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" \
    XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" \
    timeout -k 5 120 dbus-run-session -- \
    /usr/bin/python3 "$here/lib/gnome_wayland.py" "$work/program/zelvora" "$work/program/Sample.zlv" "$work" \
    >"$work/walk.log" 2>&1
status=$?
grep -v 'Failed to set fd limit' "$work/walk.log"
if ((status != 0)); then
    [[ -s "$work/mutter.log" ]] && { echo "--- mutter ---" >&2; tail -20 "$work/mutter.log" >&2; }
    fail "the walk on GNOME's compositor (status $status)"
fi
echo "on GNOME's compositor alone every form stood in the one window, none vanished, and keys reached the front one"
