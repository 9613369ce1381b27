#!/usr/bin/env bash
# Where configuring finds the Liberation fonts that travel with the program and their licence
# (desktop/liberation.cmake): the files of the distribution's own package on Debian and Ubuntu, Fedora (two layouts)
# and Arch, each laid out under a folder of its own here; a second Liberation (Debian's fonts-liberation2) never
# taken in its place; a folder and licence named by the two variables; and a stop that names both variables when
# the fonts or their licence are missing.
#
#   font_search.sh <source folder>
set -uo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[[ $# -eq 1 && -f "$1/desktop/liberation.cmake" ]] || fail "usage: font_search.sh <source folder>"
script="$(realpath "$1")/desktop/liberation.cmake"
work="$(mktemp -d "${TMPDIR:-/tmp}/zelvora-font-search.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Makes the twelve font files in each folder named (empty: only their names are looked at); an @ in a folder's name
# stands for the family (sans, serif or mono), whose faces alone it then holds.
fonts_in() {
    local folder family face
    for folder in "$@"; do
        for family in Sans Serif Mono; do
            mkdir -p "${folder//@/${family,,}}"
            for face in Regular Bold Italic BoldItalic; do
                : >"${folder//@/${family,,}}/Liberation$family-$face.ttf"
            done
        done
    done
}
file_at() { mkdir -p "$(dirname "$1")" && : >"$1"; }
# The files a configuration would take, with the folder of the machine left out: one a line.
expect() {
    local folder=$1 licence=$2 family face
    for family in Sans Serif Mono; do
        for face in Regular Bold Italic BoldItalic; do
            printf '%s/Liberation%s-%s.ttf\n' "${folder//@/${family,,}}" "$family" "$face"
        done
    done
    printf '%s\n' "$licence"
}

# --- Each distribution's layout ----------------------------------------------------------------------------------
# name | the folders holding the fonts (@ stands for sans, serif or mono) | the licence | the folder taken | licence taken
cases=(
    "debian and ubuntu, Liberation 2 beside|/usr/share/fonts/truetype/liberation /usr/share/fonts/truetype/liberation2|/usr/share/doc/fonts-liberation/copyright /usr/share/doc/fonts-liberation2/copyright|/usr/share/fonts/truetype/liberation|/usr/share/doc/fonts-liberation/copyright"
    "fedora|/usr/share/fonts/liberation-@-fonts|/usr/share/licenses/liberation-fonts-common/LICENSE|/usr/share/fonts/liberation-@-fonts|/usr/share/licenses/liberation-fonts-common/LICENSE"
    "fedora, older releases|/usr/share/fonts/liberation-@|/usr/share/licenses/liberation-fonts-common/LICENSE|/usr/share/fonts/liberation-@|/usr/share/licenses/liberation-fonts-common/LICENSE"
    "arch|/usr/share/fonts/liberation|/usr/share/licenses/ttf-liberation/LICENSE|/usr/share/fonts/liberation|/usr/share/licenses/ttf-liberation/LICENSE"
)
n=0
for row in "${cases[@]}"; do
    IFS='|' read -r name folders licences taken licence <<<"$row"
    root="$work/root$((n += 1))"
    for folder in $folders; do fonts_in "$root$folder"; done
    for file in $licences; do file_at "$root$file"; done
    found="$(cmake -DROOT="$root" -P "$script" 2>&1)" || fail "$name: configuring stopped: $found"
    [[ "$found" == "$(expect "$root$taken" "$root$licence")" ]] || fail "$name: found $found"
done

# --- The two variables, and the stop that names them -------------------------------------------------------------
root="$work/named"
fonts_in "$root/fonts"
file_at "$root/OFL.txt"
found="$(cmake -DROOT="$work/nowhere" -DZELVORA_LIBERATION_DIR="$root/fonts" -DZELVORA_LIBERATION_LICENCE="$root/OFL.txt" \
    -P "$script" 2>&1)" || fail "the folder and licence named: configuring stopped: $found"
[[ "$found" == "$(expect "$root/fonts" "$root/OFL.txt")" ]] || fail "the folder and licence named: found $found"

root="$work/second-only"
fonts_in "$root/usr/share/fonts/truetype/liberation2"
file_at "$root/usr/share/doc/fonts-liberation2/copyright"
stops=(
    "only Liberation 2|-DROOT=$root"
    "a face missing|-DROOT=$work/nowhere -DZELVORA_LIBERATION_DIR=$work/missing"
    "no licence|-DROOT=$work/nowhere -DZELVORA_LIBERATION_DIR=$root/usr/share/fonts/truetype/liberation2"
)
fonts_in "$work/missing"
rm "$work/missing/LiberationSerif-Bold.ttf"
for row in "${stops[@]}"; do
    IFS='|' read -r name arguments <<<"$row"
    read -r -a defines <<<"$arguments"
    said="$(cmake "${defines[@]}" -P "$script" 2>&1)" && fail "$name: configuring went on: $said"
    [[ "$said" == *ZELVORA_LIBERATION_DIR* && "$said" == *ZELVORA_LIBERATION_LICENCE* ]] ||
        fail "$name: the message names not both variables: $said"
done
[[ "$(cmake -DROOT="$work/nowhere" -DZELVORA_LIBERATION_DIR="$work/missing" -P "$script" 2>&1)" == \
    *LiberationSerif-Bold.ttf* ]] || fail "the missing face is not named"

echo "PASS: the fonts and their licence are found in each distribution's folders, and a missing one stops the" \
    "configuration with both variables named"
