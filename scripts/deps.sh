#!/usr/bin/env bash
# Installs the Debian packages that a job needs, when some are missing.
#   deps.sh linux     build the library and run the Linux tests
#   deps.sh windows   cross-build for Windows and run the tests under Wine
#   deps.sh checks    sanitizers, fuzzing and memcheck
#   deps.sh browser   the preview's tests in headless Chromium
#   deps.sh editor    the language server's tests in headless Neovim and in Emacs with Eglot
#   deps.sh docs      regenerating the pictures under docs/
#   deps.sh vscode    the VS Code extension's test: code-server with Node.js 24 from the npm
#                     registry (scripts/code-server.sh, into ~/.cache), Chromium to open it
# As root it installs them; otherwise it prints the one apt-get line to run.
set -euo pipefail

linux=(cmake ninja-build g++ qtbase5-dev qtbase5-dev-tools libqt5svg5-dev libgtest-dev googletest
       libbenchmark-dev libxml2-utils pkg-config make
       # the text report's width table: its script's sources and the library it is tested against
       unicode-data python3 libutf8proc-dev)
windows=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 wine32:i386 dpkg-dev googletest
         qtbase5-dev-tools)
checks=(clang libclang-rt-14-dev valgrind)
browser=(chromium chromium-driver python3-selenium)
editor=(neovim emacs-nox elpa-eglot)
docs=(pngquant xvfb xauth)
vscode=(libkrb5-dev g++ make python3 chromium chromium-driver python3-selenium)

wanted=()
wants_code_server=false
for group in "$@"; do
    case "$group" in
        linux) wanted+=("${linux[@]}") ;;
        windows) wanted+=("${windows[@]}") ;;
        checks) wanted+=("${checks[@]}") ;;
        browser) wanted+=("${browser[@]}") ;;
        editor) wanted+=("${editor[@]}") ;;
        docs) wanted+=("${docs[@]}") ;;
        vscode)
            wanted+=("${vscode[@]}")
            # npm fetches the packages; Debian's brings its own Node.js, a machine's own npm will do.
            command -v npm >/dev/null || wanted+=(npm)
            wants_code_server=true ;;
        *) echo "deps.sh: unknown group '$group'" >&2; exit 2 ;;
    esac
done

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
        missing+=("$package")
    fi
done
# After the Debian packages that building it needs.
install_code_server() {
    if $wants_code_server; then
        if ! command -v npm >/dev/null; then
            echo "deps.sh: the VS Code extension needs npm on PATH" >&2
            exit 1
        fi
        "$(dirname "${BASH_SOURCE[0]}")/code-server.sh" >/dev/null
    fi
}

if [ ${#missing[@]} -eq 0 ]; then
    install_code_server
    exit 0
fi

needs_i386=false
for package in "${missing[@]}"; do
    case "$package" in *:i386) needs_i386=true ;; esac
done

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Run as root:" >&2
    if $needs_i386; then
        echo "  dpkg --add-architecture i386 && apt-get update && apt-get install -y ${missing[*]}" >&2
    else
        echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    fi
    exit 1
fi

echo "==> Installing ${missing[*]}"
if $needs_i386 && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
fi
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
install_code_server
