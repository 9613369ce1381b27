#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` with the build's configuration makes zelvora_<version>_<arch>.deb, here into a
# temporary folder. Its files all lie under /usr, the program is stripped and hardened as Debian's build flags make
# programs, the manual page and the copyright file are where Debian keeps them, Depends names the libraries the
# program links and what it loads at run time (the fonts its links lead to among them), lintian finds no error and
# no missing hardening in it and uses each of its overrides, the changelog and the software centre's releases come
# from the one changelog, and the program unpacked from it answers --version and --help without a display.
#
#   package.sh <build folder>
set -uo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[[ $# -eq 1 && -f "$1/CPackConfig.cmake" ]] || fail "usage: package.sh <build folder holding CPackConfig.cmake>"
# The tools' answers (readelf's headers, dpkg's and lintian's lines) are read as they write them in English.
export LC_ALL=C
build="$(realpath "$1")"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian file readelf; do
    command -v "$tool" >/dev/null 2>&1 || fail "'$tool' is not installed (scripts/setup.sh installs it)"
done
work="$(mktemp -d "${TMPDIR:-/tmp}/zelvora-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[[ -n "$version" ]] || fail "the build names no project version"
deb="$work/out/zelvora_${version}_$(dpkg --print-architecture).deb"

cd "$work" || fail "cannot enter $work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB failed"
}
[[ -f "$deb" ]] || fail "cpack made no $(basename "$deb"): $(ls "$work/out")"

# --- What it holds ------------------------------------------------------------------------------------------------
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents" || fail "dpkg-deb -c cannot read the package"
outside="$(grep -v -E '^\./(usr(/.*)?)?$' "$work/contents")"
[[ -z "$outside" ]] || fail "files outside /usr: $outside"
app_id=org.zelvora.Zelvora95
for file in usr/bin/zelvora usr/share/zelvora/Sample.zlv usr/share/zelvora/Trends.html \
    "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
    "usr/share/mime/packages/$app_id.xml" "usr/share/icons/hicolor/48x48/apps/$app_id.png" \
    usr/share/icons/hicolor/48x48/mimetypes/application-x-zelvora-database.png \
    usr/share/man/man1/zelvora.1.gz usr/share/doc/zelvora/copyright usr/share/doc/zelvora/changelog.gz; do
    grep -qx "\./$file" "$work/contents" || fail "the package has no /$file"
done

# The fonts that travel with the program are fonts-liberation's own files: the package links to them.
copied_fonts="$(dpkg-deb -c "$deb" | grep -E '^-.* \./usr/share/zelvora/fonts/.*\.ttf$')"
[[ -z "$copied_fonts" ]] || fail "the package carries copies of fonts-liberation's fonts: $copied_fonts"

depends="$(dpkg-deb -f "$deb" Depends)"
# The names alone, one a line, without their versions.
names="$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')"
# libqt6gui6 carries the X11 platform plugin, libqt6printsupport6 the CUPS print plugin.
for package in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6printsupport6 fonts-liberation; do
    grep -qxF "$package" <<<"$names" || fail "Depends does not name $package: $depends"
done
# Every font link and the licence's lead into the package that Depends names (fonts-liberation, whose version the
# build shipped), never into another one such as fonts-liberation2.
while read -r link target; do
    resolved="$(realpath -m "/usr/share/zelvora/fonts/$target")"
    owner="$(dpkg-query -S "$resolved" 2>/dev/null | sed 's/:.*//')"
    [[ -n "$owner" ]] || fail "the link $link leads to $resolved, which no installed package holds"
    grep -qxF "$owner" <<<"$names" || fail "the link $link leads into $owner, which Depends does not name: $depends"
done < <(dpkg-deb -c "$deb" | awk '$6 ~ /^\.\/usr\/share\/zelvora\/fonts\// && $7 == "->" { print $6, $8 }')
[[ "$(dpkg-deb -f "$deb" Recommends)" == *qt6-wayland* ]] || fail "the package does not recommend the Wayland plugin"
[[ "$(dpkg-deb -f "$deb" Package)" == zelvora && "$(dpkg-deb -f "$deb" Version)" == "$version" ]] ||
    fail "the control file names $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version)"

# --- lintian: no error, no hardening missing, and its overrides all still meant -----------------------------------
lintian --fail-on error -I --pedantic --show-overrides --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
lintian_status=$?
cat "$work/lintian.log"
((lintian_status == 0)) || fail "lintian finds errors in the package"
# What Debian's build flags and its stripping give every package, and overrides that no longer match what lintian
# reports (the program changed under them).
unmet="$(grep -E '^[EWIPX]: zelvora: (hardening-|binary-has-unneeded-section|unused-override|mismatched-override)' \
    "$work/lintian.log")"
[[ -z "$unmet" ]] || fail "lintian: $unmet"
for tag in package-contains-documentation-outside-usr-share-doc spelling-error-in-binary; do
    grep -q "^O: zelvora: $tag" "$work/lintian.log" || fail "the override of $tag was not used"
done

# --- The changelog: one entry a version, and the software centre's releases read from it ----------------------
source_dir="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")"
[[ -f "$source_dir/desktop/changelog" ]] || fail "the build names no source folder with desktop/changelog"

