#!/usr/bin/env bash
# A day's work by keys through the whole program under Xvfb with openbox, checking that nothing typed or kept is
# lost on the way: the sample database opens through the real dialog; Delete All's question answered by Escape and
# by the close box keeps it; two records are added (the second with three decimals, kept to two); Escape and the
# close box on the record prompt keep the figure being typed; leaving the database menu asks about the new records,
# and Escape and the close box keep both the records and the menu; the database saved then is the sample with the
# two new records, byte for byte. A file of 1000 records with figures of eight digits is listed on paper (a PDF in
# Printouts/, since the test offers no printer) with every week number and every figure whole, and Escape on the
# printout question prints nothing. In a calculator's input box Ctrl+A and Ctrl+C copy the figure and leave it in
# the box, Ctrl+V pastes only what a figure can hold, and under a German keyboard the keypad's decimal key types
# the decimal point.
#
#   daily_session.sh <path of the built zelvora>
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

program_test_begin daily_session "$@"
for tool in xclip pdftotext setxkbmap; do
    command -v "$tool" >/dev/null 2>&1 || fail "'$tool' is not installed (scripts/setup.sh installs it)"
done
folder="$work/program"
[[ -f "$folder/Sample.zlv" ]] || fail "Sample.zlv is not beside the program"
# No printer: the printouts go to PDF files in Printouts/.
export CUPS_SERVER="$work/no-printer.sock"
export LC_ALL=C LANG=C

# A database of 1000 records, newest first, whose figures have eight digits before the point, with five years of
# earnings over a million; beside it, what the listing must show of each record.
{
    printf '1000,5,"Thousand Weeks",10\r\n'
    for ((y = 0; y < 5; y++)); do printf '%d,1234567.5\r\n' $((2045 - y)); done
    for ((r = 1; r <= 1000; r++)); do
        printf '%d,#%s#,%d.25\r\n' "$r" "$(date -u -d "2045-12-29 - $((7 * (r - 1))) days" +%F)" $((10000000 + r))
    done
} >"$folder/Thousand.zlv"
awk -F, 'NR > 6 { gsub(/[#\r]/, ""); printf "%d %s 10,%03d,%03d.25\n", $1, $2, int(($1) / 1000), $1 % 1000 }' \
    "$folder/Thousand.zlv" >"$work/listing-expected.txt"

shown() { [[ -n "$(xsession_visible_windows "$1")" ]]; }
# Keys go to the window that has the focus, in their order: each script waits for a new window's focus before
# it types into it.
keys() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }
clipboard() { xclip -o -selection clipboard 2>/dev/null; }
# The whole text of the box that has the focus, through the clipboard.
box_text() { copied ctrl+a ctrl+c; }

# Answers the question titled $1 with the keys $2 and checks that it closed and the form $3 has the focus again.
answer_keeps() {
    local title=$1 key=$2 form=$3
    wait_active "$title" || fail "no question '$title' (the focus is on '$(active_title)')"
    keys "$key"
    wait_for "$title" gone || fail "$key did not close the question '$title'"
    wait_active "$form" || fail "$key on '$title' left the form '$form' (the focus is on '$(active_title)')"
}

program_start
wait_active "Zelvora 95" || fail "the main menu did not appear"
keys alt+z
wait_active "Zelvora Menu" || fail "Alt+Z did not open the database menu"
keys alt+o
wait_active "Open" || fail "Alt+O did not open the file dialog"
type_text 'Sample.zlv'
keys Return
# A refused file would show its message over the menu, in place of the entry form.
wait_active "Entry Form for Database" || fail "the sample did not open into the entry form ($(active_title))"
shot entry-form

# Delete All asks; Escape and the close box go back, the database stays.
for key in Escape alt+F4; do
    keys alt+d
    answer_keeps "Create New File" "$key" "Entry Form for Database"
done

# The focus is back on Delete All; seven Tabs lead round to the data value of the entry row.
keys Tab Tab Tab Tab Tab Tab Tab
type_text '14.5'
keys alt+a
type_text '14.759'
keys alt+a
# The record prompt left by Escape or its close box changes nothing: the figure being typed stays in its box (the
# focus comes back to Correct Record; eight Tabs lead round to the box). A refused record would have shown its
# message before the prompt.
type_text '77'
for key in Escape alt+F4; do
    keys alt+c
    shown "Help" && fail "a record was refused"
    answer_keeps "Input " "$key" "Entry Form for Database"
done
shown "Help" && fail "a record was refused"
shot records-added
keys Tab Tab Tab Tab Tab Tab Tab Tab
[[ "$(box_text)" == "77" ]] || fail "the record prompt lost the figure being typed: '$(clipboard)'"
keys ctrl+a BackSpace
# Ctrl+V brings only what a figure can hold; Ctrl+A and Ctrl+C copy it and leave it in the box.
printf '1,234.5x' | xclip -selection clipboard
keys ctrl+v
[[ "$(box_text)" == "1234.5" ]] || fail "the value box pasted '$(box_text)' from '1,234.5x'"
keys ctrl+a BackSpace

