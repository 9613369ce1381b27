#!/usr/bin/env bash
# Price histories as brokers write them, through the whole program under Xvfb with openbox and the real file
# dialog: a German broker's export saved as text (Broker.txt: Datum;Eröffnung;Hoch;Tief;Schluss;Volumen, a title
# line above, "1.234,56") opens into the entry form as weekly records, which Alt+S saves as a sheet; a file whose
# dates read day first as well as month first, opened over those records as a database of its own (No to adding,
# No to going back to save), brings up the import assistant, and Escape leaves it with the records in memory as
# they were. Then a broker's file over the sample database is added to it (Enter on the question and on the
# message that counts the weeks), and Save writes the sample's own file with the new weeks on top and its earnings.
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

# Opened over the records, the file is asked about first: No opens it as a database of its own, after the question
# about the records in no database file yet, where No goes on.
type_into_open_dialog 'Either.txt'
wait_active "Add Prices" || fail "opening over the imported records did not ask whether to add the prices"
xdotool key alt+n
wait_active "Changed File in Memory" || fail "opening over the imported records did not ask about them"
xdotool key alt+n
wait_active "Columns of the Price History" || fail "dates that read either way did not bring up the import assistant"
shot assistant
xdotool key Escape
wait_for "Columns of the Price History" gone || fail "Escape did not leave the import assistant"
# An error would hold the focus in place of the entry form.
wait_active "Entry Form for Database" || fail "the entry form did not come back after the assistant ($(active_title))"
shot after-escape
[[ -z "$(xsession_visible_windows "Loading Error")" ]] || fail "leaving the assistant gave an error"

# A broker's daily prices over the sample: two weeks it has, two after its last.
sample="$work/program/Sample.zlv"
{
    printf 'Date,Open,High,Low,Close,Volume\r\n'
    for day in 17 18 19 20 21 24 25 26 27 28; do printf '2025-11-%s,1,1,1,14.%s,100\r\n' "$day" "$day"; done
    for day in 01 02 03 04 05 08 09 10 11 12; do printf '2025-12-%s,1,1,1,15.%s,100\r\n' "$day" "$day"; done
} >"$work/program/Fund.csv"
xdotool key alt+x
wait_for "Entry Form for Database" gone || fail "Alt+X did not leave the entry form"
wait_active "Zelvora Menu" || fail "the menu did not come back after Alt+X"
xdotool key alt+o
wait_active "Open" || fail "Alt+O did not open the file dialog"
xdotool key ctrl+a
xdotool type --delay 30 'Sample.zlv'
xdotool key Return
wait_active "Changed File in Memory" || fail "opening the sample over the imported records did not ask"
xdotool key alt+n
wait_active "Entry Form for Database" || fail "the sample did not open"
xdotool key alt+x
wait_for "Entry Form for Database" gone || fail "Alt+X did not leave the sample's entry form"
wait_active "Zelvora Menu" || fail "the menu did not come back after Alt+X"
type_into_open_dialog 'Fund.csv'
wait_active "Add Prices" || fail "a broker's file over the sample did not ask whether to add its prices"
question="$(xdotool getactivewindow)"
shot add-prices
xdotool key Return
# The message that counts the weeks is another window of the same title.
message="$(wait_active_other "Add Prices" "$question")" || fail "adding the prices ended without its message"
shot added
xdotool key Return
wait_active "Entry Form for Database" || fail "the entry form did not come after adding the prices"
xdotool key alt+x
wait_for "Entry Form for Database" gone || fail "Alt+X did not leave the entry form"
wait_active "Zelvora Menu" || fail "the menu did not come back after Alt+X"
# Save offers the sample's own file: Enter, and Yes to put the fund in its place.
xdotool key alt+s
wait_active "Save As" || fail "Alt+S did not open the save dialog"
dialog="$(xdotool getactivewindow)"
xdotool key Return
wait_active_other "Save As" "$dialog" >/dev/null || fail "saving over the sample did not ask to replace it"
xdotool key alt+y
wait_for "Save As" gone || fail "the save dialog did not close"
wait_for "Zelvora Menu" || fail "the menu did not come back after the save"
saved="$(tr -d '\r' <"$sample")"
[[ "$(sed -n 1p <<<"$saved")" == '152,5,"Larkmoor Balanced Growth Fund",10' ]] ||
    fail "the sample was not saved with the two new weeks, title and earnings: $(sed -n 1p <<<"$saved")"
[[ "$(sed -n 2p <<<"$saved")" == '2024,1.38' ]] || fail "the sample's earnings were not kept: $(sed -n 2p <<<"$saved")"
[[ "$(sed -n '7,9p' <<<"$saved")" == $'1,#2025-12-12#,15.12\n2,#2025-12-05#,15.05\n3,#2025-11-28#,13.26' ]] ||
    fail "the new weeks are not on top of the sample's own: $(sed -n '7,9p' <<<"$saved")"
echo "PASS: a broker's export imported as weeks, the import assistant left by Escape, and a broker's file added to the sample"
exit 0
