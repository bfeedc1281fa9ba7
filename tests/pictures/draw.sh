#!/usr/bin/env bash
# Draws the pictures kept for review: the settings and onboarding pages in light and dark, the
# dial, the creature lines' evolution and meals, the ghost's tricks and the body's moves, each from
# its picture tool, into the build folder's review-pictures/. Fails when a tool fails or draws
# nothing.
set -euo pipefail
out="$KINBLOOM_BIN/review-pictures"
rm -rf "$out"
export QT_QPA_PLATFORM=offscreen
for tool in settings_pictures dial_pictures render_species render_ghost render_body; do
    mkdir -p "$out/$tool"
    "$KINBLOOM_BIN/$tool" "$out/$tool" >"$out/$tool.log" 2>&1 || { cat "$out/$tool.log" >&2; echo "FAIL: $tool" >&2; exit 1; }
    n=$(find "$out/$tool" -name '*.png' -size +0 | wc -l)
    [ "$n" -gt 0 ] || { echo "FAIL: $tool drew no picture" >&2; exit 1; }
    echo "$tool: $n pictures"
done
