#!/usr/bin/env bash
# The whole program driven from the keyboard under Xvfb with openbox: Alt+S opens the settings form, the symbol
# and the name typed there are kept in Personal.zlp when Alt+X leaves it, Alt+P opens the help viewer, and Alt+X on
# the main menu ends the run.
#
#   menu_keys.sh <path of the built zelvora>
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

program_test_begin menu_keys "$@"
# A first run: no settings file yet.
rm -f "$work/program/Personal.zlp"


program_start
wait_active "Zelvora 95" || fail "the main menu did not appear"

xdotool key alt+s
wait_active "Personalize" || fail "Alt+S did not open the settings form"
# The focus starts on the exit button; Tab leads to the symbol box, then to the name box.
xdotool key Tab
xdotool type --delay 30 '#'
xdotool key Tab
xdotool type --delay 30 'Ann Lee'
xdotool key alt+x
wait_for "Personalize" gone || fail "Alt+X did not leave the settings form"
expected=$'"#",0,"Ann Lee"\r'
[[ "$(cat "$work/program/Personal.zlp" 2>/dev/null)" == "$expected" ]] ||
    fail "Personal.zlp holds '$(od -c "$work/program/Personal.zlp" 2>/dev/null | head -3)'"

wait_active "Zelvora 95" || fail "the main menu did not get the focus back: $(active_title)"
xdotool key alt+p
wait_for "How to Use the Program" || fail "Alt+P did not open the help viewer"

# Back to the menu, and Alt+X ends the run.
menu="$(xsession_visible_windows "Zelvora 95" | tail -n 1)"
xdotool windowactivate "$menu" 2>/dev/null || true
wait_active "Zelvora 95" || fail "the main menu did not get the focus back: $(active_title)"
xdotool key alt+x
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_until ended || fail "Alt+X on the main menu did not end the program"
wait "$program_pid"
status=$?
program_pid=""
((status == 0)) || fail "the program ended with status $status"
echo "PASS: settings kept through the keyboard, help opened, Alt+X ended the run"
