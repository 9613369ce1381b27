#!/usr/bin/env bash
# Start-up benchmark: starts the built program N times under Xvfb with openbox and reports, for each run, the time
# from launch until the main menu is painted (and until it was mapped), and the peak resident memory of the process.
# Each run also starts, as the anchors, a plain Qt replica of the same menu (scripts/menu-replica.cpp: the same two
# windows, buttons, captions, fonts and colours, written the plain Qt way) and a bare Qt window of the same size
# (scripts/bare-window.cpp), both built beside the benchmarks in $BUILD_DIR/scripts, so that the figures of a loaded
# or slow machine can be compared: the program's median over the replica's is the ratio the target is set in. It
# asserts nothing; it prints the figures, their medians, the ratios and the targets.
#
#   scripts/bench-startup.sh [path of zelvora] [runs]      defaults: $BUILD_DIR/program/zelvora (build/), 7 runs
#
# How it measures: scripts/startup-probe.c (compiled here with cc and Xlib) starts the program and, over one open
# connection to the X server, looks about every millisecond for the visible windows titled "Zelvora 95" until both
# of the program's windows with that title are mapped (the blue background, shown first, and the main menu in front
# of it), and then until the screen shows the cyan of the first button at a point of its face: the menu is painted.
# The replica is watched the same way, the bare window until its grey shows. The time runs on the monotonic clock
# from just before the program is started; its resolution is one poll, whose mean length is printed (about a
# millisecond). The peak resident memory is VmHWM from /proc/<pid>/status, read a second after the menu is painted,
# just before the program is ended. Without a C compiler or the Xlib headers it falls back to polling with xdotool
# from bash, one process per poll, which is much coarser (5 to 40 ms a poll; BENCH_WITH_XDOTOOL=1 chooses it) and
# sees only the mapping; the 'poll' column shows the resolution that a run had.
set -uo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
program="${1:-$BUILD_DIR/program/zelvora}"
bare="${BARE_WINDOW:-$BUILD_DIR/scripts/bare-window}"
bare_title="Bare Qt window"
replica="${MENU_REPLICA:-$BUILD_DIR/scripts/menu-replica}"
replica_title="Zelvora 95 replica"
# Where a window counts as painted: a point and its colour (RRGGBB), inside the first button for the menus.
menu_painted="45,55,00FFFF"
bare_painted="316,212,EFEFEF"
runs="${2:-7}"
title="Zelvora 95"
windows_expected=2 # the background form and the main menu carry the same title
timeout_ms=20000
settle_ms=1000
settle_s=1

# shellcheck source=../tests/program/lib/xsession.sh source-path=SCRIPTDIR
source "$ROOT/tests/program/lib/xsession.sh"

[[ -x "$program" ]] || {
    echo "bench-startup: no executable program at '$program' (build it with scripts/setup.sh)" >&2
    exit 1
}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || {
    echo "bench-startup: the number of runs must be a positive whole number" >&2
    exit 2
}

