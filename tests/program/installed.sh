#!/usr/bin/env bash
# The installed program: `cmake --install` into a prefix puts the program in bin/, what it ships in share/zelvora/,
# and a desktop entry, an icon and a software-centre file that the desktop's checkers accept. The prefix is then
# moved elsewhere, and the program is run there by an ordinary user who cannot write its folder: it finds its help
# pages, keeps its settings under XDG_CONFIG_HOME and its printouts in the documents folder, and writes nothing
# beside itself.
#
#   installed.sh <path of the built zelvora>       (the build folder is the one above the program's folder)
#
# The run as an ordinary user needs root (it runs the program as the user "nobody"); without root that part is
# skipped (exit status 77) once the installed files have been checked.
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib/programtest.sh source-path=SCRIPTDIR
source "$here/lib/programtest.sh"

program_test_begin installed "$@"
build="$(dirname "$(dirname "$(realpath "$1")")")"
app_id=org.zelvora.Zelvora95

# --- Installing ------------------------------------------------------------------------------------------------------
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    fail "cmake --install failed"
}
for file in bin/zelvora share/zelvora/Trends.html share/zelvora/zlvhestr.html share/zelvora/zelvora.png \
    share/zelvora/Sample.zlv "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    "share/icons/hicolor/48x48/apps/$app_id.png" "share/icons/hicolor/128x128/apps/$app_id.png" \
    "share/icons/hicolor/256x256/apps/$app_id.png" "share/mime/packages/$app_id.xml" \
    share/icons/hicolor/48x48/mimetypes/application-x-zelvora-database.png share/man/man1/zelvora.1.gz \
    share/doc/zelvora/copyright share/doc/zelvora/changelog.gz; do
    [[ -f "$prefix/$file" ]] || fail "the install has no $file"
done
[[ -x "$prefix/bin/zelvora" ]] || fail "the installed program cannot be run"

command -v desktop-file-validate >/dev/null 2>&1 || fail "desktop-file-validate is missing (scripts/setup.sh installs it)"
desktop-file-validate "$prefix/share/applications/$app_id.desktop" ||
    fail "desktop-file-validate refuses the desktop entry"
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 || {
        cat "$work/appstream.log" >&2
        fail "appstreamcli refuses the metainfo file"
    }
else
    echo "appstreamcli is not installed: the metainfo file is not checked"
fi

# The MIME type of the database files: the desktop's MIME database takes it in and knows a .zlv by its name.
command -v update-mime-database >/dev/null 2>&1 || fail "update-mime-database is missing (shared-mime-info)"
update-mime-database "$prefix/share/mime" >"$work/mime.log" 2>&1 || {
    cat "$work/mime.log" >&2
    fail "update-mime-database refuses the MIME type"
}
grep -q 'pattern="\*\.zlv"' "$prefix/share/mime/application/x-zelvora-database.xml" 2>/dev/null ||
    fail "the MIME database has no type for .zlv files"
grep -qx 'MimeType=application/x-zelvora-database;' "$prefix/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not open the database files"
zcat "$prefix/share/man/man1/zelvora.1.gz" | grep -q '^\.TH ZELVORA 1' || fail "the manual page is not zelvora(1)"

if ((EUID != 0)); then
    echo "SKIP: running the installed program as another user needs root; the installed files are valid"
    exit 77
fi

# --- Running it as an ordinary user, from a moved prefix ------------------------------------------------------------
moved="$work/elsewhere/zelvora-prefix"
mkdir -p "$work/elsewhere"
mv "$prefix" "$moved" || fail "could not move the prefix"
user=nobody
home="$work/home"
mkdir -p "$home"
chown "$user" "$home"
chmod 755 "$work" "$work/elsewhere"
chmod -R go-w "$moved"
config="$home/settings"
documents="$home/My Papers"
touch "$work/before-run"
cd "$work" || fail "cannot enter $work"
env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$home" XDG_CONFIG_HOME="$config" XDG_DOCUMENTS_DIR="$documents" \
    XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/run" LANG=en_US.UTF-8 CUPS_SERVER="$work/no-print-server" \
    QT_QPA_PLATFORM=xcb setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
    "$moved/bin/zelvora" >"$work/zelvora.log" 2>&1 &
program_pid=$!

# Gives the focus to the window titled $1 (the newest of that title) and waits until it has it.
activate() {
    local id
    id="$(xsession_visible_windows "$1" | tail -n 1)"
    [[ -n "$id" ]] && xdotool windowactivate "$id" 2>/dev/null
    wait_active "$1" || fail "the window '$1' did not get the focus (it is on '$(active_title)')"
}

wait_active "Zelvora 95" || fail "the installed program did not show its main menu"

xdotool key alt+p
wait_for "How to Use the Program" || fail "the help page was not found (windows: $(xdotool search --onlyvisible \
    --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
activate "Zelvora 95"

xdotool key alt+s
wait_active "Personalize" || fail "Alt+S did not open the settings form"
xdotool key Tab Tab
xdotool type --delay 30 'Ann Lee'
xdotool key alt+x
wait_for "Personalize" gone || fail "Alt+X did not leave the settings form"
# A message on leaving would hold the focus in place of the main menu.
wait_active "Zelvora 95" || fail "a message came up on leaving the settings: $(active_title)"
grep -q '"Ann Lee"' "$config/zelvora/Personal.zlp" 2>/dev/null ||
    fail "the settings are not in $config/zelvora/Personal.zlp: $(ls -R "$home" 2>&1 | head -20)"

xdotool key alt+i
wait_active "Investment Growth Calculations" || fail "Alt+I did not open the growth calculator"
xdotool key alt+c alt+p
wait_active "Printer" || fail "no message about the printout came up"
xdotool key Return
printed() {
    pdfs=("$documents/Zelvora Printouts"/*.pdf)
    [[ -f "${pdfs[0]}" ]]
}
wait_until printed || fail "no printout in '$documents/Zelvora Printouts': $(ls -R "$home" 2>&1 | head -20)"

written="$(find "$moved" -newer "$work/before-run" 2>/dev/null)"
[[ -z "$written" ]] || fail "the program wrote into its own folder: $written"
[[ "$(stat -c %U "${pdfs[0]}")" == "$user" ]] || fail "the printout is not the user's own"

echo "PASS: installed and moved, the program found its help and kept its settings and printouts with the user"
exit 0
