# An overlay kept above the windows shows its picture through the compositing manager, takes the
# clicks inside its input area and lets every other click reach the window beneath.
start_session 1280 800
start_window below 600x400+100+100 --color 3060c0 >/dev/null
wait_for 10 is_pixel 700 300 48,96,192 || fail "the window beneath is not drawn"
start_probe desktop "$KINBLOOM_BIN/desktop_probe"
[ "$(probe desktop composited)" = "composited yes" ] || fail "no compositing manager"
before=$(pixel 700 300)
probe desktop overlay 300 300 100 100 >/dev/null   # stage y up: root rows 400..500
probe desktop level floating >/dev/null
wait_for 10 is_pixel 350 450 255,0,0 || fail "the overlay's picture is not on screen"
[ "$(pixel 700 300)" = "$before" ] || fail "the screen changed outside the overlay's picture"

pointer move 350 450 click
wait_for 10 grep -q 'overlay press' "$E2E_DIR/desktop.out" || fail "a click in the input area did not reach the overlay"
presses=$(grep -c '^press' "$E2E_DIR/below.out" || true)
[ "$presses" -eq 0 ] || fail "the window beneath got the overlay's click"

pointer move 500 450 click   # beside the input area, over the window beneath
wait_for 10 grep -q '^press 1' "$E2E_DIR/below.out" || fail "a click beside the input area did not fall through"
