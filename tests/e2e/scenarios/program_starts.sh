# The program starts its stage over the main screen: with no creature out nothing on screen changes
# but for the dial's ball, and every click reaches the windows beneath.
start_session 1280 800
start_window below 600x300+200+300 --color 3060c0 >/dev/null
wait_for 10 is_pixel 300 400 48,96,192 || fail "the window beneath is not drawn"
settled_shot "$E2E_DIR/before.png"
start_kinbloom
settled_shot "$E2E_DIR/after.png"
# Without a tray the dial's ball stands in at the top right (root 1246..1273 x 6..33): elsewhere
# nothing may change.
for f in before after; do convert "$E2E_DIR/$f.png" -fill black -draw "rectangle 1246,6 1273,33" "$E2E_DIR/$f-masked.png"; done
changed=$(compare -metric AE "$E2E_DIR/before-masked.png" "$E2E_DIR/after-masked.png" null: 2>&1 || true)
[ "$changed" = "0" ] || fail "$changed pixels changed with no creature out"
pointer move 500 450 click
wait_for 10 grep -q '^press 1' "$E2E_DIR/below.out" || fail "a click did not reach the window beneath the stage"
! grep -q 'compositing' "$E2E_DIR/kinbloom.err" || fail "complains of a missing compositing manager"
