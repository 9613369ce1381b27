#!/usr/bin/env bash
# Started where no window can be opened, the program says so in one line on the standard error and ends with status 1,
# never with the window system's abort: without any display, with a display that does not answer, with a Wayland
# display that is not there, and with a window-system plugin of a name that does not exist. No X session is needed.
#
#   no_display.sh <path of the built zelvora>
set -uo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[[ $# -eq 1 && -x "$1" ]] || fail "usage: no_display.sh <path of the built zelvora>"
program="$(realpath "$1")"
work="$(mktemp -d "${TMPDIR:-/tmp}/zelvora-no_display.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
line="zelvora: cannot open a display: set DISPLAY or WAYLAND_DISPLAY, or run with -platform offscreen"

# $1: what the case is; then the environment it runs in, as env takes it. A case the program would pass the time in
# (a window opened after all) is ended by timeout, which gives another status.
run_case() {
    local what=$1 status
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" XDG_STATE_HOME="$work/state" \
        XDG_CONFIG_HOME="$work/config" "$@" timeout 60 "$program" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    ((status == 1)) || fail "$what: exit status $status, not 1; it said: $(cat "$work/err")"
    [[ "$(cat "$work/err")" == "$line" ]] || fail "$what: the standard error holds: $(cat "$work/err")"
    [[ ! -s "$work/out" ]] || fail "$what: the standard output holds: $(cat "$work/out")"
}

run_case "no display at all"
run_case "a display that does not answer" DISPLAY=:8765
run_case "a Wayland display that is not there" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=nowhere-0
run_case "a window-system plugin that does not exist" QT_QPA_PLATFORM=nowhere
echo "PASS: without a display that can be opened the program said so in one line and ended with status 1"
exit 0
