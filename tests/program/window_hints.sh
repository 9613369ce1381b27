#!/usr/bin/env bash
# The program's windows under Xvfb with openbox carry their caption alone: openbox offers no minimise, maximise,
# resize or full screen for them, their Motif hints allow moving only (what other window managers read), and a
# window minimised all the same is shown again at once, so the blue background is never lost. Openbox offers a close
# on every window whatever the hints say; the forms refuse a close request (tested in-process).
#
#   window_hints.sh <path of the built zelvora>
#
# ZELVORA_KEEP_TMP=1 keeps the screenshot (screen.png) of the title bars.
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

program_test_begin window_hints "$@"
command -v xwininfo >/dev/null 2>&1 || fail "'xwininfo' is not installed (scripts/setup.sh installs it)"
program_start

windows=""
for ((i = 0; i < 150; i++)); do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended during start-up"
    windows="$(xsession_visible_windows "Zelvora 95")"
    (($(wc -l <<<"$windows") >= 2)) && break
    sleep 0.1
done
(($(wc -l <<<"$windows") >= 2)) || fail "the main menu and the background did not both appear"
sleep 0.5

viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"
}

for window in $windows; do
    name="$(xprop -id "$window" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = //p')"
    actions="$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)"
    motif="$(xprop -id "$window" _MOTIF_WM_HINTS 2>/dev/null)"
    echo "window $window $name: $actions; $motif"
    for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE FULLSCREEN; do
        grep -q "_NET_WM_ACTION_$action\b" <<<"$actions" && fail "window $name offers $action: $actions"
    done
    # flags: functions and decorations; functions: move only; decorations: border and title.
    [[ "$motif" == *"= 0x3, 0x4, 0xa, 0x0, 0x0" ]] || fail "window $name has the Motif hints '$motif'"
done

# For a look at the title bars (ZELVORA_KEEP_TMP=1): the caption, no minimise or maximise box.
if command -v import >/dev/null 2>&1; then
    import -window root "$work/screen.png" >/dev/null 2>&1 || true
fi

for window in $windows; do
    viewable "$window" || fail "window $window is not shown before the test"
    xdotool windowminimize "$window"
    back=""
    for ((i = 0; i < 50; i++)); do
        sleep 0.1
        if viewable "$window"; then
            back=yes
            break
        fi
    done
    [[ -n "$back" ]] || fail "window $window stayed minimised"
done
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"

echo "PASS: $(wc -l <<<"$windows") windows offer their caption alone and come back when minimised"
exit 0
