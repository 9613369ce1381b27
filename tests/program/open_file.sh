#!/usr/bin/env bash
# A database named on the command line, as the desktop's file manager starts the program for a .zlv: the program
# starts on the entry form with the file open (its 150 records in the grid, copied out with Ctrl+C), its windows
# carry the class that the desktop entry's StartupWMClass names, and a file that cannot be read is named in a
# message over the database menu.
#
#   open_file.sh <path of the built zelvora>
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

program_test_begin open_file "$@"
command -v xclip >/dev/null 2>&1 || fail "'xclip' is not installed (scripts/setup.sh installs it)"
desktop_entry="$here/../../desktop/org.zelvora.Zelvora95.desktop"
[[ -f "$desktop_entry" ]] || fail "no desktop entry at $desktop_entry"

# --- A database: the entry form with its records --------------------------------------------------------------------
# A name with a blank, given relative to the folder the program is started from.
mkdir -p "$work/My Funds"
cp "$work/program/Sample.zlv" "$work/My Funds/Larkmoor fund.zlv"
program_start "My Funds/Larkmoor fund.zlv"
# A refused file, or a file dialog, would hold the focus in place of the entry form.
wait_active "Entry Form for Database" ||
    fail "the program did not start on the entry form (the focus is on '$(active_title)')"
shot entry-form
[[ -z "$(xsession_visible_windows "Loading Error")" ]] || fail "the database named on the command line was refused"
[[ -z "$(xsession_visible_windows "Open")" ]] || fail "a file dialog came up"
entry="$(xsession_visible_windows "Entry Form for Database" | tail -n 1)"

# The windows' class is the one the desktop entry names, so the desktop ties them to it.
wm_class="$(xprop -id "$entry" WM_CLASS)"
startup_class="$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")"
[[ -n "$startup_class" ]] || fail "the desktop entry names no StartupWMClass"
[[ "$wm_class" == *", \"$startup_class\"" ]] || fail "the window's class is $wm_class, the desktop entry says '$startup_class'"

# A click in the grid selects one cell, so Ctrl+C copies the whole table: the titles and the 150 records.
xdotool mousemove --window "$entry" 300 200 click 1
copied="$(copied ctrl+c | tr -d '\r')"
lines="$(printf '%s\n' "$copied" | grep -c .)"
((lines == 151)) || fail "the grid holds $((lines - 1)) records, not the sample's 150: $(printf '%s\n' "$copied" | head -3)"
first="$(printf '%s\n' "$copied" | sed -n 2p)"
[[ "$first" =~ ^\ *1$'\t'.*$'\t'\ *13\.26$ ]] || fail "the first record is not the sample's newest: '$first'"
xsession_end_process "$program_pid"
program_pid=""
wait_for "Entry Form for Database" gone || fail "the program did not end"

# --- A file that cannot be read: its message over the database menu -------------------------------------------------
printf 'Date\tNote\nyesterday\tnothing\n' >"$work/Notes.zlv"
program_start "$work/Notes.zlv"
wait_active "Loading Error" || fail "no message named the file that cannot be read"
shot loading-error
[[ -n "$(xsession_visible_windows "Zelvora Menu")" ]] || fail "the message does not stand over the database menu"
[[ -z "$(xsession_visible_windows "Entry Form for Database")" ]] || fail "the entry form came before the message"
xdotool key Return
wait_for "Loading Error" gone || fail "the message did not close"
wait_for "Entry Form for Database" || fail "the entry form did not follow the message, as after Open"

echo "PASS: a database named on the command line opened on the entry form with its records, and one that cannot" \
    "be read was named over the database menu"
exit 0