work="$(mktemp -d "${TMPDIR:-/tmp}/zelvora-bench.XXXXXX")"
cleanup() {
    xsession_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Microseconds since the epoch, without starting a process.
now_us() {
    local t=${EPOCHREALTIME/[.,]/}
    echo "$t"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# A copy of the program folder, so that the runs never write beside the real build.
cp -a "$(dirname "$(realpath "$program")")" "$work/program"
export XSESSION_LOG="$work/xsession.log"
xsession_start || exit 1
cd "$work" || exit 1

probe="$work/startup-probe"
if [[ "${BENCH_WITH_XDOTOOL:-0}" == 1 ]]; then
    probe=""
elif ! cc -O2 -Wall -Wextra -o "$probe" "$ROOT/scripts/startup-probe.c" -lX11 2>"$work/probe.log"; then
    echo "bench-startup: cannot build the probe (cc, libx11-dev); polling with xdotool instead" >&2
    probe=""
fi

# One run with xdotool polls from bash; prints what the probe prints: microseconds, peak kB, polls.
xdotool_run() {
    local start stamp mapped="" polls=0 found pid hwm
    start=$(now_us)
    "$@" >&2 &
    pid=$!
    while :; do
        found=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | wc -l)
        polls=$((polls + 1))
        stamp=$(now_us)
        if ((found >= windows_expected)); then
            mapped=$((stamp - start))
            break
        fi
        ((stamp - start > timeout_ms * 1000)) && break
        kill -0 "$pid" 2>/dev/null || break
    done
    hwm=-1
    if [[ -n "$mapped" ]]; then
        sleep "$settle_s"
        hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    fi
    xsession_end_process "$pid"
    echo "${mapped:--1} ${mapped:--1} ${hwm:--1} $polls"
}

# One start of a program; prints "<painted ms> <mapped ms> <MB> <poll ms>", or nothing when its windows were not
# painted.
measure() {
    local title=$1 windows=$2 painted=$3 log=$4 result mapped_us painted_us hwm_kb polls
    shift 4
    if [[ -n "$probe" ]]; then
        result=$(QT_QPA_PLATFORM=xcb PROBE_PAINTED="$painted" "$probe" "$title" "$windows" "$timeout_ms" "$settle_ms" \
            "$@" 2>"$log")
    else
        result=$(QT_QPA_PLATFORM=xcb title="$title" windows_expected="$windows" xdotool_run "$@" 2>"$log")
    fi
    read -r mapped_us painted_us hwm_kb polls <<<"$result"
    [[ -n "${painted_us:-}" && "$painted_us" -ge 0 ]] || return 1
    awk -v p="$painted_us" -v m="$mapped_us" -v kb="$hwm_kb" -v n="$polls" \
        'BEGIN { printf "%.1f %.1f %.1f %.2f\n", p / 1000, m / 1000, kb / 1024, p / n / 1000 }'
}

have_bare=0 have_replica=0
if [[ -x "$bare" ]]; then
    have_bare=1
else
    echo "bench-startup: no bare window at '$bare' (it is built with the benchmarks)" >&2
fi
if [[ -x "$replica" ]]; then
    have_replica=1
else
    echo "bench-startup: no replica of the menu at '$replica' (it is built with the benchmarks); no ratio" >&2
fi

echo "Zelvora 95 start-up: $runs runs of $program on $DISPLAY (Xvfb 1280x1024x24, openbox)"
printf '%4s  %13s %11s %9s %9s   %13s %9s   %13s %9s\n' run "menu painted" "(mapped)" "peak RSS" "poll" \
    "replica" "RSS" "bare window" "RSS"
times_ms=() rss_mb=() replica_ms=() replica_mb=() bare_ms=() bare_mb=()
for ((run = 1; run <= runs; run++)); do
    if ! read -r ms mapped_ms mb poll_ms < <(measure "$title" "$windows_expected" "$menu_painted" "$work/run$run.log" \
        "$work/program/zelvora"); then
        echo "run $run: the main menu was not painted; the program's output:" >&2
        cat "$work/run$run.log" >&2
        continue
    fi
    times_ms+=("$ms")
    rss_mb+=("$mb")
    sleep 0.2
    rms="-" rmb="-"
    if ((have_replica)) && read -r rms _ rmb _ < <(measure "$replica_title" 2 "$menu_painted" "$work/replica$run.log" \
        "$replica" "$work/program/zelvora.png"); then
        replica_ms+=("$rms")
        replica_mb+=("$rmb")
    fi
    sleep 0.2
    bms="-" bmb="-"
    if ((have_bare)) && read -r bms _ bmb _ < <(measure "$bare_title" 1 "$bare_painted" "$work/bare$run.log" "$bare"); then
        bare_ms+=("$bms")
        bare_mb+=("$bmb")
    fi
    printf '%4d  %10s ms %8s ms %6s MB %6s ms   %10s ms %6s MB   %10s ms %6s MB\n' "$run" "$ms" "$mapped_ms" "$mb" \
        "$poll_ms" "$rms" "$rmb" "$bms" "$bmb"
    sleep 0.2
done

if ((${#times_ms[@]} == 0)); then
    echo "No run reached the main menu." >&2
    exit 1
fi
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
menu_median=$(printf '%s\n' "${times_ms[@]}" | median)
echo "median: menu painted after $menu_median ms," \
    "peak resident memory $(printf '%s\n' "${rss_mb[@]}" | median) MB (${#times_ms[@]} runs)"
if ((${#replica_ms[@]} > 0)); then
    replica_median=$(printf '%s\n' "${replica_ms[@]}" | median)
    echo "median: the plain Qt replica of the menu painted after $replica_median ms," \
        "peak resident memory $(printf '%s\n' "${replica_mb[@]}" | median) MB (${#replica_ms[@]} runs)"
fi
if ((${#bare_ms[@]} > 0)); then
    bare_median=$(printf '%s\n' "${bare_ms[@]}" | median)
    echo "median: the bare Qt window painted after $bare_median ms," \
        "peak resident memory $(printf '%s\n' "${bare_mb[@]}" | median) MB (${#bare_ms[@]} runs)"
fi
if ((${#replica_ms[@]} > 0)); then
    echo "ratio: the main menu takes $(ratio "$menu_median" "$replica_median") times as long as the replica"
fi
if ((${#bare_ms[@]} > 0)); then
    echo "ratio: the main menu takes $(ratio "$menu_median" "$bare_median") times as long as the bare window" \
        "${replica_median:+(the replica $(ratio "$replica_median" "$bare_median") times)}"
fi
echo "targets: menu painted within 1.1 times the replica, under 35 MB resident"
echo "resolution: one poll of the X server ('poll': its mean length in that run)"
