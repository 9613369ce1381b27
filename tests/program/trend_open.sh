#!/usr/bin/env bash
# The database menu of the whole program under Xvfb with openbox, through the real file dialog: Alt+Z opens the
# menu, Alt+O and the dialog open the sample database beside the program into the entry form, Alt+X goes back to the
# menu, Alt+S saves it under another name (the copy holds the same bytes), and Alt+X leaves for the main menu
# without a question, since nothing was changed.
#
#   trend_open.sh <path of the built zelvora>
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

program_test_begin trend_open "$@"
[[ -f "$work/program/Sample.zlv" ]] || fail "Sample.zlv is not beside the program"

open_database_menu
type_into_open_dialog 'Sample.zlv'
wait_active "Entry Form for Database" || fail "the sample did not open into the entry form"
shot entry-form
xdotool key alt+x
wait_for "Entry Form for Database" gone || fail "Alt+X did not leave the entry form"
wait_active "Zelvora Menu" || fail "the database menu did not get the focus back (it is on '$(active_title)')"
shot menu
xdotool key alt+s
wait_active "Save As" || fail "Alt+S did not open the save dialog"
xdotool type --delay 30 'Copy.zlv'
xdotool key Return
wait_for "Save As" gone || fail "the save dialog did not close"
# The save follows the dialog's closing; on a busy machine it may take a moment.
saved() { [[ -f "$work/program/Copy.zlv" ]]; }
wait_until saved || fail "no copy was saved: $(ls "$work/program")"
cmp -s "$work/program/Sample.zlv" "$work/program/Copy.zlv" || fail "the saved copy differs from the sample"
wait_active "Zelvora Menu" || fail "the database menu did not get the focus back (it is on '$(active_title)')"
xdotool key alt+x
wait_for "Zelvora Menu" gone || fail "Alt+X did not leave the database menu"
[[ -z "$(xsession_visible_windows "Changed File in Memory")" ]] || fail "leaving asked about unchanged records"
echo "PASS: the sample opened through the dialog, saved as an identical copy, and the menu was left"
exit 0
