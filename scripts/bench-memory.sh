#!/usr/bin/env bash
# Memory benchmark of the real program: starts the built program under Xvfb with openbox and drives it by keys with
# xdotool through rounds of what a user does all day, then prints how its memory grew. A round: each of the six
# calculators opened from the main menu, a figure typed into its first box (three for the compound rate), Calculate,
# its chart shown and left, every fifth round its report printed (a PDF, since the run offers no printer) and the
# printer's message answered, the calculator left; the database menu, the sample opened through the file dialog (its
# name typed into the dialog and Enter), a record added in the entry form, the averages sheet and the trend chart shown
# and left, and the menu left with the question about the changed file answered No. After the warm-up rounds it
# reads the program's resident set (VmRSS), the memory no other process shares (Private_Clean and Private_Dirty of
# /proc/<pid>/smaps_rollup) and its proportional set size (Pss, which moves as other processes start and end that
# share its libraries) after every round, prints them every ten rounds, and what the rounds added.
#
# Its anchor, in the same X session: memory_bench's plain Qt program, which shows a file dialog the same number of
# rounds and answers it the same way, once making a new dialog each round and once showing one dialog again.
# Asserts nothing.
#
#   scripts/bench-memory.sh [path of zelvora] [rounds] [warm-up rounds]
#       defaults: $BUILD_DIR/program/zelvora (build/), 80 rounds, 20 of warm-up; MEMORY_BENCH names the memory_bench
#       that gives the anchor ($BUILD_DIR/scripts/memory_bench)
set -uo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
program="$(realpath "${1:-$BUILD_DIR/program/zelvora}" 2>/dev/null)"
rounds="${2:-80}"
warm_up="${3:-20}"
anchor="${MEMORY_BENCH:-$BUILD_DIR/scripts/memory_bench}"

# shellcheck source=../tests/program/lib/xsession.sh source-path=SCRIPTDIR
source "$ROOT/tests/program/lib/xsession.sh"

[[ -x "$program" ]] || {
    echo "bench-memory: no executable program at '${1:-$BUILD_DIR/program/zelvora}' (build it with scripts/setup.sh)" >&2
    exit 1
}
[[ "$rounds" =~ ^[1-9][0-9]*$ && "$warm_up" =~ ^[0-9]+$ ]] || {
    echo "bench-memory: the rounds and the warm-up rounds must be whole numbers" >&2
    exit 2
}
for tool in Xvfb openbox xdotool xdpyinfo xprop; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "bench-memory: '$tool' is not installed (scripts/setup.sh installs it)" >&2
        exit 1
    }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/zelvora-bench-memory.XXXXXX")"
