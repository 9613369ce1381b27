#!/usr/bin/env bash
# The program on a Wayland desktop, with weston's headless backend as the compositor. With an X server at hand
# (Xvfb, as XWayland would be: DISPLAY set) the program runs on X in a Wayland session, where its main menu shows.
# On Wayland alone the form test program ($ZELVORA_WAYLAND_TEST, tests/wayland_test.cpp) shows every form on the
# compositor and checks that each stands inside the background's window, the only window of the program, at its
# place, and that none is left behind. Skipped (77) only when weston cannot start at all on the machine.
# tests/program/gnome_wayland.sh walks the program by real keys under GNOME's compositor.
#
#   wayland.sh <path of the built zelvora>
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

weston_pid=""
end_weston() { xsession_end_process "$weston_pid"; }

program_test_begin wayland "$@"
trap 'code=$?; end_weston; (exit $code); program_test_cleanup' EXIT
command -v weston >/dev/null 2>&1 || fail "'weston' is not installed (scripts/setup.sh installs it)"
forms_test="${ZELVORA_WAYLAND_TEST:-}"
[[ -x "$forms_test" ]] || fail "no form test program in ZELVORA_WAYLAND_TEST"

runtime="$work/runtime"
mkdir -m 700 "$runtime"
socket=zelvora-wayland
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
    >"$work/weston.log" 2>&1 &
weston_pid=$!
for ((i = 0; i < 100; i++)); do
    [[ -S "$runtime/$socket" ]] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [[ ! -S "$runtime/$socket" ]]; then
    echo "SKIP: weston could not start here:" >&2
    cat "$work/weston.log" >&2
    exit 77
fi

# A Wayland session with an X server at hand: the program takes X, where its main menu shows.
cd "$work" || fail "cannot enter $work"
env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$runtime" \
    XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" "$work/program/zelvora" >"$work/zelvora.log" 2>&1 &
program_pid=$!
wait_for "Zelvora 95" || fail "in a Wayland session with an X server at hand the main menu did not show on X"
xsession_end_process "$program_pid"
program_pid=""

# Wayland alone: every form on the compositor. In the sanitizer build the Wayland client library and the libraries
# Qt's Wayland platform loads keep allocations until the process ends (some from modules already unloaded, which no
# suppression can name), so leaks are not checked in this one run; the same forms are leak-checked offscreen.
env -u DISPLAY ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$runtime" \
    QT_QPA_PLATFORM=wayland ZELVORA_RESOURCES="$work/program" timeout -k 5 120 \
    "$forms_test" --gtest_filter='OneWindowTest.EveryFormStandsInsideTheBackgroundAtItsPlace' >"$work/forms.log" 2>&1
status=$?
if ((status != 0)) || grep -q 'SKIPPED' "$work/forms.log" || ! grep -q 'PASSED.*1 test' "$work/forms.log"; then
    cat "$work/forms.log" >&2
    fail "the forms on Wayland alone"
fi
echo "the forms keep to X with an X server at hand, and stand inside the background's window on Wayland alone"
