#!/usr/bin/env bash
# A price history through the whole program under Xvfb with openbox and the real file dialog: Alt+Z opens the
# database menu, Alt+O and the dialog open Sample-prices.csv beside the program into the entry form as weekly
# records, Alt+X goes back to the menu (which names the history), Alt+S saves the records as a sheet
# (Date,Value, oldest first), and Alt+X asks about the records that are in no database file yet; Yes keeps them.
#
#   trend_prices.sh <path of the built zelvora>
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

program_test_begin trend_prices "$@"
[[ -f "$work/program/Sample-prices.csv" ]] || fail "Sample-prices.csv is not beside the program"

open_database_menu
xdotool key alt+o
wait_active "Open" || fail "Alt+O did not open the file dialog"
shot open-dialog
xdotool type --delay 30 'Sample-prices.csv'
xdotool key Return
wait_active "Entry Form for Database" || fail "the price history did not open into the entry form"
shot entry-form
[[ -z "$(xsession_visible_windows "Loading Error")" ]] || fail "the price history was refused"
xdotool key alt+x
wait_for "Entry Form for Database" gone || fail "Alt+X did not leave the entry form"
wait_active "Zelvora Menu" || fail "the database menu did not get the focus back (it is on '$(active_title)')"
shot menu
xdotool key alt+s
wait_active "Save As" || fail "Alt+S did not open the save dialog"
# The dialog offers a database of the history's name; the name typed over it asks for a sheet.
xdotool key ctrl+a
xdotool type --delay 30 'Weeks.csv'
xdotool key Return
wait_for "Save As" gone || fail "the save dialog did not close"
sheet="$work/program/Weeks.csv"
# The save follows the dialog's closing; on a busy machine it may take a moment. The sheet comes in whole, by a
# rename.
written() { [[ -f "$sheet" ]]; }
wait_until written || fail "no sheet was written"
wait_active "Zelvora Menu" || fail "the database menu did not get the focus back (it is on '$(active_title)')"
[[ "$(head -n 1 "$sheet")" == $'Date,Value\r' ]] || fail "the sheet does not begin with Date,Value: $(head -n 1 "$sheet")"
first="$(sed -n 2p "$sheet" | tr -d '\r')"
last="$(tail -n 1 "$sheet" | tr -d '\r')"
[[ "$first" == 2024-01-05,* ]] || fail "the oldest week is not the first of January 2024's: $first"
[[ "$last" == 2025-12-31,69.34 ]] || fail "the newest week is not the last day of the history: $last"
xdotool key alt+x
wait_active "Changed File in Memory" || fail "leaving did not ask about the imported records"
shot question
xdotool key alt+y
wait_for "Changed File in Memory" gone || fail "the question did not close"
wait_active "Zelvora Menu" || fail "Yes did not keep the database menu (the focus is on '$(active_title)')"
echo "PASS: the price history opened as weekly records, saved as a sheet, and leaving asked to save it"
exit 0
