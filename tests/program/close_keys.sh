#!/usr/bin/env bash
# The window manager's close and the keys of the small forms, under Xvfb with openbox: F1 on the year helper opens
# the guide over it, not blocked by it; Alt+F4 closes the guide, Escape the year helper, Alt+F4 the calculator (back
# to the main menu); Ctrl+A and Ctrl+C copy a figure from a calculator's box to the desktop's clipboard and leave it
# in the box.
#
#   close_keys.sh <path of the built zelvora>
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

program_test_begin close_keys "$@"
command -v xclip >/dev/null 2>&1 || fail "'xclip' is not installed"

program_start
wait_active "Zelvora 95" || fail "the main menu did not appear"

xdotool key alt+i
wait_active "Investment Growth Calculations" || fail "Alt+I did not open the calculator"
# The focus is in the first box, which shows $.00: copied whole, and the box keeps it.
copied="$(copied ctrl+a ctrl+c)"
[[ "$copied" =~ ^\ *\$\.00$ ]] || fail "Ctrl+C copied '$copied'"

xdotool key alt+y
wait_active "Investments made during each Year" || fail "Alt+Y did not open the year helper"
xdotool key F1
wait_for "How to Use the Program" || fail "F1 did not open the guide"
wait_active "How to Use the Program" || fail "the guide is not the active window: $(active_title)"
xdotool key alt+F4
wait_for "How to Use the Program" gone || fail "Alt+F4 did not close the guide"
wait_active "Investments made during each Year" || fail "the year helper lost the focus: $(active_title)"
xdotool key Escape
wait_for "Investments made during each Year" gone || fail "Escape did not close the year helper"
wait_active "Investment Growth Calculations" || fail "the calculator did not get the focus back: $(active_title)"

xdotool key alt+F4
wait_for "Investment Growth Calculations" gone || fail "Alt+F4 did not leave the calculator"
wait_for "Zelvora 95" || fail "the main menu did not come back"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
echo "PASS: F1 over the year helper, Escape, Alt+F4 and Ctrl+C behave as on any desktop"
