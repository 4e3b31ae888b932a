# Sourced by the scripts: what they share with each other and with cmake/MingwToolchain.cmake
# (which reads the same REZ_QT_MINGW_PREFIX) and cmake/WineTests.cmake (the same Wine settings).

# Where scripts/qt5-mingw.sh builds Qt 5 for 32-bit Windows, once per machine and recipe: the
# folder is named after a short hash of that script, so a changed recipe builds beside the old
# one instead of reusing it. cmake/MingwToolchain.cmake derives the same name.
rez_qt_mingw_recipe=$(sha256sum "$(dirname "${BASH_SOURCE[0]}")/qt5-mingw.sh" | cut -c1-8)
rez_qt_mingw_prefix=${REZ_QT_MINGW_PREFIX:-$HOME/.cache/rezurodizuvezuzozar/qt5-i686-mingw-$rez_qt_mingw_recipe}

# Runs Windows programs as the tests do: in a prefix of their own (created on first use), quiet,
# finding the MinGW runtime and Qt's DLLs through WINEPATH. Usage: rez_use_wine PREFIX
rez_use_wine() {
    local runtime
    runtime=$(dirname "$(i686-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    export WINEPREFIX="$1" WINEARCH=win64 WINEDEBUG=-all
    unset WINEPATH
    # Without WINEPATH: a prefix created with one set never gets its own system folder.
    [ -d "$WINEPREFIX" ] || wineboot --init
    export WINEPATH="Z:$runtime\\;Z:/usr/i686-w64-mingw32/lib\\;Z:$rez_qt_mingw_prefix/bin\\;"
}
