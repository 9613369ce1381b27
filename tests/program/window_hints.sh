#!/usr/bin/env bash
# The program's windows under Xvfb with openbox carry their caption alone: openbox offers no minimise, maximise,
# resize or full screen for them, their Motif hints allow moving only (what other window managers read), and a
# window minimised all the same is shown again at once, so the blue background is never lost. Openbox offers a close
# on every window whatever the hints say; the forms refuse a close request (tested in-process).
#
#   window_hints.sh <path of the built zelvora>
#
# ZELVORA_KEEP_TMP=1 keeps the screenshots: screen.png (the title bars), help.png (the help viewer) and
# message.png (a message box).
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

program_test_begin window_hints "$@"
command -v xwininfo >/dev/null 2>&1 || fail "'xwininfo' is not installed (scripts/setup.sh installs it)"
program_start

both_shown() {
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended during start-up"
    windows="$(xsession_visible_windows "Zelvora 95")"
    (($(wc -l <<<"$windows") >= 2))
}
wait_until both_shown || fail "the main menu and the background did not both appear"
# The window manager has taken both in once the menu has the focus; their hints are read then.
wait_active "Zelvora 95" || fail "the main menu did not get the focus (it is on '$(active_title)')"

viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"
}

for window in $windows; do
    name="$(xprop -id "$window" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = //p')"
    actions="$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)"
    motif="$(xprop -id "$window" _MOTIF_WM_HINTS 2>/dev/null)"
    echo "window $window $name: $actions; $motif"
    for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE FULLSCREEN; do
        grep -q "_NET_WM_ACTION_$action\b" <<<"$actions" && fail "window $name offers $action: $actions"
    done
    # flags: functions and decorations; functions: move only; decorations: border and title.
    [[ "$motif" == *"= 0x3, 0x4, 0xa, 0x0, 0x0" ]] || fail "window $name has the Motif hints '$motif'"
done

# For a look at the title bars (ZELVORA_KEEP_TMP=1): the caption, no minimise or maximise box.
if command -v import >/dev/null 2>&1; then
    import -window root "$work/screen.png" >/dev/null 2>&1 || true
fi

for window in $windows; do
    viewable "$window" || fail "window $window is not shown before the test"
    xdotool windowminimize "$window"
    wait_until viewable "$window" || fail "window $window stayed minimised"
done
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"

# The topmost window of the session (all of them are ours) and the one with the focus.
topmost() {
    xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# //p' | tr -d ' ' | tr ',' '\n' | tail -n 1
}
active() {
    xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# //p'
}
# The id of window $1 as the window manager writes it (0x...), for comparing with the lists above.
hex() {
    printf '0x%x' "$1"
}
# Waits until window $1 is the topmost one and has the focus.
on_top() { [[ "$(topmost)" == "$(hex "$1")" && "$(active)" == "$(hex "$1")" ]]; }
wait_on_top() { wait_until on_top "$1"; }
# Waits for a visible window titled $1 and prints its id.
wait_for_window() {
    wait_for "$1" && xsession_visible_windows "$1" | tail -n 1
}
stacking() {
    xprop -root _NET_CLIENT_LIST_STACKING _NET_ACTIVE_WINDOW 2>/dev/null | tr '\n' ' '
}

# The main menu is the window of that caption that is not kept below the others (the background).
menu=""
for window in $windows; do
    xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_BELOW || menu=$window
done
[[ -n "$menu" ]] || fail "no main menu among the windows $windows"
xdotool windowactivate "$menu" 2>/dev/null
wait_on_top "$menu" || fail "the main menu did not come on top with the focus: $(stacking)"

# Alt+P opens the help viewer, maximised, above the main menu and with the focus.
xdotool key alt+p
help="$(wait_for_window "How to Use the Program")" || fail "Alt+P did not open the help viewer"
wait_on_top "$help" || fail "the help viewer is not on top with the focus: $(stacking)"
state="$(xprop -id "$help" _NET_WM_STATE 2>/dev/null)"
[[ "$state" == *_NET_WM_STATE_MAXIMIZED_VERT* && "$state" == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] ||
    fail "the help viewer is not maximised: $state"
if command -v import >/dev/null 2>&1; then
    import -window root "$work/help.png" >/dev/null 2>&1 || true
fi
# The main menu comes back on top when it is activated, and the help viewer again when it is asked for again.
xdotool windowactivate "$menu" 2>/dev/null
wait_on_top "$menu" || fail "the main menu did not come back above the help viewer: $(stacking)"
xdotool key alt+p
wait_on_top "$help" || fail "Alt+P did not bring the open help viewer back on top: $(stacking)"
xdotool windowactivate "$menu" 2>/dev/null
wait_on_top "$menu" || fail "the main menu did not come back above the help viewer: $(stacking)"

# Checks the message box titled $1 raised by the form $2: modal, on top with the focus, offering its caption alone;
# then answers it with the key $3 and waits until the form has the focus again. $4 names a screenshot to keep.
check_message() {
    local title=$1 form=$2 answer=$3 shot=${4:-} box actions motif action
    box="$(wait_for_window "$title")" || fail "no message titled $title"
    wait_on_top "$box" || fail "the message $title is not on top with the focus: $(stacking)"
    actions="$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)"
    motif="$(xprop -id "$box" _MOTIF_WM_HINTS 2>/dev/null)"
    echo "message $title $box: $actions; $motif"
    for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE FULLSCREEN; do
        grep -q "_NET_WM_ACTION_$action\b" <<<"$actions" && fail "the message $title offers $action: $actions"
    done
    [[ "$motif" == *"= 0x3, 0x4, 0xa, 0x0, 0x0" ]] || fail "the message $title has the Motif hints '$motif'"
    xprop -id "$box" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MODAL || fail "the message $title is not modal"
    [[ "$(xprop -id "$box" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*# //p')" == "$(hex "$form")" ]] ||
        fail "the message $title does not belong to its form: $(xprop -id "$box" WM_TRANSIENT_FOR 2>&1)"
    if [[ -n "$shot" ]] && command -v import >/dev/null 2>&1; then
        import -window root "$work/$shot" >/dev/null 2>&1 || true
    fi
    xdotool key "$answer"
    wait_for "$title" gone || fail "$answer did not answer the message $title"
    wait_on_top "$form" || fail "the form did not get the focus back from the message $title: $(stacking)"
}

# Show Graph before a calculation gives "No Data to work with. Calculate." titled "Advisory"; Enter answers it.
# After a calculation, To Printer asks "Continue with Printout." titled "Printer"; N declines.
xdotool key alt+i
growth="$(wait_for_window "Investment Growth Calculations")" || fail "Alt+I did not open the growth calculator"
wait_on_top "$growth" || fail "the growth calculator is not on top with the focus: $(stacking)"
xdotool key alt+s
check_message "Advisory" "$growth" Return message.png
printouts="$(ls "$work/program/Printouts" 2>/dev/null)"
xdotool key alt+c alt+p
check_message "Printer" "$growth" n
[[ "$(ls "$work/program/Printouts" 2>/dev/null)" == "$printouts" ]] || fail "a declined printout was printed"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"

echo "PASS: $(wc -l <<<"$windows") windows offer their caption alone and come back when minimised;" \
    "the help viewer stands above the forms until a form is activated; messages offer their caption alone"
exit 0
