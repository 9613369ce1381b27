#!/usr/bin/env bash
# Two copies of the whole program on one data file, under Xvfb with openbox: the first opens the sample, which puts
# a lock file beside it naming its process; the second, opening the same file, is asked "File in Use", and Escape
# leaves it on its entry form without the file; once the first copy leaves the database menu the lock is gone. Then
# two copies started in the same instant with the sample on their command line: every time, exactly one of them
# asks.
#
#   two_copies.sh <path of the built zelvora>
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

program_test_begin two_copies "$@"
lock="$work/program/.~lock.Sample.zlv#"
second_pid=""
# The second copy ends with the test, whichever way it ends.
end_second_copy_then_clean_up() {
    local status=$?
    xsession_end_process "$second_pid"
    (exit "$status")
    program_test_cleanup
}
trap end_second_copy_then_clean_up EXIT

# The visible window titled $2 of process $1: the newest, which for the main menu's title is the menu, not the
# background behind it.
window_of() {
    xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | tail -n 1
}
# Gives the window of process $1 titled $2 the keyboard, as a click on it would.
activate() {
    local id
    id="$(window_of "$1" "$2")"
    [[ -n "$id" ]] || return 1
    # A click on a bare corner of the form: openbox gives a clicked window the focus.
    xdotool mousemove --window "$id" 4 4 click 1 >/dev/null 2>&1 || true
    wait_until has_focus "$id" || fail "the window '$2' of process $1 did not get the focus"
}
has_focus() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }
shown_by() { [[ -n "$(window_of "$1" "$2")" ]]; }
wait_for_window_of() { wait_until shown_by "$1" "$2"; }

open_database_menu
type_into_open_dialog 'Sample.zlv'
wait_active "Entry Form for Database" || fail "the first copy did not open the sample"
first_pid=$program_pid
[[ -f "$lock" ]] || fail "no lock file beside the open sample"
grep -q ",$first_pid," "$lock" || fail "the lock does not name the first copy's process: $(cat "$lock")"

# The second copy, beside the first.
program_start
second_pid=$program_pid
program_pid=$first_pid
wait_for_window_of "$second_pid" "Zelvora 95" || fail "the second copy's main menu did not appear"
activate "$second_pid" "Zelvora 95"
xdotool key alt+z
wait_for_window_of "$second_pid" "Zelvora Menu" || fail "Alt+Z did not open the second copy's database menu"
activate "$second_pid" "Zelvora Menu"
xdotool key alt+o
wait_active "Open" || fail "Alt+O did not open the second copy's file dialog"
xdotool key ctrl+a
xdotool type --delay 30 'Sample.zlv'
xdotool key Return
wait_active "File in Use" || fail "the second copy opened the sample without a word"
shot file-in-use
xdotool key Escape
wait_for "File in Use" gone || fail "Escape did not answer the question"
wait_for_window_of "$second_pid" "Entry Form for Database" || fail "the second copy did not come back to its entry form"
grep -q ",$first_pid," "$lock" || fail "the lock is no longer the first copy's: $(cat "$lock")"
xsession_end_process "$second_pid"
second_pid=""

# The first copy leaves the database menu: the lock goes.
activate "$first_pid" "Entry Form for Database" || fail "the first copy's entry form is not on the screen"
xdotool key alt+x
wait_for "Entry Form for Database" gone || fail "Alt+X did not leave the first copy's entry form"
activate "$first_pid" "Zelvora Menu"
xdotool key alt+x
wait_for "Zelvora Menu" gone || fail "Alt+X did not leave the first copy's database menu"
unlocked() { [[ ! -e "$lock" ]]; }
wait_until unlocked || fail "the lock stayed after the database left memory"
# Two copies started together: the lock is taken before the file is read, so one opens the sample and the other asks.
count_windows() {
    xdotool search --all --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}
both_shown() { (($(count_windows "Entry Form for Database") + $(count_windows "File in Use") >= 2)); }
for round in 1 2 3 4; do
    program_start program/Sample.zlv
    first_pid=$program_pid
    program_start program/Sample.zlv
    second_pid=$program_pid
    program_pid=$first_pid
    # Both copies have come up, each with the entry form or the question: which one each shows is settled then.
    wait_until both_shown || fail "round $round: the two copies did not both come up"
    asked=$(count_windows "File in Use")
    opened=$(count_windows "Entry Form for Database")
    ((asked == 1 && opened == 1)) ||
        fail "round $round: of two copies started together $asked asked and $opened opened the sample without a word"
    xsession_end_process "$second_pid"
    second_pid=""
    xsession_end_process "$first_pid"
    rm -f "$lock"
done
echo "PASS: the second copy was told the sample is open in the first, the lock went with the first's database, and" \
    "of two copies started together one always asked"
exit 0