# --- The unpacked program, without a display ---------------------------------------------------------------------
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x cannot unpack the package"
program="$work/root/usr/bin/zelvora"
file -L "$program" | grep -q ', stripped' || fail "the program is not stripped: $(file -L "$program")"
zcat "$work/root/usr/share/doc/zelvora/copyright" >/dev/null 2>&1 &&
    fail "the copyright file is compressed"
head -n 1 "$work/root/usr/share/doc/zelvora/copyright" |
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
grep -q '^License: GPL-3+$' "$work/root/usr/share/doc/zelvora/copyright" || fail "the copyright file names no GPL-3+"

# The hardening of Debian's build flags, read off the program itself: positions independent, the relocations
# read-only and bound at the start, the stack protected, and none of the compiler's notes left.
headers="$(readelf -h -l -d -S "$program" 2>&1)" || fail "readelf cannot read the program"
grep -q 'Type:.*DYN' <<<"$headers" || fail "the program is not position-independent"
grep -q 'GNU_RELRO' <<<"$headers" || fail "the program has no read-only relocations (relro)"
grep -Eq '\(FLAGS(_1)?\).*\bNOW\b' <<<"$headers" || fail "the program's symbols are not bound at the start (now)"
grep -q '\.comment' <<<"$headers" && fail "the program keeps its .comment section"
symbols="$(readelf --dyn-syms -W "$program")"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "the program has no stack protector"
grep -Eq '__[a-z_]+_chk\b' <<<"$symbols" || fail "the program calls no fortified function"

# The package's changelog is the source's, whole; the releases in the metainfo are its entries, newest first.
cmp <(zcat "$work/root/usr/share/doc/zelvora/changelog.gz") "$source_dir/desktop/changelog" ||
    fail "the package's changelog is not desktop/changelog"
expected="$(cmake -DCHANGELOG="$source_dir/desktop/changelog" -P "$source_dir/desktop/changelog.cmake" 2>&1)"
shown="$(grep '<release ' "$work/root/usr/share/metainfo/$app_id.metainfo.xml")"
[[ "$shown" == "$expected" ]] || fail "the metainfo's releases are '$shown', the changelog's '$expected'"
[[ "$(head -n 1 <<<"$shown")" == *"version=\"$version\""* ]] || fail "the newest release is not $version: $shown"
# A second version gets an entry of its own, with its own date; the older entries stay.
{
    printf 'zelvora (9.8.7) unstable; urgency=medium\n\n  * Another version.\n\n'
    printf ' -- The Zelvora 95 developers <developers@zelvora.org>  Tue, 5 Jan 2027 10:00:00 +0000\n\n'
    cat "$source_dir/desktop/changelog"
} >"$work/changelog"
releases="$(cmake -DCHANGELOG="$work/changelog" -P "$source_dir/desktop/changelog.cmake" 2>&1)"
[[ "$releases" == "    <release version=\"9.8.7\" date=\"2027-01-05\"/>"$'\n'"$expected" ]] ||
    fail "a changelog of two versions gives the releases '$releases'"

no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
shown="$("${no_display[@]}" "$program" --version 2>&1)" || fail "--version failed without a display: $shown"
[[ "$shown" == "zelvora $version" ]] || fail "--version says '$shown', not 'zelvora $version'"
shown="$("${no_display[@]}" "$program" --help 2>&1)" || fail "--help failed without a display: $shown"
[[ "$shown" == "Usage: zelvora "* ]] || fail "--help begins '$(head -n 1 <<<"$shown")'"
"${no_display[@]}" "$program" --no-such-option >/dev/null 2>"$work/wrong.log"
status=$?
((status == 2)) || fail "a wrong option ends with $status, not 2: $(cat "$work/wrong.log")"

echo "PASS: $(basename "$deb") holds its files under /usr, lintian finds no error, and the unpacked program" \
    "answers --version without a display"
exit 0
