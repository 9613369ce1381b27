# What the whole-program tests share: the argument check, a temporary folder holding a copy of the program folder
# (so a test never writes beside the real build), the X session, starting the program, and the clean-up on every
# way out. Sourced by bash scripts:
#
#   source tests/program/lib/programtest.sh
#   program_test_begin NAME "$@"     # sets work; the copy of the program is in $work/program
#                                    # (PROGRAM_TEST_WITHOUT_X=1 before it: no X session, for a test without one)
#   program_start [ARGUMENT...]      # starts the copy from $work with the arguments given, sets program_pid
#   wait_for TITLE [gone]            # waits for a visible window titled TITLE (or for none)
#   wait_active TITLE                # waits until the window titled TITLE has the focus: keys sent now go to it
#   wait_closed ID                   # waits until the window ID is off the screen
#   wait_until COMMAND...            # waits until the command succeeds
#   wait_active_other TITLE ID       # waits until another window than ID titled TITLE has the focus, gives its id
#   copied KEY...                    # the clipboard's text once the keys have copied something into it
#   open_database_menu               # starts the copy and goes from the main menu to the database menu by keys
#   type_into_open_dialog NAME       # Alt+O on the database menu, then NAME typed into the dialog and Enter
#   print_to_pdf FOLDER KEY...       # answers a printout's questions by KEY..., waits for its PDF in FOLDER, sets pdf
#   shot NAME                        # a screenshot as $work/NAME.png
#
# Every wait polls for what it waits for, never sleeps a fixed time, and gives up only after ZELVORA_WAIT_SECONDS
# (default 30), so that a busy machine passes as an idle one does.
# ZELVORA_KEEP_TMP=1 keeps the temporary folder (the copy, the logs, any screenshot) for a look afterwards.
# shellcheck shell=bash

# shellcheck source=xsession.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

work=""
program_pid=""
wait_seconds="${ZELVORA_WAIT_SECONDS:-30}"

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
    wait_active "Zelvora 95" || fail "the main menu did not appear"
    xdotool key alt+z
    wait_active "Zelvora Menu" || fail "Alt+Z did not open the database menu"
}

# On the database menu: Alt+O, then the name typed into the file dialog and Enter.
type_into_open_dialog() {
    xdotool key alt+o
    wait_active "Open" || fail "Alt+O did not open the file dialog"
    xdotool type --delay 30 "$1"
    xdotool key Return
}

# Polls every tenth of a second until the command succeeds; false when it has not within the wait.
wait_until() {
    local i
    for ((i = 0; i < wait_seconds * 10; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Waits until a visible window titled $1 exists (or, with "gone", until none does).
wait_for() {
    if [[ "${2:-shown}" == gone ]]; then
        wait_until window_gone "$1"
    else
        wait_until window_shown "$1"
    fi
}
window_shown() { [[ -n "$(xsession_visible_windows "$1")" ]]; }
window_gone() { [[ -z "$(xsession_visible_windows "$1")" ]]; }

# Waits until the window of id $1 is no longer on the screen (closed, or unmapped).
wait_closed() { wait_until window_closed "$1"; }
window_closed() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# The title of the window that has the keyboard's focus.
active_title() { xdotool getactivewindow getwindowname 2>/dev/null; }
# Waits until the window titled $1 is shown and has the focus, so that what is typed next goes to it. The blue
# background, which carries the main menu's title, is kept below every form and never counts.
wait_active() { wait_until active_is "$1"; }
active_is() {
    local id
    id="$(xdotool getactivewindow 2>/dev/null)" || return 1
    [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$1" ]] || return 1
    ! xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_BELOW
}

# Waits until a window titled $1 other than the window $2 has the focus (a second question or message of the same
# title, in the place of the first), and gives its id.
wait_active_other() {
    local other
    active_other() {
        other="$(xdotool getactivewindow 2>/dev/null)" && [[ "$other" != "$2" ]] && active_is "$1"
    }
    wait_until active_other "$1" "$2" && echo "$other"
}

# The clipboard's text once the keys given (such as ctrl+a ctrl+c) have copied something into it: a mark put there
# first tells the copy's text from what was there before. Empty when nothing came within the wait.
copied() {
    local mark="zelvora-test: nothing copied yet"
    printf '%s' "$mark" | xclip -selection clipboard
    wait_until clipboard_is "$mark" || return 0
    xdotool key "$@"
    wait_until clipboard_is_not "$mark" && xclip -o -selection clipboard 2>/dev/null
}
clipboard_is() { [[ "$(xclip -o -selection clipboard 2>/dev/null)" == "$1" ]]; }
clipboard_is_not() { ! clipboard_is "$1"; }

# Answers the questions of a printout titled "Printer" with the keys $2... (one key a question, each sent once the
# question has the focus: Return takes the default Yes), waits for a PDF in the folder $1 that was not there before
# and for the message that names it, takes a picture of that message ($work/printed.png) and closes it. Sets pdf to
# the PDF's path.
print_to_pdf() {
    local printouts=$1 key question before
    shift
    before="$(find "$printouts" -name '*.pdf' 2>/dev/null | sort)"
    for key in "$@"; do
        wait_active "Printer" || fail "no printer question for the key $key (the focus is on '$(active_title)')"
        question="$(xdotool getactivewindow)"
        xdotool key "$key"
        wait_closed "$question" || fail "$key did not answer the printer question"
    done
    new_pdf() {
        pdf="$(comm -13 <(printf '%s\n' "$before") <(find "$printouts" -name '*.pdf' 2>/dev/null | sort) |
            grep -v '^$' | head -n 1)"
        [[ -n "$pdf" ]]
    }
    pdf=""
    wait_until new_pdf || fail "no new PDF in $printouts after the keys $*"
    wait_active "Printer" || fail "no message named the PDF $(basename "$pdf")"
    shot printed
    xdotool key Return
    wait_for "Printer" gone || fail "the printer's message did not close"
}

# A picture of the whole screen as $work/NAME.png, for a look afterwards (kept with ZELVORA_KEEP_TMP=1).
shot() {
    if command -v import >/dev/null 2>&1; then import -window root "$work/$1.png" >/dev/null 2>&1 || true; fi
}
