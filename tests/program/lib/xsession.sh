# An X session for whole-program tests and benchmarks: Xvfb on a free display with openbox on it, so that new
# windows get the keyboard focus as they do on a desktop. Sourced by bash scripts:
#
#   source tests/program/lib/xsession.sh
#   trap xsession_stop EXIT
#   xsession_start || exit 1         # sets DISPLAY, XSESSION_DISPLAY, XSESSION_XVFB_PID, XSESSION_WM_PID
#   ... run the program with DISPLAY set ...
#   xsession_stop                    # ends openbox and Xvfb (safe to call twice)
#
# XSESSION_LOG (default: a file in ${TMPDIR:-/tmp}) collects the output of Xvfb and openbox.
# shellcheck shell=bash

XSESSION_XVFB_PID=""
XSESSION_WM_PID=""
XSESSION_DISPLAY=""

# Waits until the X server on $1 answers, for at most $2 tenths of a second; fails early if process $3 ends.
xsession_wait_for_server() {
    local display=$1 tenths=$2 pid=$3 i
    for ((i = 0; i < tenths; i++)); do
        kill -0 "$pid" 2>/dev/null || return 1
        xdpyinfo -display "$display" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# Waits until a window manager has announced itself on the root window (_NET_SUPPORTING_WM_CHECK).
xsession_wait_for_wm() {
    local tenths=$1 pid=$2 i
    for ((i = 0; i < tenths; i++)); do
        kill -0 "$pid" 2>/dev/null || return 1
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    return 1
}

# Starts the session; a start that fails (on a busy machine a display chosen free can be taken from under the window
# manager by a server going down or coming up beside it) is ended and tried afresh, three times in all.
xsession_start() {
    local try
    for ((try = 1; try <= 3; try++)); do
        xsession_try_start && return 0
        xsession_stop
        echo "xsession: start $try of 3 failed" >&2
    done
    return 1
}

xsession_try_start() {
    local number="" i
    : "${XSESSION_LOG:=$(mktemp "${TMPDIR:-/tmp}/xsession.XXXXXX.log")}"
    # Xvfb chooses a free display itself and writes its number to the file: two runs starting side by side never
    # take the same display, as they could when the free one was chosen by looking.
    local numberFile
    numberFile="$(mktemp "${TMPDIR:-/tmp}/xsession.XXXXXX.display")"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >>"$XSESSION_LOG" 2>&1 &
    XSESSION_XVFB_PID=$!
    for ((i = 0; i < 100; i++)); do
        number="$(head -n 1 "$numberFile" 2>/dev/null || true)"
        [[ -n "$number" ]] && break
        kill -0 "$XSESSION_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$numberFile"
    if [[ -n "$number" ]] && xsession_wait_for_server ":$number" 100 "$XSESSION_XVFB_PID"; then
        XSESSION_DISPLAY=":$number"
    else
        xsession_end_process "$XSESSION_XVFB_PID"
        XSESSION_XVFB_PID=""
        echo "xsession: Xvfb did not start (log: $XSESSION_LOG)" >&2
        cat "$XSESSION_LOG" >&2
        return 1
    fi
    export DISPLAY=$XSESSION_DISPLAY

    openbox --sm-disable >>"$XSESSION_LOG" 2>&1 &
    XSESSION_WM_PID=$!
    if ! xsession_wait_for_wm 100 "$XSESSION_WM_PID"; then
        echo "xsession: openbox did not start on $DISPLAY (log: $XSESSION_LOG)" >&2
        cat "$XSESSION_LOG" >&2
        return 1
    fi
    return 0
}

# Ends process $1 (TERM, then KILL after two seconds) and reaps it.
xsession_end_process() {
    local pid=$1 i
    [[ -n "$pid" ]] || return 0
    kill "$pid" 2>/dev/null || return 0
    for ((i = 0; i < 20; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

xsession_stop() {
    xsession_end_process "$XSESSION_WM_PID"
    XSESSION_WM_PID=""
    xsession_end_process "$XSESSION_XVFB_PID"
    XSESSION_XVFB_PID=""
}

# The ids of the visible windows whose title is exactly $1, one a line (none: empty).
xsession_visible_windows() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}
