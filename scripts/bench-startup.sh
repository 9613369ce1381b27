#!/usr/bin/env bash
# Start-up benchmark: starts the built program N times under Xvfb with openbox and reports, for each run, the time
# from launch until the main menu's window is mapped, and the peak resident memory of the process. It asserts
# nothing; it prints the figures, their medians and the targets.
#
#   scripts/bench-startup.sh [path of zelvora] [runs]      defaults: $BUILD_DIR/program/zelvora (build/), 7 runs
#
# How it measures: scripts/startup-probe.c (compiled here with cc and Xlib) starts the program and, over one open
# connection to the X server, looks about every millisecond for the visible windows titled "Zelvora 95" until both
# of the program's windows with that title are mapped: the blue background, shown first, and the main menu in front
# of it. The time runs on the monotonic clock from just before the program is started; its resolution is one poll,
# whose mean length is printed (about a millisecond). The peak resident memory is VmHWM from /proc/<pid>/status, read
# a second after the menu is mapped (so the first paint is included), just before the program is ended.
# Without a C compiler or the Xlib headers it falls back to polling with xdotool from bash, one process per poll,
# which is much coarser (5 to 40 ms a poll; BENCH_WITH_XDOTOOL=1 chooses it); the 'poll' column shows the resolution
# that a run had.
set -uo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
program="${1:-$BUILD_DIR/program/zelvora}"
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
    echo "${mapped:--1} ${hwm:--1} $polls"
}

echo "Zelvora 95 start-up: $runs runs of $program on $DISPLAY (Xvfb 1280x1024x24, openbox)"
printf '%4s  %14s  %12s  %10s\n' run "menu mapped" "peak RSS" "poll"
times_ms=()
rss_mb=()
for ((run = 1; run <= runs; run++)); do
    if [[ -n "$probe" ]]; then
        result=$(QT_QPA_PLATFORM=xcb "$probe" "$title" "$windows_expected" "$timeout_ms" "$settle_ms" \
            "$work/program/zelvora" 2>"$work/run$run.log")
    else
        result=$(QT_QPA_PLATFORM=xcb xdotool_run "$work/program/zelvora" 2>"$work/run$run.log")
    fi
    read -r elapsed_us hwm_kb polls <<<"$result"
    if [[ -z "${elapsed_us:-}" || "$elapsed_us" -lt 0 ]]; then
        echo "run $run: the main menu was not mapped; the program's output:" >&2
        cat "$work/run$run.log" >&2
        continue
    fi
    ms=$(awk -v us="$elapsed_us" 'BEGIN { printf "%.1f", us / 1000 }')
    mb=$(awk -v kb="$hwm_kb" 'BEGIN { printf "%.1f", kb / 1024 }')
    poll_ms=$(awk -v us="$elapsed_us" -v n="$polls" 'BEGIN { printf "%.2f", us / n / 1000 }')
    times_ms+=("$ms")
    rss_mb+=("$mb")
    printf '%4d  %11s ms  %9s MB  %7s ms\n' "$run" "$ms" "$mb" "$poll_ms"
    sleep 0.2
done

if ((${#times_ms[@]} == 0)); then
    echo "No run reached the main menu." >&2
    exit 1
fi
echo "median: menu mapped after $(printf '%s\n' "${times_ms[@]}" | median) ms," \
    "peak resident memory $(printf '%s\n' "${rss_mb[@]}" | median) MB (${#times_ms[@]} runs)"
echo "targets: menu mapped within 60 ms, under 45 MB resident"
echo "resolution: one poll of the X server ('poll': its mean length in that run)"
