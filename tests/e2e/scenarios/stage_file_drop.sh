# Files dragged from another program onto the creature: taken with Alt held, refused without.
start_session 1280 800
echo notes >"$E2E_DIR/notes.txt"
start source "$KINBLOOM_BIN/e2e_dragsource" 200x100+800+100 "$E2E_DIR/notes.txt"
wait_for 20 grep -q '^window' "$E2E_DIR/source.out" || fail "the drag source did not open"
start_probe stage "$KINBLOOM_BIN/stage_probe"
wait_for 20 is_pixel 400 740 26,204,51 || fail "the creature is not on screen"
taking() { probe stage input | grep '^input [0-9]' >/dev/null; }

# drag_onto_creature ALT: press on the source, carry the file over the creature, release there.
drag_onto_creature() {
    local drags
    drags=$(grep -c '^drag' "$E2E_DIR/source.out" || true)
    pointer move 900 150
    pointer down
    # The source starts its drag after the pointer has moved a little; the steps let the drag
    # protocol follow the pointer.
    for p in "880 200" "800 300" "600 500" "450 700" "400 740"; do pointer move $p; sleep 0.1; done
    wait_for 10 taking || fail "the stage does not take the pointer over the creature during the drag"
    [ "$1" = alt ] && xdotool keydown alt
    pointer move 401 741
    sleep 0.2
    pointer move 402 742
    sleep 0.2
    pointer up
    [ "$1" = alt ] && xdotool keyup alt
    ended() { [ "$(grep -c '^drag' "$E2E_DIR/source.out")" -gt "$drags" ]; }
    wait_for 10 ended || fail "the drag did not end"
    tail -n1 "$E2E_DIR/source.out"
}

[ "$(drag_onto_creature plain)" = "drag none" ] || fail "files without Alt were taken"
[ "$(probe stage zaps)" = "zaps 0" ] || fail "files without Alt reached the creature"
[ "$(drag_onto_creature alt)" = "drag copy" ] || fail "files with Alt were refused"
[ "$(probe stage zaps)" = "zaps 1" ] || fail "the creature did not get the file: $(probe stage zaps)"
[ -f "$E2E_DIR/notes.txt" ] || fail "the dropped file is gone"
