#!/usr/bin/env bash
# Smoke test of the whole program: Zelvora 95 starts under Xvfb with openbox, shows its main menu, stays up, and is
# ended. The program runs from a copy of its folder, so the test never writes beside the real build.
#
#   smoke.sh <path of the built zelvora>
#
# ZELVORA_KEEP_TMP=1 keeps the temporary folder (the copy, the logs and the screenshot) for a look afterwards.
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/xsession.sh source-path=SCRIPTDIR
source "$here/lib/xsession.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[[ $# -eq 1 ]] || fail "usage: smoke.sh <path of the built zelvora>"
program="$(realpath "$1" 2>/dev/null)" || fail "no program at '$1'"
[[ -x "$program" ]] || fail "no executable program at '$1'"
for tool in Xvfb openbox xdotool xdpyinfo xprop; do
    command -v "$tool" >/dev/null 2>&1 || fail "'$tool' is not installed (scripts/setup.sh installs it)"
done

work="$(mktemp -d "${TMPDIR:-/tmp}/zelvora-smoke.XXXXXX")"
program_pid=""
# shellcheck disable=SC2317  # called by the EXIT trap
cleanup() {
    local status=$?
    xsession_end_process "$program_pid"
    xsession_stop
    if ((status != 0)) && [[ -s "$work/zelvora.log" ]]; then
        echo "--- program output ---" >&2
        cat "$work/zelvora.log" >&2
    fi
    if [[ "${ZELVORA_KEEP_TMP:-0}" == 1 ]]; then
        echo "kept $work"
    else
        rm -rf "$work"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

cp -a "$(dirname "$program")" "$work/program" || fail "could not copy the program folder to $work"
export XSESSION_LOG="$work/xsession.log"
xsession_start || fail "no X session"

# The program finds its help pages and settings beside itself; start it from elsewhere to show that.
cd "$work" || fail "cannot enter $work"
QT_QPA_PLATFORM=xcb "$work/program/zelvora" >"$work/zelvora.log" 2>&1 &
program_pid=$!

title="Zelvora 95"
shown=""
for ((i = 0; i < 150; i++)); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid"
        fail "the program ended during start-up (exit status $?)"
    fi
    shown="$(xsession_visible_windows "$title")"
    [[ -n "$shown" ]] && break
    sleep 0.1
done
[[ -n "$shown" ]] || fail "no visible window titled '$title' within 15 seconds"

sleep 1
if ! kill -0 "$program_pid" 2>/dev/null; then
    wait "$program_pid"
    fail "the program ended within a second of showing its window (exit status $?)"
fi
shown="$(xsession_visible_windows "$title")"
[[ -n "$shown" ]] || fail "the window titled '$title' was shown and is gone again"

if command -v import >/dev/null 2>&1; then
    import -window root "$work/screen.png" >/dev/null 2>&1 || true
fi

echo "PASS: '$title' is shown ($(wc -l <<<"$shown") visible window(s)) and the program stays up"
exit 0
