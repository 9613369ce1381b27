#!/usr/bin/env bash
# The averages sheet and the trend chart of the whole program under Xvfb with openbox, driven by keys: the sample
# database opens into the entry form, Alt+X goes to the menu, Alt+V shows the sheet, the check box (four Tabs and
# Space) turns its captions into data values, Alt+P prints it; Alt+S shows the chart, Alt+B pages back to records
# 27-52, Alt+D draws it in depth, Alt+P prints it in black and white, Alt+X returns to the sheet. With no printer
# both printouts are PDFs in Printouts beside the program, whose text says what the user saw.
#
#   trend_sheet_chart.sh <path of the built zelvora>
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

program_test_begin trend_sheet_chart "$@"
command -v pdftotext >/dev/null 2>&1 || fail "'pdftotext' is not installed (package poppler-utils)"
[[ -f "$work/program/Sample.zlv" ]] || fail "Sample.zlv is not beside the program"
# No printer is reachable, so every printout is saved as a PDF.
export CUPS_SERVER="$work/no-printer.sock"
printouts="$work/program/Printouts"

# Fails unless the text of PDF $1 holds the line pattern $2 (an extended regular expression).
expect_text() {
    pdftotext -layout "$1" - | grep -Eq -- "$2" || fail "$(basename "$1") does not show /$2/"
}

open_database_menu
type_into_open_dialog 'Sample.zlv'
wait_active "Entry Form for Database" || fail "the sample did not open into the entry form"
xdotool key alt+x
wait_active "Zelvora Menu" || fail "Alt+X did not go back to the menu"

xdotool key alt+v
wait_active "Zelvora" || fail "Alt+V did not show the averages sheet"
xdotool key Tab Tab Tab Tab space alt+p
print_to_pdf "$printouts" Return
sheet="$pdf"
# Named for the database and the time, and titled so inside.
[[ "$(basename "$sheet")" =~ ^Larkmoor\ Balanced\ Growth\ Fund\ [0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}\.[0-9]{2}(\ \([0-9]+\))?\.pdf$ ]] ||
    fail "the sheet's PDF is named $(basename "$sheet")"
pdfinfo "$sheet" | grep -Eq '^Title: +Larkmoor Balanced Growth Fund$' || fail "the sheet's PDF is not titled for the fund"
# The newest two values of the sample are 13.26 and 13.46; the newest earnings are 1.38 for 2024.
expect_text "$sheet" 'Larkmoor Balanced Growth Fund'
expect_text "$sheet" '^ *2 Data values +13\.36 '
expect_text "$sheet" '^ *150 Values \(All\) '
expect_text "$sheet" 'Annual Earnings 2024 +[$]1\.38'
expect_text "$sheet" 'Change to Weeks'
expect_text "$sheet" 'Market Direction +(Upswing|Downswing|Sideways)'

xdotool key alt+s
wait_active "Charts" || fail "Alt+S did not show the trend chart"
wait_for "Zelvora" gone || fail "the sheet stayed on the screen under the chart"
xdotool key alt+b alt+d alt+p
print_to_pdf "$printouts" Return alt+n
chart="$pdf"
# Records 27 (30 May 2025) to 52 (6 December 2024), the oldest at the left.
expect_text "$chart" '6-12-24'
expect_text "$chart" '30-5-25'
pdftotext "$chart" - | grep -q -- '28-11-25' && fail "the printed chart still shows the first page"

xdotool key alt+x
wait_for "Charts" gone || fail "Alt+X did not leave the chart"
wait_active "Zelvora" || fail "the chart did not return to the averages sheet"

# Another database whose values add up past the range of a number: shown again from the menu, the sheet reports the
# data error in a message over itself, and stays in front of the menu once the message is answered.
printf '%s\n' '3,0,"Overflowing Fund",10' '1,#2025-11-28#,1E+308' '2,#2025-11-21#,1E+308' '3,#2025-11-14#,5' \
    >"$work/program/Overflow.zlv"
# The ids of the visible windows titled $1, and the stacking order of the session, bottom first.
window_of() {
    xsession_visible_windows "$1" | tail -n 1
}
stacking() {
    xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# //p' | tr -d ' ' | tr ',' '\n'
}
active() {
    xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# //p'
}
xdotool key alt+x
wait_active "Zelvora Menu" || fail "Alt+X did not leave the sheet for the menu"
type_into_open_dialog 'Overflow.zlv'
wait_active "Entry Form for Database" || fail "Overflow.zlv did not open into the entry form"
xdotool key alt+x
wait_active "Zelvora Menu" || fail "Alt+X did not go back to the menu"
xdotool key alt+v
wait_active "Data Error" || fail "the sheet did not report the values that overflow"
sheet_window="$(printf '0x%x' "$(window_of "Zelvora")")"
menu_window="$(printf '0x%x' "$(window_of "Zelvora Menu")")"
error_window="$(printf '0x%x' "$(window_of "Data Error")")"
[[ "$(stacking | tail -n 1)" == "$error_window" ]] || fail "the data error is not on top: $(stacking | tr '\n' ' ')"
if command -v import >/dev/null 2>&1; then import -window root "$work/data-error.png" >/dev/null 2>&1 || true; fi
xdotool key Return
wait_for "Data Error" gone || fail "the data error did not close"
# The focus goes back once the message has closed; then the order is read.
sheet_active() { [[ "$(active)" == "$sheet_window" ]]; }
wait_until sheet_active || fail "the sheet $sheet_window does not have the focus after the data error: $(active)"
order="$(stacking | tr '\n' ' ')"
[[ "$(stacking | grep -n -x "$sheet_window" | cut -d: -f1)" -gt "$(stacking | grep -n -x "$menu_window" | cut -d: -f1)" ]] ||
    fail "the sheet $sheet_window went behind the menu $menu_window: $order"
if command -v import >/dev/null 2>&1; then import -window root "$work/after-error.png" >/dev/null 2>&1 || true; fi
echo "PASS: the sheet printed its figures in data values, the chart paged back, printed records 27-52 and returned;"
echo "      a data error stood over the sheet, which stayed in front of the menu"
exit 0
