#!/usr/bin/env bash
# Checks the include structure of the program's sources:
#   - no loop between files: a form or module (a .h/.cpp pair counts as one) never reaches itself through includes;
#   - nothing outside platform/ includes Qt;
#   - values/ includes nothing but the standard library and itself;
#   - nothing in platform/ includes shell/ (the platform stands on the value kinds alone);
#   - no folder of calculators/ includes another calculator's folder (frame/ is shared by all, and includes none).
#
#   scripts/check-structure.sh [source root]
#
# Prints every fault found and exits 1 when there is one.
set -euo pipefail

ROOT="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$ROOT"

mapfile -t SOURCES < <(find main.cpp FormRegistry.cpp FormRegistry.h values platform shell calculators trend \
    -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
faults=0
fault() {
    echo "check-structure: $*"
    faults=1
}

# Every include of the tree's own headers, as "file included-file".
edges="$(awk 'match($0, /^[ \t]*#[ \t]*include[ \t]*"[^"]+"/) {
        line = substr($0, RSTART, RLENGTH); sub(/^[^"]*"/, "", line); sub(/"$/, "", line); print FILENAME, line
    }' "${SOURCES[@]}")"

# Qt stays in the platform.
while IFS= read -r hit; do
    [[ -n "$hit" ]] && fault "Qt outside platform/: $hit"
done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q[A-Za-z]' "${SOURCES[@]}" | grep -v '^platform/' || true)

while read -r file included; do
    [[ -z "$file" ]] && continue
    # The value kinds build on the standard library alone.
    if [[ "$file" == values/* && "$included" != values/* ]]; then
        fault "$file includes $included, above the value kinds"
    fi
    # The platform stands on the value kinds, never on the shell.
    if [[ "$file" == platform/* && "$included" == shell/* ]]; then
        fault "$file includes $included: the platform reaches up into the shell"
    fi
    # One calculator's folder never reaches into another's.
    if [[ "$file" == calculators/*/* && "$included" == calculators/*/* ]]; then
        from="${file#calculators/}"; from="${from%%/*}"
        to="${included#calculators/}"; to="${to%%/*}"
        if [[ "$from" != "$to" && "$to" != frame ]]; then
            fault "$file includes $included: calculators/$from reaches into calculators/$to"
        fi
    fi
done <<<"$edges"

# Loops: the include graph of the modules (a file's path without its extension) must sort.
loops="$(awk '{ from = $1; to = $2; sub(/\.(h|cpp)$/, "", from); sub(/\.(h|cpp)$/, "", to);
        if (from != to) print from, to }' <<<"$edges" | tsort 2>&1 >/dev/null || true)"
if [[ -n "$loops" ]]; then
    fault "the includes make a loop:"
    sed -n 's/^tsort: /    /p' <<<"$loops"
fi

exit "$faults"
