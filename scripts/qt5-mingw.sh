#!/usr/bin/env bash
# Cross-builds the parts of Qt 5 that the library, its tools, tests and icon host use for
# i686-w64-mingw32, from Debian's own qtbase-opensource-src and qtsvg-opensource-src source
# packages, into a cache folder outside the repository: Core, Gui and Xml with moc and rcc; the
# windows and offscreen platform plugins and the ico and gif image plugins, which a host needs to
# draw icons; Svg with its image plugin and icon engine. No Widgets: the host draws into pixmaps.
# Does nothing when that cache is already complete. Needs root only to install missing packages.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/environment.sh"
prefix=$rez_qt_mingw_prefix
stamp="$prefix/.complete"
jobs=${JOBS:-$(nproc)}

if [ -f "$stamp" ]; then
    exit 0
fi

"$here/deps.sh" windows

echo "==> Building Qt 5 for i686-w64-mingw32 into $prefix"
echo "    (once per machine and recipe: about 8 minutes on 6 cores, 18 minutes on 2)"
started=$(date +%s)

if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "apt-get source needs a deb-src entry for bookworm main; run as root once" >&2
        exit 1
    fi
    cat > /etc/apt/sources.list.d/debian-src.sources <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    apt-get update -qq
fi

cache=$(dirname "$prefix")
mkdir -p "$cache"
work=$(mktemp -d "$cache/qt5-build.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Qt 5.15 needs std::mutex, which only the posix-threads variant of the mingw compiler has.
# A private folder of symlinks first on PATH picks it without touching the system's alternatives.
mkdir -p "$work/toolchain"
for tool in gcc g++ c++; do
    ln -s "/usr/bin/i686-w64-mingw32-$tool-posix" "$work/toolchain/i686-w64-mingw32-$tool"
done
export PATH="$work/toolchain:$PATH"

cd "$work"
echo "==> Fetching the qtbase-opensource-src and qtsvg-opensource-src source packages"
apt-get source -qq qtbase-opensource-src qtsvg-opensource-src >/dev/null
source_folder() { find "$work" -maxdepth 1 -type d -name "$1-*" | head -n 1; }
cd "$(source_folder qtbase-opensource-src)"

log="$work/build.log"
step() { echo "==> $1 ($(date +%H:%M:%S))"; }
run() { "$@" >>"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }; }

step "Configuring"
rm -rf "$prefix"
export MAKEFLAGS=-j$jobs
run ./configure -prefix "$prefix" \
    -xplatform win32-g++ -device-option CROSS_COMPILE=i686-w64-mingw32- \
    -release -shared -opensource -confirm-license -nomake examples -nomake tests \
    -no-opengl -no-dbus -no-icu -no-openssl \
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz \
    -no-sql-sqlite -no-sql-odbc -no-sql-psql -no-sql-mysql -no-sql-db2 -no-sql-ibase -no-sql-oci \
    -no-sql-tds -no-sql-sqlite2 \
    -no-feature-tabletevent

step "Generating the Makefiles"
run make sub-src-qmake_all

step "Building QtCore, QtXml, QtGui and winmain"
run make -C src sub-winmain-make_first sub-corelib-make_first sub-xml-make_first \
    sub-gui-make_first

plugins=(platforms/windows platforms/offscreen imageformats/ico imageformats/gif)
step "Building the platform support and the plugins: ${plugins[*]}"
run make -C src sub-platformsupport-make_first
for plugin in "${plugins[@]}"; do
    run make -C "src/plugins/$plugin"
done

step "Installing"
# zlib: Qt's own, as a header module that QtSvg builds against.
run make -C src sub-winmain-install_subtargets sub-corelib-install_subtargets \
    sub-xml-install_subtargets sub-gui-install_subtargets sub-zlib-install_subtargets \
    sub-moc-install_subtargets sub-rcc-install_subtargets
run make sub-qmake-qmake-aux-pro-install_subtargets install_mkspecs
for plugin in "${plugins[@]}"; do
    run make -C "src/plugins/$plugin" install
done

step "Building and installing QtSvg, its image plugin and its icon engine"
cd "$(source_folder qtsvg-opensource-src)/src"
# Qt was configured with Widgets, which is not built: QSvgWidget must be left out by hand.
run "$prefix/bin/qmake" -r DEFINES+=QT_NO_WIDGETS
run make
run make install

touch "$stamp"
step "Qt for i686-w64-mingw32 is in $prefix ($(du -sh "$prefix" | cut -f1),\
 built in $(( ($(date +%s) - started + 30) / 60 )) minutes with $jobs jobs)"
