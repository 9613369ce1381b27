#!/usr/bin/env bash
# Price histories as brokers write them, through the whole program under Xvfb with openbox and the real file
# dialog: a German broker's export saved as text (Broker.txt: Datum;Eröffnung;Hoch;Tief;Schluss;Volumen, a title
# line above, "1.234,56") opens into the entry form as weekly records, which Alt+S saves as a sheet; a file whose
# dates read day first as well as month first brings up the import assistant, and Escape leaves it with the
# records in memory as they were.
#
#   trend_broker.sh <path of the built zelvora>
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

program_test_begin trend_broker "$@"
printf 'Kursdaten Musterfonds\r\n\r\nDatum;Er\xc3\xb6ffnung;Hoch;Tief;Schluss;Volumen\r\n%s\r\n%s\r\n%s\r\n' \
    '19.12.2025;1.230,00;1.250,00;1.220,00;1.240,50;1.200' \
    '18.12.2025;1.220,00;1.240,00;1.210,00;1.230,25;1.100' \
    '12.12.2025;1.200,00;1.240,00;1.190,00;1.234,56;900' >"$work/program/Broker.txt"
printf 'Date,Close\r\n01/02/2025,10\r\n02/03/2025,11\r\n' >"$work/program/Either.txt"

open_database_menu
type_into_open_dialog 'Broker.txt'
wait_active "Entry Form for Database" || fail "the broker's export did not open into the entry form"
shot entry-form
[[ -z "$(xsession_visible_windows "Loading Error")" ]] || fail "the broker's export was refused"
xdotool key alt+x
wait_for "Entry Form for Database" gone || fail "Alt+X did not leave the entry form"
wait_active "Zelvora Menu" || fail "the database menu did not get the focus back (it is on '$(active_title)')"
xdotool key alt+s
wait_active "Save As" || fail "Alt+S did not open the save dialog"
xdotool key ctrl+a
xdotool type --delay 30 'Weeks.csv'
xdotool key Return
wait_for "Save As" gone || fail "the save dialog did not close"
sheet="$work/program/Weeks.csv"
written() { [[ -f "$sheet" ]]; }
wait_until written || fail "no sheet was written"
wait_active "Zelvora Menu" || fail "the database menu did not get the focus back (it is on '$(active_title)')"
[[ "$(tr -d '\r' <"$sheet")" == $'Date,Value\n2025-12-12,1234.56\n2025-12-19,1240.5' ]] ||
    fail "the sheet does not hold the two weeks of the export: $(cat "$sheet")"

# The records are in no database file yet: opening asks first, and No goes on to the dialog.
xdotool key alt+o
wait_active "Changed File in Memory" || fail "opening over the imported records did not ask"
xdotool key alt+n
wait_active "Open" || fail "No did not go on to the file dialog"
xdotool type --delay 30 'Either.txt'
xdotool key Return
wait_active "Columns of the Price History" || fail "dates that read either way did not bring up the import assistant"
shot assistant
xdotool key Escape
wait_for "Columns of the Price History" gone || fail "Escape did not leave the import assistant"
# An error would hold the focus in place of the entry form.
wait_active "Entry Form for Database" || fail "the entry form did not come back after the assistant ($(active_title))"
shot after-escape
[[ -z "$(xsession_visible_windows "Loading Error")" ]] || fail "leaving the assistant gave an error"
echo "PASS: a broker's text export imported as weeks, and the import assistant left by Escape"
exit 0
