# A still creature on the raised stage: the screen is unchanged where it does not stand, a click
# beside it reaches the window beneath, a click on it is taken, and a drag carries it and drops it
# on the floor.
start_session 1280 800
start_window below 600x300+200+480 --color 3060c0 >/dev/null
wait_for 10 is_pixel 300 600 48,96,192 || fail "the window beneath is not drawn"
settled_shot "$E2E_DIR/before.png"
start_probe stage "$KINBLOOM_BIN/stage_probe"
wait_for 20 is_pixel 400 740 26,204,51 || fail "the creature is not on screen: $(pixel 400 740)"
[ "$(probe stage raised)" = "raised 1" ] || fail "the stage is not above the windows"

# The creature stands at x 400, drawn on the art-pixel grid (3 pixels) at 399: root x 351...446,
# y 680...799; nothing else on screen changed.
settled_shot "$E2E_DIR/after.png"
blank='-fill black -draw "rectangle 351,680 446,799"'
for f in before after; do eval convert "$E2E_DIR/$f.png" $blank "$E2E_DIR/$f-masked.png"; done
changed=$(compare -metric AE "$E2E_DIR/before-masked.png" "$E2E_DIR/after-masked.png" null: 2>&1 || true)
[ "$changed" = "0" ] || fail "$changed pixels changed where no creature stands"

taking() { probe stage input | grep '^input [0-9]' >/dev/null; }
free() { probe stage input | grep '^input none' >/dev/null; }

# Inside the drawn sprite but 2 pt from its edge: falls through to the window beneath.
pointer move 354 740
wait_for 10 free || fail "the stage takes the pointer beside the creature"
pointer click
wait_for 10 grep -q '^press 1' "$E2E_DIR/below.out" || fail "a click beside the creature did not reach the window beneath"
[ "$(probe stage events)" = "events 0 0" ] || fail "a click beside the creature picked it up"

# On the creature: taken, the window beneath gets nothing.
presses=$(grep -c '^press' "$E2E_DIR/below.out")
pointer move 400 740
wait_for 10 taking || fail "the stage does not take the pointer over the creature"
pointer click
picked() { [ "$(probe stage events)" = "events 1 1" ]; }
wait_for 10 picked || fail "the click was not a pick-up and drop: $(probe stage events)"
[ "$(grep -c '^press' "$E2E_DIR/below.out")" -eq "$presses" ] || fail "the window beneath got the click on the creature"

# A drag carries it (the feet keep their offset from the pointer) and the drop lets it fall. The
# stage reads where the pointer is when the press reaches it, so the hand waits for the pick-up.
pointer down
held() { [ "$(probe stage events)" = "events 2 1" ]; }
wait_for 10 held || fail "the press did not pick the creature up: $(probe stage events)"
for step in 450,700 550,600 650,500 700,400; do pointer move "${step%,*}" "${step#*,}"; done
carried() { probe stage pos | grep '^pos 700 340$' >/dev/null; }
wait_for 10 carried || fail "not carried: $(probe stage pos) $(probe stage events)"
pointer up
landed() { probe stage pos | grep '^pos 700 0$' >/dev/null; }
wait_for 10 landed || fail "not dropped on the floor: $(probe stage pos)"
[ "$(probe stage events)" = "events 2 2" ] || fail "pick-ups and drops do not pair: $(probe stage events)"
