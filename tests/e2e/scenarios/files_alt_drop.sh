# Files dropped on the creature with Alt go to the home Trash with their records, as the creature's
# bolt lands: a file leaves its folder, and a symlink goes as the link while its target stays.
start_session 1280 800
echo notes >"$E2E_DIR/notes.txt"
echo target >"$E2E_DIR/target.txt"
ln -s "$E2E_DIR/target.txt" "$E2E_DIR/link.txt"
trash="$E2E_DIR/.local/share/Trash"
start_probe creature "$KINBLOOM_BIN/creature_probe"
on_screen() { probe creature center | grep -q '^center [0-9]'; }
taking() { probe creature input | grep -q '^input [0-9]'; }
wait_for 20 on_screen || fail "the creature is not on the stage: $(cat "$E2E_DIR/creature.err")"

# drop_with_alt FILE: drags FILE from a source window onto the creature and lets go with Alt held.
drop_with_alt() {
    local name=$1 x y drags
    start "source-$name" "$KINBLOOM_BIN/e2e_dragsource" 200x100+900+100 "$E2E_DIR/$name"
    wait_for 20 grep -q '^window' "$E2E_DIR/source-$name.out" || fail "the drag source did not open"
    read -r _ x y < <(probe creature center | grep '^center')
    pointer move 1000 150
    pointer down
    for p in "980 200" "900 300" "$((x + 60)) $((y - 100))" "$((x + 20)) $((y - 20))" "$x $y"; do
        pointer move $p
        sleep 0.1
    done
    wait_for 10 taking || fail "the stage does not take the pointer over the creature during the drag"
    xdotool keydown alt
    sleep 0.2
    for step in 1 2 3; do
        pointer move $((x + step)) $((y + step))
        sleep 0.2
    done
    pointer up
    wait_for 10 grep -q '^drag' "$E2E_DIR/source-$name.out" || fail "the drag of $name did not end"
    grep -q '^drag copy' "$E2E_DIR/source-$name.out" || fail "the creature refused $name with Alt held"
}

# let_go: Alt up again, once the drop has been seen to: the stage reads the keys when it handles
# the drop, which may come after the source has finished.
let_go() {
    xdotool keyup alt
    pointer move 1000 150
}

drop_with_alt notes.txt
wait_for 10 test -f "$trash/files/notes.txt" || fail "the file did not reach the Trash"
let_go
[ ! -e "$E2E_DIR/notes.txt" ] || fail "the original is still there"
grep -qx "Path=$E2E_DIR/notes.txt" "$trash/info/notes.txt.trashinfo" || fail "the record does not name the file"
grep -q '^DeletionDate=' "$trash/info/notes.txt.trashinfo" || fail "the record has no date"

drop_with_alt link.txt
wait_for 10 test -L "$trash/files/link.txt" || fail "the link did not reach the Trash as a link"
let_go
[ ! -L "$E2E_DIR/link.txt" ] || fail "the link is still in its folder"
[ "$(cat "$E2E_DIR/target.txt")" = target ] || fail "the link's target was touched"
[ ! -e "$trash/files/target.txt" ] || fail "the link's target went to the Trash"
