#!/usr/bin/env bash
# Installs the Debian packages that Zelvora 95 needs (only those missing), then configures and builds the program and
# its tests. Safe to run again and again: it says nothing when there is nothing to do.
#
#   scripts/setup.sh                   install what is missing, then build the program and its tests into build/
#   scripts/setup.sh --program         only what the program needs: its packages, and the zelvora target
#   scripts/setup.sh --packages-only   install what is missing, build nothing (with --program: the program's only)
#
# BUILD_DIR (default: build/ at the repository root) and BUILD_TYPE (default: RelWithDebInfo) choose the build;
# CMAKE_EXTRA_ARGS (blank-separated) is passed to cmake when the build folder is configured for the first time.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
read -r -a extra_args <<<"${CMAKE_EXTRA_ARGS:-}"

# What the program needs to be built, run and packaged (cpack's Debian package asks dpkg-shlibdeps and file). The
# forms are laid out to the measures of the Liberation fonts (Sans, Serif and Mono): the build copies them from
# fonts-liberation into the program's folder, so that a machine without them shows the same forms.
PROGRAM_PACKAGES=(build-essential cmake qt6-base-dev libgl-dev libxcb1-dev fonts-liberation dpkg-dev file)
# What only the tests, the benchmarks and the checks of the sources need: GoogleTest, Google Benchmark, the X server,
# window manager and driver of the whole-program tests, the Wayland compositors (weston and GNOME's mutter, run
# headless) and Qt's Wayland platform for the tests of a Wayland desktop, with what the walk under mutter drives and
# reads the program by (a private D-Bus session, the accessibility bus and Python's D-Bus binding), the print server of the printing tests, the PDF and picture tools, the
# checkers of the desktop entry, the software centre's file and the MIME type, lintian for the Debian package, clang
# for the fuzzer and clang-format, heaptrack, the heap profiler that the memory benchmark is read with, the accessibility
# bus and its Python client with the session bus they run on (the test of what a screen reader reads), universal-ctags,
# with which the structure check measures each function, the locales' definitions, from which the locales of the tests are made (TEST_LOCALES), and Liberation 2 beside the
# 1.07 that the program ships, as most desktops have it (an office suite brings it), with fontconfig's tools, so that
# the look test proves the shipped faces drawn where both versions are installed.
TEST_PACKAGES=(
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb openbox xdotool x11-utils imagemagick poppler-utils xclip
    weston qt6-wayland mutter dbus-daemon at-spi2-core python3-dbus
    cups-daemon cups-client printer-driver-cups-pdf
    desktop-file-utils appstream
    lintian shared-mime-info
    clang-format clang time heaptrack
    universal-ctags
    python3-pyatspi dbus-bin
    locales
    fonts-liberation2 fontconfig
)
# The locales the tests run the program under, to see its figures and dates in other marks, and those the whole suite
# is tried under (Turkish and Arabic besides), whose C library speaks and writes otherwise.
TEST_LOCALES=(de_DE fr_FR en_GB en_US tr_TR ar_EG)

packages_only=0
program_only=0
for arg in "$@"; do
    case "$arg" in
        --packages-only) packages_only=1 ;;
        --program) program_only=1 ;;
        *)
            echo "setup.sh: unknown option '$arg'" >&2
            exit 2
            ;;
    esac
done

# --- Packages --------------------------------------------------------------------------------------------------------
PACKAGES=("${PROGRAM_PACKAGES[@]}")
((program_only)) || PACKAGES+=("${TEST_PACKAGES[@]}")
missing=()
for package in "${PACKAGES[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
    [[ "$status" == installed ]] || missing+=("$package")
done

if ((${#missing[@]} > 0)); then
    if ((EUID == 0)); then
        as_root=(env)
    elif command -v sudo >/dev/null 2>&1; then
        as_root=(sudo)
    else
        echo "setup.sh: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get update -qq </dev/null
    "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" \
        </dev/null
fi

# --- Locales ---------------------------------------------------------------------------------------------------------
# The tests' locales are made from their definitions when the system lacks them (a clean machine has only C).
if ((!program_only)); then
    have_locales="$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | tr -d '-')"
    for name in "${TEST_LOCALES[@]}"; do
        want="$(tr '[:upper:]' '[:lower:]' <<<"$name.utf8")"
        grep -qx "$want" <<<"$have_locales" && continue
        if ((EUID == 0)); then
            as_root=(env)
        elif command -v sudo >/dev/null 2>&1; then
            as_root=(sudo)
        else
            echo "setup.sh: the locale $name.UTF-8 is missing and neither root nor sudo is available" >&2
            exit 1
        fi
        echo "Making the locale $name.UTF-8"
        "${as_root[@]}" localedef -i "$name" -c -f UTF-8 -A /usr/share/locale/locale.alias "$name.UTF-8"
    done
fi

if ((packages_only)); then exit 0; fi

# --- Build -----------------------------------------------------------------------------------------------------------
jobs="$(nproc)"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT

# A build folder first configured by the program's set-up, before GoogleTest was there, is configured again so that
# it takes the tests in.
if [[ ! -f "$BUILD_DIR/CMakeCache.txt" ]] || { ((!program_only)) && [[ ! -f "$BUILD_DIR/tests/CTestTestfile.cmake" ]]; }; then
    echo "Configuring $BUILD_DIR ($BUILD_TYPE${CMAKE_EXTRA_ARGS:+ $CMAKE_EXTRA_ARGS})"
    if ! cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${extra_args[@]}" >"$log" 2>&1; then
        cat "$log" >&2
        echo "setup.sh: configuring $BUILD_DIR failed" >&2
        exit 1
    fi
fi

# Show what is compiled and every warning or error; leave out the lines that a build with nothing to do prints too.
quiet_build() {
    grep -v -E '^\[ *[0-9]+%\] (Built target|Automatic MOC|Automatic RCC)|^-- |Consolidate compiler generated|^gmake(\[[0-9]+\])?: (Entering|Leaving)' ||
        true
}
targets=()
((program_only)) && targets=(--target zelvora)
if ! cmake --build "$BUILD_DIR" -j"$jobs" "${targets[@]}" 2>&1 | quiet_build; then
    echo "setup.sh: building $BUILD_DIR failed" >&2
    exit 1
fi
