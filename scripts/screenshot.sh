#!/usr/bin/env bash
# Regenerates the README's pictures, each reduced to a palette so that the file stays small:
# docs/preview-sampleaddon.png, the sample add-on's page of the preview as headless Chromium lays
# it out 1600 pixels wide (the browser test that takes it also checks the page),
# docs/iconhost-sampleaddon.png, the icon host's window on the built sample add-on under Xvfb, and
# docs/vscode-problems.png, VS Code (code-server) with the extension on the pitfalls add-on: the
# Problems panel and the preview, as the extension's test leaves them.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/deps.sh" linux browser docs vscode
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREZ_BUILD_VSCODE_EXTENSION=ON \
    -DREZ_NODE="$("$root/scripts/code-server.sh")/node/bin/node" >/dev/null
cmake --build "$root/build" --target onlinefileconfig sampleaddon onlinefileiconhost vscode_companion
cd "$root"
shot=build/preview/docs-sampleaddon.png
/usr/bin/python3 tests/tools/preview_in_browser.py --tool build/tools/onlinefileconfig/onlinefileconfig \
    --folder build/sampleaddon --qrc examples/sampleaddon/res/icon.qrc \
    --work build/preview/docs-work --screenshot "$shot" --width 1600
mkdir -p docs
pngquant --force --strip --speed 1 --quality 70-95 --output docs/preview-sampleaddon.png "$shot"
echo "docs/preview-sampleaddon.png: $(stat -c %s docs/preview-sampleaddon.png) bytes"

icons=build/iconhost/docs-sampleaddon.png
mkdir -p build/iconhost
xvfb-run -a -s "-screen 0 1280x1024x24" build/examples/onlinefileiconhost --grab "$icons" build/sampleaddon
pngquant --force --strip --speed 1 --quality 70-95 --output docs/iconhost-sampleaddon.png "$icons"
echo "docs/iconhost-sampleaddon.png: $(stat -c %s docs/iconhost-sampleaddon.png) bytes"

editor=build/vscode-docs.png
/usr/bin/python3 tests/vscode/vscode_session.py --code-server "$("$root/scripts/code-server.sh" --where)" \
    --tool build/tools/onlinefileconfig/onlinefileconfig --vsix build/editors/vscode/onlinefileconfig-*.vsix \
    --companion build/tests/vscode/onlinefileconfig-session.vsix --addon tests/tools/data/pitfalls \
    --work build/vscode-docs --screenshot "$editor" >/dev/null
pngquant --force --strip --speed 1 --quality 70-95 --output docs/vscode-problems.png "$editor"
echo "docs/vscode-problems.png: $(stat -c %s docs/vscode-problems.png) bytes"
