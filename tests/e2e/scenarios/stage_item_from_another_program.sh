# The stage takes the dial's item type only from a drag of Kinbloom itself: another program that
# offers a berry under that type over the creature is refused, and the creature gets nothing.
start_session 1280 800
start "source" "$KINBLOOM_BIN/e2e_dragsource" 200x100+800+100 --item pinkum
wait_for 20 grep -q '^window' "$E2E_DIR/source.out" || fail "the drag source did not open"
start_probe stage "$KINBLOOM_BIN/stage_probe"
wait_for 20 is_pixel 400 740 26,204,51 || fail "the creature is not on screen"

pointer move 900 150
pointer down
for p in "880 200" "800 300" "600 500" "450 700" "400 740"; do pointer move $p; sleep 0.1; done
pointer move 401 741
sleep 0.2
pointer move 402 742
sleep 0.2
pointer up
ended() { grep -q '^drag' "$E2E_DIR/source.out"; }
wait_for 10 ended || fail "the drag did not end"
[ "$(grep '^drag' "$E2E_DIR/source.out")" = "drag none" ] || fail "another program's item was taken"
[ "$(probe stage items)" = "items 0" ] || fail "the creature got another program's item"
