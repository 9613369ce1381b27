#!/usr/bin/env bash
# Import benchmark: how much memory reading a long price history costs the program, against Python's csv module
# reading the same file into its weeks. It writes two daily price histories in a quote site's columns (Date, Open,
# High, Low, Close, Adj Close, Volume, Trades, Bid, Ask, Currency, Exchange) from a fixed generator: a small one of a
# year and a long one of about 53 MiB (trading days since the year 100: the most weeks a file of that size holds).
# Each is read by build/scripts/import_probe (the program's reading, a piece at a time, as the database menu's Open
# does; and once more with the whole text read first, as the program read it before) and by a Python script that
# reads the rows with csv.reader into one price a calendar week (the last trading day's close) and keeps the newest
# 1000. For each reader it prints the peak resident memory (VmHWM) with the small and with the long file, what the
# long one costs over the small one, and the seconds the long one took; then the program's cost over Python's.
# Asserts nothing.
#
#   scripts/bench-import.sh [MiB, default 53]      IMPORT_PROBE names another import_probe
#
# Each is run three times and the smallest peak kept, so that a busy machine does not count.
set -uo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
probe="${IMPORT_PROBE:-$BUILD_DIR/scripts/import_probe}"
megabytes="${1:-53}"

[[ -x "$probe" ]] || {
    echo "bench-import: no import_probe at '$probe' (it is built with the benchmarks)" >&2
    exit 1
}
[[ "$megabytes" =~ ^[1-9][0-9]*$ && "$megabytes" -le 64 ]] || {
    echo "bench-import: the size is a whole number of megabytes, at most 64 (the largest price history read)" >&2
    exit 2
}
command -v python3 >/dev/null 2>&1 || {
    echo "bench-import: python3 is needed for the anchor" >&2
    exit 1
}

work="$(mktemp -d "${TMPDIR:-/tmp}/zelvora-bench-import.XXXXXX")"
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# Writes a daily history of about $2 MiB (or of one year with 0) to $1.
python3 - "$work/long.csv" "$megabytes" <<'EOF'
import datetime, sys

def write(path, target):
    state = 19961
    def uniform():
        nonlocal state
        state = (state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (state >> 11) / float(1 << 53)
    day = datetime.date(100, 1, 4) if target else datetime.date(2025, 1, 1)
    last = datetime.date(2025, 12, 31)
    close, size = 48.2, 0
    with open(path, "w", encoding="ascii", newline="") as out:
        out.write("Date,Open,High,Low,Close,Adj Close,Volume,Trades,Bid,Ask,Currency,Exchange\n")
        while day <= last and (not target or size < target):
            if day.weekday() < 5:
                opening = close * (1 + (uniform() - 0.5) * 0.004)
                close = max(0.01, close * (1 + (uniform() + uniform() + uniform() - 1.5) * 0.012 + 0.00002))
                high, low = max(opening, close) * 1.003, min(opening, close) * 0.997
                line = (f"{day.isoformat()},{opening:.8f},{high:.8f},{low:.8f},{close:.8f},{close * 0.985:.8f},"
                        f"{40000000 + int(uniform() * 90000000)},{1000 + int(uniform() * 9000)},"
                        f"{close * 0.9995:.8f},{close * 1.0005:.8f},USD,XNYS\n")
                out.write(line)
                size += len(line)
            day += datetime.timedelta(days=1)

write(sys.argv[1], int(sys.argv[2]) << 20)
write(sys.argv[1].replace("long", "small"), 0)
EOF

cat >"$work/weeks.py" <<'EOF'
# Reads a price history with the csv module into one price a calendar week, the newest 1000 weeks kept.
import csv, datetime, sys, time

start = time.monotonic()
weeks = {}
with open(sys.argv[1], newline="", encoding="utf-8") as file:
    rows = csv.reader(file)
    names = next(rows)
    date_at, close_at = names.index("Date"), names.index("Close")
    for row in rows:
        day = datetime.date.fromisoformat(row[date_at])
        monday = day.toordinal() - day.weekday()
        kept = weeks.get(monday)
        if kept is None or kept[0] <= day:
            weeks[monday] = (day, float(row[close_at]))
newest = sorted(weeks.values(), reverse=True)[:1000]
took = time.monotonic() - start
with open("/proc/self/status") as status:
    peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
print(peak, len(newest), 0, f"{took:.3f}")
EOF

# The smallest of three peaks, the seconds of that run and the weeks read: "<kB> <seconds> <weeks>".
measure() {
    local best="" seconds="" result kb weeks took
    for _ in 1 2 3; do
        result=$("$@" 2>"$work/err") || {
            echo "bench-import: '$*' failed: $(cat "$work/err")" >&2
            return 1
        }
        read -r kb weeks _ took <<<"$result"
        if [[ -z "$best" ]] || ((kb < best)); then best=$kb seconds=$took; fi
    done
    echo "$best $seconds $weeks"
}

bytes=$(stat -c %s "$work/long.csv")
echo "bench-import: a daily history of $bytes bytes ($(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1048576 }') MiB)" \
    "against one of a year, peak resident memory (VmHWM), the smallest of three runs"
printf '%-36s %10s %10s %10s %9s %6s\n' reader "small" "long" "cost" "seconds" weeks
declare -A cost
row() {
    local name=$1 key=$2 small long seconds weeks result
    shift 2
    result=$(measure "$@" "$work/small.csv") || return 1
    read -r small _ <<<"$result"
    result=$(measure "$@" "$work/long.csv") || return 1
    read -r long seconds weeks <<<"$result"
    cost[$key]=$((long - small))
    printf '%-36s %7d kB %7d kB %7d kB %9s %6s\n' "$name" "$small" "$long" $((long - small)) "$seconds" "$weeks"
}
row "the program, a piece at a time" pieces "$probe" || exit 1
row "the program, the whole text first" whole "$probe" --whole || exit 1
row "Python's csv module" python python3 "$work/weeks.py" || exit 1
awk -v p="${cost[pieces]}" -v w="${cost[whole]}" -v y="${cost[python]}" 'BEGIN {
    printf "the program costs %.2f times what Python needs (%.2f times with the whole text first)\n", p / y, w / y }'
echo "target: the long file costs the program at most twice what it costs Python"