keys alt+x
wait_for "Entry Form for Database" gone || fail "Alt+X did not leave the entry form"
for key in Escape alt+F4; do
    keys alt+x
    answer_keeps "Changed File in Memory" "$key" "Zelvora Menu"
done
shot menu-kept

keys alt+s
wait_active "Save As" || fail "Alt+S did not open the save dialog"
keys ctrl+a
type_text 'Added.zlv'
keys Return
wait_for "Save As" gone || fail "the save dialog did not close"
wait_active "Zelvora Menu" || fail "the menu did not come back after the save"
{
    head -n 1 "$folder/Sample.zlv" | sed 's/^150,/152,/'
    sed -n 2,6p "$folder/Sample.zlv"
    printf '1,#2025-12-12#,14.75\r\n2,#2025-12-05#,14.5\r\n'
    tail -n +7 "$folder/Sample.zlv" | awk -F, 'BEGIN { OFS = "," } { $1 = $1 + 2; print }'
} >"$work/Added-expected.zlv"
cmp "$work/Added-expected.zlv" "$folder/Added.zlv" ||
    fail "the saved database is not the sample with the two new records: $(diff "$work/Added-expected.zlv" "$folder/Added.zlv" | head -5)"

# The listing of a full database.
keys alt+o
wait_active "Open" || fail "Alt+O did not open the file dialog"
keys ctrl+a
type_text 'Thousand.zlv'
keys Return
wait_active "Entry Form for Database" || fail "the file of 1000 records did not open ($(active_title))"
keys alt+p
answer_keeps "Printer" Escape "Entry Form for Database"
keys alt+p
# The question asked again: the program has done all that Escape led to before it.
wait_active "Printer" || fail "To Printer asked nothing"
[[ -z "$(find "$folder" -name '*.pdf' 2>/dev/null)" ]] || fail "Escape on the printout question printed"
print_to_pdf "$folder/Printouts" alt+y
pdftotext -layout "$pdf" "$work/listing.txt" || fail "pdftotext could not read $pdf"
# Every record's week, date and figure, whole and in its order; the earnings beside the first five.
missing="$(awk 'NR == FNR { want[$1 " " $2 " " $3] = 1; next }
    { key = $1 " " $2 " " $3; if (key in want) delete want[key] }
    END { for (k in want) print k }' "$work/listing-expected.txt" "$work/listing.txt" | sort -n | head -5)"
[[ -z "$missing" ]] || fail "the listing lacks records, or cuts them: $missing"
earnings="$(awk '$4 ~ /^20[0-9][0-9]$/ { print $4, $5 }' "$work/listing.txt" | tr '\n' ';')"
[[ "$earnings" == "2045 1,234,567.50;2044 1,234,567.50;2043 1,234,567.50;2042 1,234,567.50;2041 1,234,567.50;" ]] ||
    fail "the earnings are not whole beside the first records: $earnings"

keys alt+x
wait_for "Entry Form for Database" gone || fail "Alt+X did not leave the entry form"
keys alt+x
wait_for "Zelvora Menu" gone || fail "the database menu did not close"
wait_active "Zelvora 95" || fail "the main menu did not come back"

# A calculator: the focus starts in the lump sum's box.
keys alt+i
wait_active "Investment Growth Calculations" || fail "Alt+I did not open the growth calculator"
type_text '25000'
[[ "$(box_text)" == "25000" ]] || fail "Ctrl+C did not copy the figure typed: '$(clipboard)'"
keys ctrl+c
[[ "$(box_text)" == "25000" ]] || fail "Ctrl+C emptied or changed the box: '$(clipboard)'"
keys Tab shift+Tab
[[ "$(box_text)" == *"\$25,000.00" ]] || fail "the box did not keep its figure: '$(clipboard)'"
shot calculator-copied
setxkbmap de || fail "no German keyboard layout"
keys Tab KP_1 KP_2 KP_3 KP_4 KP_Decimal KP_5 KP_6
got="$(box_text)"
setxkbmap us
[[ "$got" == "1234.56" ]] || fail "the keypad under a German keyboard typed '$got' for 1234.56"
keys Tab shift+Tab
[[ "$(box_text)" == *"\$1,234.56" ]] || fail "the yearly amount became '$(clipboard)' from 1234.56"
shot calculator-keypad

echo "PASS: Delete All and leaving kept the database and the form, the saved file is whole, the listing of 1000" \
    "records is whole, and copying and the keypad keep every figure"
exit 0
