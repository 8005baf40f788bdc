#!/usr/bin/env bash
# The gallery end to end: scripts/gallery.sh plays the given binary into a temporary folder, and
# every screen it names must be there as a PNG of the window's size that is not blank (a picture
# of one flat colour, or nearly so, is a blank one).
# Usage: gallery_test.sh <binary>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$(mktemp -d /tmp/hexstack-gallery-test-XXXXXX)
trap 'rm -rf "$folder"' EXIT
HEXSTACK_BIN=$1 bash "$here/../../scripts/gallery.sh" "$folder"
screens=$(python3 -c "import sys; sys.path.insert(0, '$here'); import gallery; print(' '.join(gallery.SCREENS))")
failed=0
for screen in $screens; do
    file="$folder/$screen.png"
    if [[ ! -s "$file" ]]; then
        echo "FAIL: the gallery saved no $screen.png"
        failed=1
        continue
    fi
    # size, and the spread of grey levels over the picture (0 for a flat one, 1 for black and white)
    read -r width height spread < <(identify -format '%w %h %[fx:standard_deviation]\n' "$file")
    if [[ "$width" != 540 || "$height" != 960 ]]; then
        echo "FAIL: $screen.png is ${width}x${height}, not the window's 540x960"
        failed=1
    elif python3 -c "import sys; sys.exit(0 if float('$spread') < 0.02 else 1)"; then
        echo "FAIL: $screen.png is blank (spread $spread)"
        failed=1
    else
        echo "ok: $screen.png (spread $spread)"
    fi
done
exit $failed
