#!/usr/bin/env bash
# The program under a German desktop (LANG=de_DE.UTF-8, as a German user's session sets it) under Xvfb with openbox:
# "1234,56" typed into the growth calculator's lump sum is 1234.56, and the box shows $1.234,56; pasted, "1.234,56"
# is the same figure; the keypad's decimal key types the comma; the report, a PDF in Printouts/ since the test offers
# no printer, prints $1.234,56 among the German figures of its table.
#
#   locale_figures.sh <path of the built zelvora>
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

program_test_begin locale_figures "$@"
for tool in xclip pdftotext; do
    command -v "$tool" >/dev/null 2>&1 || fail "'$tool' is not installed (scripts/setup.sh installs it)"
done
locale -a 2>/dev/null | grep -qix 'de_DE.utf8' || fail "the locale de_DE.UTF-8 is missing (scripts/setup.sh makes it)"
folder="$work/program"
export CUPS_SERVER="$work/no-printer.sock"
unset LC_ALL LC_NUMERIC LANGUAGE
export LANG=de_DE.UTF-8

# Keys go to the window that has the focus, in their order.
keys() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }
# The whole text of the box that has the focus, through the clipboard, without the blanks that right-justify it.
box_text() { copied ctrl+a ctrl+c | sed 's/^ *//'; }
# Waits until the box that has the focus shows $1 (a slow build takes its time over the keys).
box_is() { [[ "$(box_text)" == "$1" ]]; }
box_shows() { wait_until box_is "$1"; }

program_start
wait_active "Zelvora 95" || fail "the main menu did not appear"
keys alt+i
wait_active "Investment Growth Calculations" || fail "Alt+I did not open the calculator"

# Typed with the decimal comma: the focus starts in the lump sum; Tab leaves it, Shift+Tab comes back.
type_text '1234,56'
keys Tab shift+Tab
box_shows '$1.234,56' || fail "the lump sum typed as 1234,56 shows '$(box_text)'"
shot typed
# Pasted in German marks into the annual amount.
keys Tab
printf '2.500,75' | xclip -selection clipboard
keys ctrl+v Tab shift+Tab
box_shows '$2.500,75' || fail "the annual amount pasted as 2.500,75 shows '$(box_text)'"
# The keypad's decimal key in the rate box.
keys Tab Tab
type_text '7'
keys KP_Decimal
type_text '5'
keys Tab shift+Tab
box_shows '7,50%' || fail "the rate typed with the keypad's decimal key shows '$(box_text)'"

keys alt+c alt+p
print_to_pdf "$folder/Printouts" alt+y
pdftotext -layout "$pdf" "$work/report.txt" || fail "pdftotext could not read $pdf"
grep -q 'Amount of Lump Sum Invested at Start *\$1\.234,56$' "$work/report.txt" ||
    fail "the report does not print the lump sum as \$1.234,56: $(grep 'Lump Sum' "$work/report.txt")"
grep -q 'Annual Amount Invested each Year *\$2\.500,75$' "$work/report.txt" ||
    fail "the report does not print the annual amount as \$2.500,75"
grep -q 'Annual Interest/Growth Rate(%) *7,50%$' "$work/report.txt" || fail "the report does not print the rate as 7,50%"
total="$(grep 'Total:' "$work/report.txt")"
[[ "$total" =~ \$[0-9.]+,[0-9][0-9]\ .*\$[0-9.]+,[0-9][0-9]$ ]] || fail "the total line is not in German marks: $total"
grep -q '[0-9],[0-9][0-9][0-9]\.' "$work/report.txt" && fail "the report still has figures in English marks"
shot printed
exit 0
