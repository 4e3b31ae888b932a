#!/usr/bin/env bash
# Regenerates docs/preview-sampleaddon.png, the README's picture of the preview: the sample
# add-on's page as headless Chromium lays it out 1600 pixels wide, reduced to a palette so that
# the file stays small. The browser test that takes it also checks the page.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/deps.sh" linux browser docs
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target onlinefileconfig sampleaddon
cd "$root"
shot=build/preview/docs-sampleaddon.png
/usr/bin/python3 tests/tools/preview_in_browser.py --tool build/tools/onlinefileconfig/onlinefileconfig \
    --folder build/sampleaddon --qrc examples/sampleaddon/res/icon.qrc \
    --work build/preview/docs-work --screenshot "$shot" --width 1600
mkdir -p docs
pngquant --force --strip --speed 1 --quality 70-95 --output docs/preview-sampleaddon.png "$shot"
echo "docs/preview-sampleaddon.png: $(stat -c %s docs/preview-sampleaddon.png) bytes"
