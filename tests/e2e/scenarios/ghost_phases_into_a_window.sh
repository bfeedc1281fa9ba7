# A Grimlet sinks into a real application window, peeks out of it and climbs out again: the
# window keeps its place, its size and its place in the stacking order all along, and the ghost
# ends the trick whole, unclipped and pick-up-able again, on its own stage.
start_session 1280 800
id=$(start_window app 700x400+300+150 --color 3060c0)
xdotool windowactivate --sync "$id"
wait_for 10 is_pixel 600 300 48,96,192 || fail "the window is not drawn"

geometry() { xwininfo -id "$id" | awk '/Absolute upper-left X|Absolute upper-left Y|Width:|Height:/ {print $NF}' | tr '\n' ' '; }
stacking() { xprop -root _NET_CLIENT_LIST_STACKING; }
before_geometry=$(geometry)

start_probe ghost "$KINBLOOM_BIN/ghost_probe"
fronted() { probe ghost front | grep -v '^front none' >/dev/null; }
wait_for 20 fronted || fail "the ghost sees no front window: $(probe ghost front)"
[ "$(geometry)" = "$before_geometry" ] || fail "the window changed when the stage came up: $(geometry)"
# With the stage (and its own windows) up.
sleep 1
before_stacking=$(stacking)
# The pointer well away from the window: every bout is a peek.
pointer move 60 60
probe ghost phase >/dev/null
phasing() { probe ghost state | grep '^state phasing 1 ' >/dev/null; }
wait_for 20 phasing || fail "it does not sink in: $(probe ghost state)"
read -r _ wx wy ww wh <<<"$(probe ghost front)"
shots=0
finished() { probe ghost state | grep ' done 1 ' >/dev/null; }
until finished; do
    [ "$(geometry)" = "$before_geometry" ] || fail "the window moved or changed size: $(geometry)"
    [ "$(stacking)" = "$before_stacking" ] || fail "the stacking changed: $(stacking)"
    # For review: what the screen shows meanwhile.
    if [ $shots -lt 12 ]; then
        keep_picture "ghost-phase-$shots"
        shots=$((shots + 1))
    fi
    [ $SECONDS -lt 90 ] || fail "the phase does not end: $(probe ghost state)"
    sleep 0.5
done
[ "$(geometry)" = "$before_geometry" ] || fail "the window moved or changed size: $(geometry)"
[ "$(stacking)" = "$before_stacking" ] || fail "the stacking changed: $(stacking)"
probe ghost state | grep '^state phasing 0 holding 0 done 1 ' >/dev/null || fail "not out of the phase: $(probe ghost state)"
# Out on the window's top edge, at least 120 pt in from its sides.
read -r _ _ _ _ _ _ _ _ x y <<<"$(probe ghost state)"
[ "$y" = "$((wy + wh))" ] && [ "$x" -ge "$((wx + 120))" ] && [ "$x" -le "$((wx + ww - 120))" ] \
    || fail "it climbed out at $x $y of the window $wx $wy $ww $wh"
