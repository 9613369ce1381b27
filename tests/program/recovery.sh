#!/usr/bin/env bash
# Records typed survive the end of the whole program, under Xvfb with openbox. A record added to the sample, then
# kill -9: the next start asks "Recover Records" over the main menu, and Enter (Yes) brings the entry form back with
# the record, which a save then writes. A record added again, then SIGTERM: the program ends at once, its lock goes
# and its journal stays; at the next start No keeps the records aside in the state folder, in the file the message
# names (recovery_test reads the messages word for word). A journal that cannot be read is set aside as it stands
# and named, and the program goes on.
#
#   recovery.sh <path of the built zelvora>
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

program_test_begin recovery "$@"
export LC_ALL=C LANG=C
# A copy that runs from its own folder keeps its state there.
folder="$work/program"

keys() {
    xdotool key --delay 60 "$@"
}
journals() { find "$folder" -maxdepth 1 -name 'recovery-*.journal' | sort; }
has_journal() { [[ -n "$(journals)" ]]; }
has_no_journal() { [[ -z "$(journals)" ]]; }
ended() { ! kill -0 "$1" 2>/dev/null; }
# On the entry form, the focus in the value box: a value added as the next week's record.
add_record() {
    xdotool type --delay 40 "$1"
    keys alt+a
}

# --- kill -9 after a record added: Yes brings it back, and a save keeps it -------------------------------------------
open_database_menu
type_into_open_dialog 'Sample.zlv'
wait_active "Entry Form for Database" || fail "the sample did not open into the entry form"
add_record 20
wait_until has_journal || fail "no journal in $folder after a record was added"
kill -9 "$program_pid"
{ wait "$program_pid"; } 2>/dev/null
program_pid=""

program_start
wait_active "Recover Records" || fail "the next start did not offer the records back"
[[ -n "$(xsession_visible_windows "Zelvora 95")" ]] || fail "the question does not stand over the main menu"
shot recover-question
keys Return
wait_for "Recover Records" gone || fail "Enter did not answer the question"
wait_active "Entry Form for Database" || fail "Yes did not bring the entry form back"
[[ -n "$(xsession_visible_windows "Zelvora Menu")" ]] || fail "the database menu is not beneath the entry form"
grep -q ",$program_pid," "$folder/.~lock.Sample.zlv#" || fail "the lock is not the new run's: $(cat "$folder/.~lock.Sample.zlv#")"
keys alt+x
wait_for "Entry Form for Database" gone || fail "Alt+X did not leave the entry form"
wait_active "Zelvora Menu" || fail "the menu did not come back after Alt+X"
keys alt+s
wait_active "Save As" || fail "Alt+S did not open the save dialog"
keys ctrl+a
xdotool type --delay 40 'Kept.zlv'
keys Return
wait_until has_no_journal || fail "the journal stayed after the save"
head -n 1 "$folder/Kept.zlv" | grep -q '^151,' || fail "the file saved holds no record more than the sample"
# The record added is the week after the sample's newest.
newest="$(sed -n 7p "$folder/Sample.zlv" | cut -d '#' -f 2)"
next="$(date -u -d "$newest + 7 days" +%F)"
[[ "$(sed -n 7p "$folder/Kept.zlv")" == "1,#$next#,20"$'\r' ]] ||
    fail "the record kept is not the file's first: $(sed -n 7p "$folder/Kept.zlv")"

# --- SIGTERM after a record added: the program ends, the lock goes, the journal stays ---------------------------------
wait_active "Zelvora Menu" || fail "the menu did not come back after the save"
keys alt+a
wait_active "Entry Form for Database" || fail "Alt+A did not open the entry form"
add_record 21
wait_until has_journal || fail "no journal after a record was added to Kept.zlv"
[[ -f "$folder/.~lock.Kept.zlv#" ]] || fail "Kept.zlv has no lock"
kill -TERM "$program_pid"
wait_until ended "$program_pid" || fail "SIGTERM did not end the program"
wait "$program_pid" 2>/dev/null
program_pid=""
[[ ! -e "$folder/.~lock.Kept.zlv#" ]] || fail "the lock stayed after SIGTERM"
has_journal || fail "SIGTERM took the journal with it"

# --- No at the next start keeps the records aside, where the message says ---------------------------------------------
program_start
wait_active "Recover Records" || fail "the start after SIGTERM did not offer the records back"
question="$(xdotool getactivewindow)"
keys alt+n
aside="$folder/Kept.recovered.zlv"
wait_until test -f "$aside" || fail "No kept nothing aside as $aside"
wait_active_other "Recover Records" "$question" >/dev/null || fail "No did not say where the records were kept"
shot set-aside
keys Return
wait_for "Recover Records" gone || fail "the message did not close"
has_no_journal || fail "the journal stayed after No"
head -n 1 "$aside" | grep -q '^152,' || fail "what was kept aside is not the database with its new record"
[[ -n "$(xsession_visible_windows "Zelvora 95")" ]] || fail "the main menu is not on the screen"
xsession_end_process "$program_pid"
program_pid=""

# --- A journal that cannot be read: set aside as it stands and named ---------------------------------------------------
printf 'no journal\r\n' >"$folder/recovery-1-1.journal"
program_start
wait_active "Recover Records" || fail "a damaged journal was not named"
damaged="$folder/Untitled.recovered.zlv"
wait_until test -f "$damaged" || fail "the damaged journal was not set aside as $damaged"
[[ "$(cat "$damaged")" == $'no journal\r' ]] || fail "the damaged journal was not kept as it stood"
keys Return
wait_for "Recover Records" gone || fail "the message did not close"
[[ -n "$(xsession_visible_windows "Zelvora 95")" ]] || fail "the program did not go on to its main menu"

echo "PASS: a record came back after kill -9 and was saved; SIGTERM ended the program with its lock gone and its" \
    "journal kept, which No set aside where the message said; a damaged journal was set aside and named"
exit 0
