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
#   - no form includes another form's header: forms meet only through App, by their names;
#   - a form's name is a string literal only where it is declared (shell/FormNames.h, or the calculator's own folder),
#     and a calculator's also in the main menu's table (shell/MainMenu.cpp);
#   - a calculator is its folder: its form's name appears in no other file than those of its folder, FormRegistry.{h,cpp}
#     and shell/MainMenu.{h,cpp}, comments included (the tests, the scripts and the guide aside);
#   - a .cpp with its .h holds at most 500 lines, and a function at most 120, from the line of its name to its closing
#     brace as universal-ctags counts them;
#   - tests/README.md names every test program, test script, helper and support file of tests/.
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

# The forms' names: a constant "inline constexpr const char* X = "X";" of namespace forms, in shell/FormNames.h for the
# shell's, the charts' and the database's forms, in its own folder for a calculator's.
declare -A declaredIn=()
while IFS=: read -r header name; do
    [[ -n "$name" ]] && declaredIn["$name"]="$header"
done < <(for header in shell/FormNames.h calculators/*/*.h; do
    sed -n 's/^inline constexpr const char\* \([A-Za-z0-9_]*\) = "\1";.*/\1/p' "$header" | sed "s|^|$header:|"
done)
for name in "${!declaredIn[@]}"; do
    header="${declaredIn[$name]}"
    folder=""
    [[ "$header" == calculators/* ]] && folder="$(dirname "$header")/"
    # A literal only where it is declared; a calculator's also in the main menu's table.
    while IFS= read -r hit; do
        file="${hit%%:*}"
        [[ "$file" == "$header" ]] && continue
        [[ -n "$folder" && "$file" == shell/MainMenu.cpp ]] && continue
        fault "the form name \"$name\" written as a literal: $hit"
    done < <(grep -nF "\"$name\"" "${SOURCES[@]}" || true)
    # A calculator's name stays in its folder, the registry and the main menu.
    [[ -z "$folder" ]] && continue
    while IFS= read -r hit; do
        file="${hit%%:*}"
        case "$file" in
            "$folder"* | FormRegistry.h | FormRegistry.cpp | shell/MainMenu.h | shell/MainMenu.cpp) continue ;;
        esac
        fault "the calculator $name named outside ${folder%/}, the registry and the main menu: $hit"
    done < <(grep -nw "$name" "${SOURCES[@]}" || true)
done

# Sizes: a module (a .cpp with its .h) within kMaxModuleLines, a function within kMaxFunctionLines.
kMaxModuleLines=500
kMaxFunctionLines=120
declare -A moduleLines=()
for file in "${SOURCES[@]}"; do
    module="${file%.*}"
    moduleLines["$module"]=$((${moduleLines[$module]:-0} + $(wc -l <"$file")))
done
for module in "${!moduleLines[@]}"; do
    ((moduleLines[$module] > kMaxModuleLines)) &&
        fault "$module (.cpp with .h) has ${moduleLines[$module]} lines, more than $kMaxModuleLines"
done
if ! ctags --version 2>/dev/null | grep -q 'Universal Ctags'; then
    fault "universal-ctags is needed to measure the functions (scripts/setup.sh installs it)"
else
    while IFS=$'\t' read -r lines file function; do
        fault "$function in $file has $lines lines, more than $kMaxFunctionLines"
    done < <(ctags --fields=+ne -o - --kinds-C++=f --language-force=C++ "${SOURCES[@]}" |
        awk -F'\t' -v max="$kMaxFunctionLines" '{
            line = 0; end = 0
            for (i = 4; i <= NF; i++) {
                if ($i ~ /^line:/) line = substr($i, 6)
                if ($i ~ /^end:/) end = substr($i, 5)
            }
            if (end - line + 1 > max) printf "%d\t%s:%d\t%s\n", end - line + 1, $2, line, $1
        }')
fi

# The tests' guide names every test program, script, helper and support file.
if [[ -d tests ]]; then
    mapfile -t TEST_FILES < <(find tests -maxdepth 1 -type f \( -name '*_test.cpp' -o -name '*.sh' \);
        find tests/program tests/fuzz tests/support -type f \( -name '*.sh' -o -name '*.cpp' -o -name '*.h' \) 2>/dev/null)
    if [[ ! -f tests/README.md ]]; then
        fault "tests/README.md is missing: it says which test covers what"
    else
        for file in "${TEST_FILES[@]}"; do
            # A module of the support library may be named by its header or its source.
            base="$(basename "$file")"
            [[ "$file" == tests/support/* ]] && base="${base%.*}."
            grep -qF "$base" tests/README.md || fault "tests/README.md does not name $file: add its line"
        done
    fi
fi

# Loops: the include graph of the modules (a file's path without its extension) must sort.
loops="$(awk '{ from = $1; to = $2; sub(/\.(h|cpp)$/, "", from); sub(/\.(h|cpp)$/, "", to);
        if (from != to) print from, to }' <<<"$edges" | tsort 2>&1 >/dev/null || true)"
if [[ -n "$loops" ]]; then
    fault "the includes make a loop:"
    sed -n 's/^tsort: /    /p' <<<"$loops"
fi

exit "$faults"