pid=""
cleanup() {
    xsession_end_process "$pid"
    xsession_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A copy of the program folder, so that the runs never write beside the real build; no printer, so the printouts
# are PDFs in its Printouts folder.
cp -a "$(dirname "$program")" "$work/program"
folder="$work/program"
export CUPS_SERVER="$work/no-printer.sock" LC_ALL=C LANG=C
export XSESSION_LOG="$work/xsession.log"
xsession_start || exit 1

stop() {
    echo "bench-memory: $*" >&2
    [[ -s "$work/zelvora.log" ]] && sed 's/^/  program: /' "$work/zelvora.log" >&2
    exit 1
}
# The visible windows titled $1, counted (the title is matched as it stands, "401(k)" included).
windows() { xsession_visible_windows "$(printf '%s' "$1" | sed 's/[][(){}.*+?^$|\\]/\\&/g')" | wc -l; }
# Waits up to 15 s until at least $2 (default 1) visible windows are titled $1, or with "gone" until none is.
wait_for() {
    local title=$1 want=${2:-1} i count
    for ((i = 0; i < 300; i++)); do
        count=$(windows "$title")
        if [[ "$want" == gone ]]; then ((count == 0)) && return 0; elif ((count >= want)); then return 0; fi
        kill -0 "$pid" 2>/dev/null || stop "the program ended"
        sleep 0.05
    done
    return 1
}
keys() { xdotool key --delay 30 "$@"; }
# Alt and the key, then the window titled $2 (or, with "gone" as $3, until it is gone).
press() {
    keys "alt+$1"
    wait_for "$2" "${3:-1}" || stop "Alt+$1 did not lead to '$2' ${3:-}"
}
main_menu() { wait_for "Zelvora 95" 2 || stop "the main menu did not come back"; }

# Kilobytes: resident, own (private), Pss.
memory() {
    local rss own pss
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    read -r own pss < <(awk '/^Private_(Clean|Dirty):/ { own += $2 } /^Pss:/ { pss = $2 } END { print own, pss }' \
        "/proc/$pid/smaps_rollup")
    echo "$rss $own $pss"
}

calculator() {
    local key=$1 title=$2 print=$3 figure
    shift 3
    press "$key" "$title"
    for figure in "$@"; do
        xdotool type --delay 20 "$figure"
        keys Tab
    done
    keys alt+c
    press s "Charts"
    press x "Charts" gone
    wait_for "$title" || stop "the chart did not go back to '$title'"
    if ((print)); then
        keys alt+p
        wait_for "Printer" || stop "To Printer asked nothing on '$title'"
        keys alt+y
        local i
        for ((i = 0; i < 300; i++)); do
            [[ -n "$(find "$folder/Printouts" -name '*.pdf' 2>/dev/null | head -n 1)" ]] && break
            sleep 0.05
        done
        wait_for "Printer" || stop "the printout of '$title' said nothing"
        keys Return
        wait_for "Printer" gone || stop "the printer's message did not close"
        rm -rf "$folder/Printouts"
    fi
    press x "$title" gone
    main_menu
}

database() {
    press z "Zelvora Menu"
    press o "Open"
    keys ctrl+a
    xdotool type --delay 20 "Sample.zlv"
    keys Return
    # The name box's completion list may take the first Enter.
    wait_for "Open" gone || { keys Return && wait_for "Open" gone; } || stop "the dialog did not take the name"
    wait_for "Entry Form for Database" || stop "the sample did not open"
    xdotool type --delay 20 "14.5"
    keys alt+a
    press x "Entry Form for Database" gone
    wait_for "Zelvora Menu" || stop "the database menu did not come back"
    press v "Zelvora"
    press x "Zelvora" gone
    press g "Charts"
    press x "Charts" gone
    keys alt+x
    wait_for "Changed File in Memory" || stop "leaving the database menu asked nothing about the record added"
    keys alt+n
    main_menu
}

round() {
    local print=$1
    calculator i "Investment Growth Calculations" "$print" 5000
    calculator c "Investment Growth Comparisons" "$print" 5000
    calculator r "Retirement Income Calculation" "$print" 5000
    calculator 4 "401(k) Investment Growth Calculations" "$print" 5000
    calculator e "Amount of Annual Investment Required" "$print" 5000
    calculator f "Find Annual Compound Rate" "$print" 1000 2500 10
    database
}

cd "$work" || exit 1
XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$folder/zelvora" \
    >"$work/zelvora.log" 2>&1 &
pid=$!
main_menu
echo "bench-memory: $rounds rounds after $warm_up of warm-up of $program on $DISPLAY (Xvfb, openbox)"
started=$(date +%s)
for ((i = 0; i < warm_up; i++)); do round $((i % 5 == 4)); done
read -r rss0 own0 pss0 < <(memory)
printf 'after %d rounds of warm-up (%d s): resident %d kB, own %d kB, Pss %d kB\n' "$warm_up" \
    $(($(date +%s) - started)) "$rss0" "$own0" "$pss0"
rss_last=$rss0 own_last=$own0 pss_last=$pss0
for ((n = 1; n <= rounds; n++)); do
    round $(((warm_up + n - 1) % 5 == 4))
    if ((n % 10 == 0 || n == 1)); then
        read -r rss own pss < <(memory)
        printf 'round %3d: resident %+6d kB, own %+6d kB, Pss %+6d kB since the line before\n' "$n" \
            $((rss - rss_last)) $((own - own_last)) $((pss - pss_last))
        rss_last=$rss own_last=$own pss_last=$pss
    fi
done
read -r rss own pss < <(memory)
printf 'the program, %d rounds added:   resident %+6d kB, own %+6d kB, Pss %+6d kB (%.2f kB resident a round; %d s in all)\n' \
    "$rounds" $((rss - rss0)) $((own - own0)) $((pss - pss0)) "$(awk -v d=$((rss - rss0)) -v n="$rounds" \
        'BEGIN { print d / n }')" $(($(date +%s) - started))
xsession_end_process "$pid"
pid=""

if [[ -x "$anchor" ]]; then
    for kind in new kept; do
        what="a new dialog each round"
        [[ "$kind" == kept ]] && what="one dialog shown again"
        if result=$(QT_QPA_PLATFORM=xcb "$anchor" --plain-dialog "$kind" "$rounds" "$warm_up" 2>/dev/null) &&
            read -r -d '' h0 r0 o0 p0 h1 r1 o1 p1 <<<"$result"; [[ -n "${p1:-}" ]]; then
            printf 'plain Qt, %-24s heap %+8.1f KB, resident %+6d kB, own %+6d kB, Pss %+6d kB\n' "$what:" \
                "$(awk -v a="$h0" -v b="$h1" 'BEGIN { print (b - a) / 1024 }')" $((r1 - r0)) $((o1 - o0)) $((p1 - p0))
        else
            echo "plain Qt, $what: did not run"
        fi
        unset h0 r0 o0 p0 h1 r1 o1 p1
    done
else
    echo "bench-memory: no memory_bench at '$anchor' (it is built with the benchmarks); no anchor" >&2
fi
echo "target: after the warm-up, less than 1 MB over 80 rounds, and no growth from one round to the next"
