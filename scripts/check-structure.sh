#!/usr/bin/env bash
# Checks the include structure of the program's sources:
#   - no loop between files: a form or module (a .h/.cpp pair counts as one) never reaches itself through includes;
#   - nothing outside platform/ includes Qt;
#   - values/ includes nothing but the standard library and itself;
#   - nothing in platform/ includes shell/ (the platform stands on the value kinds alone);
#   - no folder of calculators/ includes another calculator's folder (frame/ is shared by all, and includes none);
#   - shell/ includes nothing of calculators/ or trend/: the shell knows no module above it, only the forms' names;
#   - a calculation or report module of calculators/ reaches no platform/ header, directly or through the headers it
#     includes: every module there but the forms and the frame's parts that stand on the platform (kPlatformParts);
#   - no form includes another form's header: forms meet only through App, by the names of shell/FormNames.h;
#   - a form's name is written only in shell/FormNames.h: nowhere else is it a string literal.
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
    # The shell stands below the calculators and the database.
    if [[ "$file" == shell/* && ( "$included" == calculators/* || "$included" == trend/* ) ]]; then
        fault "$file includes $included: the shell reaches up into ${included%%/*}/"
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

# The forms: every module whose header declares a FormModule.
mapfile -t FORM_HEADERS < <(grep -lE 'public[[:space:]]+FormModule\b' "${SOURCES[@]}" | grep '\.h$' || true)
declare -A isFormHeader=()
for header in "${FORM_HEADERS[@]}"; do isFormHeader["$header"]=1; done

# A form reaches another only through App: it includes no other form's header.
while read -r file included; do
    [[ -z "$file" ]] && continue
    own="${file%.*}.h"
    if [[ -n "${isFormHeader[$own]:-}" && -n "${isFormHeader[$included]:-}" && "$included" != "$own" ]]; then
        fault "$file includes $included: a form reaches into another form"
    fi
done <<<"$edges"

# The frame's parts that stand on the platform: the frame of the calculator forms, their input boxes and the printing
# of a report. Every other module of calculators/ that is not a form calculates or lays out, and knows no platform.
kPlatformParts=(calculators/frame/CalculatorFrame calculators/frame/InputBoxes calculators/frame/PrintedReport)
declare -A includesOf=()
while read -r file included; do
    [[ -z "$file" ]] && continue
    includesOf["$file"]+=" $included"
done <<<"$edges"
# The first platform/ header the files reach through their includes, as "chain", or nothing.
platformReached() {
    local -A seen=()
    local -a queue=() via=()
    local file
    for file in "$@"; do queue+=("$file"); via+=("$file"); done
    local i=0
    while ((i < ${#queue[@]})); do
        file="${queue[i]}"
        local path="${via[i]}"
        i=$((i + 1))
        [[ -n "${seen[$file]:-}" ]] && continue
        seen["$file"]=1
        if [[ "$file" == platform/* ]]; then
            echo "$path"
            return
        fi
        local next
        for next in ${includesOf[$file]:-}; do
            queue+=("$next")
            via+=("$path -> $next")
        done
    done
}
mapfile -t CALC_MODULES < <(printf '%s\n' "${SOURCES[@]}" | grep '^calculators/' | sed 's/\.\(h\|cpp\)$//' | sort -u)
for module in "${CALC_MODULES[@]}"; do
    [[ -n "${isFormHeader[$module.h]:-}" ]] && continue
    [[ " ${kPlatformParts[*]} " == *" $module "* ]] && continue
    files=()
    for extension in h cpp; do [[ -f "$module.$extension" ]] && files+=("$module.$extension"); done
    chain="$(platformReached "${files[@]}")"
    [[ -n "$chain" ]] && fault "$module calculates or reports and reaches the platform: $chain"
done

# A form's name is a constant of shell/FormNames.h, and a string literal nowhere else.
mapfile -t FORM_NAMES < <(sed -n 's/^inline constexpr const char\* [A-Za-z]* = "\([^"]*\)";.*/\1/p' shell/FormNames.h)
for name in "${FORM_NAMES[@]}"; do
    while IFS= read -r hit; do
        [[ -n "$hit" ]] && fault "the form name \"$name\" written as a literal: $hit"
    done < <(grep -nF "\"$name\"" "${SOURCES[@]}" | grep -v '^shell/FormNames\.h:' || true)
done

# Loops: the include graph of the modules (a file's path without its extension) must sort.
loops="$(awk '{ from = $1; to = $2; sub(/\.(h|cpp)$/, "", from); sub(/\.(h|cpp)$/, "", to);
        if (from != to) print from, to }' <<<"$edges" | tsort 2>&1 >/dev/null || true)"
if [[ -n "$loops" ]]; then
    fault "the includes make a loop:"
    sed -n 's/^tsort: /    /p' <<<"$loops"
fi

exit "$faults"
