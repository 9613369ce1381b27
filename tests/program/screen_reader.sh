#!/usr/bin/env bash
# The whole program as a screen reader hears it, through AT-SPI (the bus a screen reader such as Orca reads), under
# Xvfb with openbox: every form of the program is opened and no name read on it has blanks at its ends or runs of
# blanks; the growth form's boxes and the lines inside them are labelled by the labels that name them; the averages
# sheet's figures are reached by Tab, each labelled by its caption; an empty grid's first cell says so; the grids'
# cells and titles read their names through their text interfaces, and a row's cells go with the row when a shorter
# result takes it away. The client is lib/screen_reader.py (python3-pyatspi); the session bus, the accessibility bus
# and its registry are the test's own.
#
#   screen_reader.sh <path of the built zelvora>
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd
# The system's own Python, which the Debian package of pyatspi is made for.
python=/usr/bin/python3
if [[ ! -x "$launcher" || ! -x "$registry" ]] || ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: at-spi2-core or python3-pyatspi is not installed (scripts/setup.sh installs them)"
    exit 77
fi
for tool in dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "SKIP: '$tool' is not installed"
        exit 77
    }
done

program_test_begin screen_reader "$@"

bus_pid="" launcher_pid="" registry_pid=""
# shellcheck disable=SC2317  # called by the EXIT trap
reader_cleanup() {
    local status=$?
    xsession_end_process "$program_pid"
    program_pid=""
    xsession_end_process "$registry_pid"
    xsession_end_process "$launcher_pid"
    xsession_end_process "$bus_pid"
    (exit "$status")
    program_test_cleanup
}
trap reader_cleanup EXIT

# Waits up to 10 s for command "$@" to succeed while process $1 lives; the command's output is in $answer.
answer=""
wait_while_alive() {
    local pid=$1 i
    shift
    for ((i = 0; i < 100; i++)); do
        kill -0 "$pid" 2>/dev/null || return 1
        answer="$("$@" 2>/dev/null)" && [[ -n "$answer" ]] && return 0
        sleep 0.1
    done
    return 1
}

# A session bus of the test's own, and the accessibility bus beside it, whose sockets go into the test's folder.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus-address" >"$work/dbus.log" 2>&1 &
bus_pid=$!
wait_while_alive "$bus_pid" head -n 1 "$work/bus-address" || fail "the session bus did not start: $(cat "$work/dbus.log")"
export DBUS_SESSION_BUS_ADDRESS="$answer"

# Whether the name $2 has its owner on the bus $1 (asked without starting the service that the name would start).
# shellcheck disable=SC2317  # called through wait_while_alive
owned() {
    dbus-send "$1" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$2" | grep -q true && echo yes
}
"$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
launcher_pid=$!
if ! wait_while_alive "$launcher_pid" owned --session org.a11y.Bus ||
    ! wait_while_alive "$launcher_pid" dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress; then
    fail "the accessibility bus did not start: $(cat "$work/at-spi.log")"
fi
a11y_bus="${answer//[[:space:]]/}"

# The registry, which the bus would start itself, runs as the test's child, so that it ends with the test. The
# program and the client find the bus through the session bus, as on a desktop (Qt 6.4 does not take it from
# AT_SPI_BUS_ADDRESS: it misses the bus that variable names).
AT_SPI_BUS_ADDRESS="$a11y_bus" "$registry" >"$work/registryd.log" 2>&1 &
registry_pid=$!
wait_while_alive "$registry_pid" owned --bus="$a11y_bus" org.a11y.atspi.Registry ||
    fail "the accessibility registry did not start: $(cat "$work/registryd.log")"

# A price history whose columns the program does not know, for the columns form.
printf '%s\n' 'When,Amount' '2025-11-28,13.26' '2025-11-21,13.46' '2025-11-14,13.10' >"$work/program/Unknown.csv"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
program_start
wait_for "Zelvora 95" || fail "the main menu did not appear"
"$python" "$here/lib/screen_reader.py" || fail "the screen reader's check failed"
shot screen_reader
echo "PASS: every form read without padded names; the growth form's boxes labelled by their labels;"
echo "      the grids' cells read through their text interfaces; the sheet's figures reached by Tab, each labelled by its caption"
exit 0
