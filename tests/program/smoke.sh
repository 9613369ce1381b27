#!/usr/bin/env bash
# Smoke test of the whole program: Zelvora 95 starts under Xvfb with openbox, shows its main menu, stays up and
# answers the keyboard there, and is ended. The program runs from a copy of its folder, so the test never writes beside
# the real build.
#
#   smoke.sh <path of the built zelvora>
#
# ZELVORA_KEEP_TMP=1 keeps the temporary folder (the copy, the logs and the screenshot) for a look afterwards.
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

program_test_begin smoke "$@"
program_start

title="Zelvora 95"
shown=""
for ((i = 0; i < wait_seconds * 10; i++)); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid"
        fail "the program ended during start-up (exit status $?)"
    fi
    shown="$(xsession_visible_windows "$title")"
    [[ -n "$shown" ]] && break
    sleep 0.1
done
[[ -n "$shown" ]] || fail "no visible window titled '$title' within $wait_seconds seconds"

# Up and answering: the main menu takes the focus, and a form opens over it and closes again.
wait_active "$title" || fail "the main menu did not get the focus (it is on '$(active_title)')"
xdotool key alt+s
wait_active "Personalize" || fail "the program does not answer the keyboard: Alt+S opened no settings form"
xdotool key alt+x
wait_for "Personalize" gone || fail "Alt+X did not leave the settings form"
wait_active "$title" || fail "the main menu did not get the focus back (it is on '$(active_title)')"
if ! kill -0 "$program_pid" 2>/dev/null; then
    wait "$program_pid"
    fail "the program ended after showing its window (exit status $?)"
fi
shown="$(xsession_visible_windows "$title")"
[[ -n "$shown" ]] || fail "the window titled '$title' was shown and is gone again"

if command -v import >/dev/null 2>&1; then
    import -window root "$work/screen.png" >/dev/null 2>&1 || true
fi

echo "PASS: '$title' is shown ($(wc -l <<<"$shown") visible window(s)) and the program stays up"
exit 0
