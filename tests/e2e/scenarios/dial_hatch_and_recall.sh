# Meeting the first creature, on the real program with a fresh config folder: without a tray the
# dial's ball stands at the top right; a click opens the dial with the egg; a click on the egg's
# slot hatches it, and the creature appears on the floor and moves; an item dragged from the tray
# ends over the stage and closes the dial; a click on the slot again calls the creature back.
# The screenshots are kept under the build folder (pictures/) for review.
start_session 1280 800
start_kinbloom
pictures="$KINBLOOM_BIN/pictures"
mkdir -p "$pictures"
# The desktop's colour once the screen has settled: while a new full-screen window is taken in,
# the screen can be black for a frame.
settled_shot "$E2E_DIR/desktop.png"
bg=$(pixel_in "$E2E_DIR/desktop.png" 640 400)

# The 1280 x 800 screen has no panel: the stand-in is the square 1246..1274 x 6..34, the dial opens
# under it at 964..1280 x 38..310, its first slot at (1016, 80), its plate at (1122, 100) and the
# first tray cell at (1019, 283).
differs() { [ "$(pixel "$1" "$2")" != "$bg" ]; }
same() { [ "$(pixel "$1" "$2")" = "$bg" ]; }
shot() { import -window root "$pictures/$1.png"; }
# The floor band, where a creature stands: the whole width, the lowest 240 rows.
floor() { busy "$pictures/$1.png" 0 560 1280 240; }
ball_up() { differs 1260 20; }
dial_open() { differs 1122 100; }
dial_closed() { same 1122 100; }
open_dial() {
    pointer move 1260 20 click
    wait_for 10 dial_open || fail "a click on the ball did not open the dial"
}

wait_for 20 ball_up || fail "the dial's stand-in ball is not on screen"
settled_shot "$pictures/dial-closed.png"
[ "$(floor dial-closed)" -eq 0 ] || fail "something stands on the floor before anything hatched"

open_dial
sleep 0.5
shot dial-open-egg
pointer move 1016 80 click
wait_for 10 dial_closed || fail "a click on the egg's slot did not close the dial"

# The hatching: the egg is thrown, cracks and bursts, and the creature forms at 3.75 s and is back on
# the stage at 4.7 s.
for i in $(seq -w 1 14); do
    shot "hatch-$i"
    sleep 0.4
done
appeared=""
for i in $(seq -w 1 14); do
    [ "$(floor "hatch-$i")" -gt 500 ] && { appeared=$i; break; }
done
[ -n "$appeared" ] || fail "no creature appeared on the floor during the hatching"
[ "$(floor hatch-01)" -lt 500 ] || fail "the creature stood there before the egg burst"
sleep 1
shot moved-1
sleep 1
shot moved-2
[ "$(floor moved-1)" -gt 500 ] || fail "the creature is gone from the floor after hatching"
# Below the speech bubble: the creature's body alone, from its feet up.
for i in 1 2; do convert "$pictures/moved-$i.png" -crop 1280x100+0+700 +repage "$E2E_DIR/body-$i.png"; done
moved=$(compare -metric AE "$E2E_DIR/body-1.png" "$E2E_DIR/body-2.png" null: 2>&1 || true)
[ "$moved" != "0" ] || fail "the hatched creature does not move"

open_dial
sleep 0.5
shot dial-open-out
# A berry from the tray, carried over the stage and let go: the dial vanishes during the drag and
# is closed after it.
pointer move 1019 283 down
for p in "1012 290" "990 320" "900 420" "800 540" "700 680"; do pointer move $p; sleep 0.15; done
wait_for 5 dial_closed || fail "the dial stays in sight during an item drag"
sleep 0.3
shot dial-mid-drag
differs 700 680 || fail "the dragged berry is not under the pointer"
pointer up
sleep 1
dial_closed || fail "the dial came back after the drag"

open_dial
pointer move 1016 80 click
wait_for 10 dial_closed || fail "a click on the creature's slot did not close the dial"
sleep 0.7
shot recall
gone() { import -window root "$E2E_DIR/now.png" && [ "$(busy "$E2E_DIR/now.png" 0 560 1280 240)" -eq 0 ]; }
wait_for 10 gone || fail "the creature was not called back into its ball"
shot recalled
