#!/usr/bin/env bash
# Regenerates the README's pictures, each reduced to a palette so that the file stays small:
# docs/preview-sampleaddon.png, the sample add-on's page of the preview as headless Chromium lays
# it out 1600 pixels wide (the browser test that takes it also checks the page), and
# docs/iconhost-sampleaddon.png, the icon host's window on the built sample add-on under Xvfb.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/deps.sh" linux browser docs
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target onlinefileconfig sampleaddon onlinefileiconhost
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
