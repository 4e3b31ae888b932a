#!/usr/bin/env bash
# Cross-builds the parts of Qt 5 that the library, its tools and tests use (Core, Gui and Xml,
# with moc and rcc; no plugins: nothing here opens a window) for i686-w64-mingw32, from Debian's
# own qtbase-opensource-src source package, into a cache folder outside the repository.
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
echo "    (once per machine: about 5 minutes on 6 cores, 12 minutes on 2)"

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
echo "==> Fetching the qtbase-opensource-src source package"
apt-get source -qq qtbase-opensource-src >/dev/null
src=$(find "$work" -maxdepth 1 -type d -name 'qtbase-opensource-src-*' | head -n 1)
cd "$src"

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

step "Installing"
run make -C src sub-winmain-install_subtargets sub-corelib-install_subtargets \
    sub-xml-install_subtargets sub-gui-install_subtargets \
    sub-moc-install_subtargets sub-rcc-install_subtargets
run make sub-qmake-qmake-aux-pro-install_subtargets install_mkspecs

touch "$stamp"
step "Qt for i686-w64-mingw32 is in $prefix ($(du -sh "$prefix" | cut -f1))"
