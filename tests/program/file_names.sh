#!/usr/bin/env bash
# Files as a user meets them, in the whole program under Xvfb with openbox and the real file dialog: a named pipe
# called x.zlv is refused at once with the "Loading Error" message and the entry form comes up; a database called
# My "Fund".zlv (typed key by key into the dialog) opens, and saving it again with the name the dialog offers writes
# that same file, not "Fund.zlv".
#
#   file_names.sh <path of the built zelvora>
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

program_test_begin file_names "$@"
mkfifo "$work/program/x.zlv" || fail "no named pipe could be made"
cp "$work/program/Sample.zlv" "$work/program/My \"Fund\".zlv" || fail "no copy of the sample"

open_database_menu

# The named pipe: refused at once, the forms stay.
type_into_open_dialog 'x.zlv'
wait_active "Loading Error" || fail "opening a named pipe gave no Loading Error (the program waits on it?)"
shot loading-error
xdotool key Return
wait_active "Entry Form for Database" || fail "the entry form did not come up after the failed open"
xdotool key alt+x
wait_for "Entry Form for Database" gone || fail "Alt+X did not leave the entry form"
wait_active "Zelvora Menu" || fail "the database menu did not get the focus back"

xdotool key alt+o
wait_active "Open" || fail "Alt+O did not open the file dialog"
xdotool type --delay 30 'My "Fund".zlv'
xdotool key Return
# A file that was not read would show its message over the menu, in place of the entry form.
wait_active "Entry Form for Database" || fail "My \"Fund\".zlv did not open into the entry form ($(active_title))"
xdotool key alt+x
wait_for "Entry Form for Database" gone || fail "Alt+X did not leave the entry form"
wait_active "Zelvora Menu" || fail "the database menu did not get the focus back"
before="$(stat -c %Y.%s "$work/program/My \"Fund\".zlv")"
rm -f "$work/program/My \"Fund\".zlv"
xdotool key alt+s
wait_active "Save As" || fail "Alt+S did not open the save dialog"
shot save-dialog
xdotool key Return
wait_for "Save As" gone || fail "the save dialog did not take the name it offered"
saved() { [[ -f "$work/program/My \"Fund\".zlv" ]]; }
wait_until saved || fail "saving did not write My \"Fund\".zlv (was $before)"
wait_active "Zelvora Menu" || fail "the database menu did not come back after the save"
[[ ! -e "$work/program/Fund.zlv" ]] || fail "saving wrote Fund.zlv"
cmp -s "$work/program/Sample.zlv" "$work/program/My \"Fund\".zlv" || fail "the saved file differs from what was opened"
echo "PASS: the named pipe was refused, and My \"Fund\".zlv opened and saved as itself"
exit 0
