# What the whole-program tests share: the argument check, a temporary folder holding a copy of the program folder
# (so a test never writes beside the real build), the X session, starting the program, and the clean-up on every
# way out. Sourced by bash scripts:
#
#   source tests/program/lib/programtest.sh
#   program_test_begin NAME "$@"     # sets work; the copy of the program is in $work/program
#                                    # (PROGRAM_TEST_WITHOUT_X=1 before it: no X session, for a test without one)
#   program_start [ARGUMENT...]      # starts the copy from $work with the arguments given, sets program_pid
#   wait_for TITLE [gone]            # waits for a visible window titled TITLE (or for none)
#   open_database_menu               # starts the copy and goes from the main menu to the database menu by keys
#   type_into_open_dialog NAME       # Alt+O on the database menu, then NAME typed into the dialog and Enter
#   print_to_pdf FOLDER KEY...       # answers a printout's questions by KEY..., waits for its PDF in FOLDER, sets pdf
#   shot NAME                        # a screenshot as $work/NAME.png
#
# ZELVORA_KEEP_TMP=1 keeps the temporary folder (the copy, the logs, any screenshot) for a look afterwards.
# shellcheck shell=bash

# shellcheck source=xsession.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

work=""
program_pid=""

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck disable=SC2317  # called by the EXIT trap
program_test_cleanup() {
    local status=$?
    xsession_end_process "$program_pid"
    xsession_stop
    if ((status != 0)) && [[ -s "$work/zelvora.log" ]]; then
        echo "--- program output ---" >&2
        cat "$work/zelvora.log" >&2
    fi
    if [[ "${ZELVORA_KEEP_TMP:-0}" == 1 ]]; then
        echo "kept $work"
    elif [[ -n "$work" ]]; then
        rm -rf "$work"
    fi
    exit "$status"
}

# $1: the test's name; then the test's own arguments (the path of the built zelvora).
program_test_begin() {
    local name=$1 program tool
    shift
    [[ $# -eq 1 ]] || fail "usage: $name.sh <path of the built zelvora>"
    program="$(realpath "$1" 2>/dev/null)" || fail "no program at '$1'"
    [[ -x "$program" ]] || fail "no executable program at '$1'"
    if [[ "${PROGRAM_TEST_WITHOUT_X:-0}" != 1 ]]; then
        for tool in Xvfb openbox xdotool xdpyinfo xprop; do
            command -v "$tool" >/dev/null 2>&1 || fail "'$tool' is not installed (scripts/setup.sh installs it)"
        done
    fi
    work="$(mktemp -d "${TMPDIR:-/tmp}/zelvora-$name.XXXXXX")"
    # The figures the tests look for (a sheet's "Date,Value", "1,234.50") are in the C locale's marks, whatever the
    # desktop that runs them uses; a test of other marks sets its own locale after this.
    export LC_NUMERIC=C
    [[ -z "${LC_ALL:-}" ]] || export LC_ALL=C
    trap program_test_cleanup EXIT
    trap 'exit 130' INT TERM
    cp -a "$(dirname "$program")" "$work/program" || fail "could not copy the program folder to $work"
    [[ "${PROGRAM_TEST_WITHOUT_X:-0}" == 1 ]] && return 0
    export XSESSION_LOG="$work/xsession.log"
    xsession_start || fail "no X session"
}

# The program finds its help pages and settings beside itself; it is started from elsewhere to show that.
# What it keeps between runs (the last file used) goes to the test's own folder, never to the user's.
program_start() {
    cd "$work" || fail "cannot enter $work"
    XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$work/program/zelvora" "$@" \
        >"$work/zelvora.log" 2>&1 &
    program_pid=$!
}

# Starts the program and goes by keys from its main menu to the database menu.
open_database_menu() {
    program_start
    wait_for "Zelvora 95" || fail "the main menu did not appear"
    sleep 0.5
    xdotool key alt+z
    wait_for "Zelvora Menu" || fail "Alt+Z did not open the database menu"
    sleep 0.3
}

# On the database menu: Alt+O, then the name typed into the file dialog and Enter.
type_into_open_dialog() {
    xdotool key alt+o
    wait_for "Open" || fail "Alt+O did not open the file dialog"
    sleep 0.5
    xdotool type --delay 30 "$1"
    xdotool key Return
}

# Waits up to 10 s until a visible window titled $1 exists (or, with "gone", until none does).
wait_for() {
    local title=$1 want=${2:-shown} i found
    for ((i = 0; i < 100; i++)); do
        found="$(xsession_visible_windows "$title")"
        if [[ "$want" == shown && -n "$found" ]] || [[ "$want" == gone && -z "$found" ]]; then return 0; fi
        sleep 0.1
    done
    return 1
}

# Answers the questions of a printout titled "Printer" with the keys $2... (one key a question: Return takes the
# default Yes), waits for a PDF in the folder $1 that was not there before and for the message that names it, takes a
# picture of that message ($work/printed.png) and closes it. Sets pdf to the PDF's path.
print_to_pdf() {
    local printouts=$1 key before i
    shift
    before="$(find "$printouts" -name '*.pdf' 2>/dev/null | sort)"
    for key in "$@"; do
        wait_for "Printer" || fail "no printer question for the key $key"
        sleep 0.3
        xdotool key "$key"
        sleep 0.4
    done
    pdf=""
    for ((i = 0; i < 150; i++)); do
        pdf="$(comm -13 <(printf '%s\n' "$before") <(find "$printouts" -name '*.pdf' 2>/dev/null | sort) |
            grep -v '^$' | head -n 1)"
        [[ -n "$pdf" ]] && break
        sleep 0.1
    done
    [[ -n "$pdf" ]] || fail "no new PDF in $printouts after the keys $*"
    wait_for "Printer" || fail "no message named the PDF $(basename "$pdf")"
    shot printed
    sleep 0.3
    xdotool key Return
    wait_for "Printer" gone || fail "the printer's message did not close"
}

# A picture of the whole screen as $work/NAME.png, for a look afterwards (kept with ZELVORA_KEEP_TMP=1).
shot() {
    if command -v import >/dev/null 2>&1; then import -window root "$work/$1.png" >/dev/null 2>&1 || true; fi
}
