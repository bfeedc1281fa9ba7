# The delete hot key: Super+Alt+Delete is taken only while a file manager is in front, and a press
# sends what it has selected to the Trash (by its own copy) and leaves the user's clipboard as it was.
start_session 1280 800
echo report >"$E2E_DIR/report.txt"
trash="$E2E_DIR/.local/share/Trash"
start_probe creature "$KINBLOOM_BIN/creature_probe"
grabbed() { probe creature grabbed | grep -q "^grabbed $1\$"; }
wait_for 20 grabbed 0 || fail "the creature probe does not answer: $(cat "$E2E_DIR/creature.err")"

start clipboard "$KINBLOOM_BIN/e2e_clipboard" set "user words"
wait_for 10 grep -q '^set' "$E2E_DIR/clipboard.out" || fail "the clipboard was not set"
start files "$KINBLOOM_BIN/e2e_filemanager" 500x400+100+100 "$E2E_DIR/report.txt"
wait_for 20 grep -q '^window' "$E2E_DIR/files.out" || fail "the file manager stand-in did not open"
files=$(awk '/^window/ {print $2; exit}' "$E2E_DIR/files.out")
other=$(start_window other 300x200+800+100)

xdotool windowactivate --sync "$files"
wait_for 10 grabbed 1 || fail "the hot key is not taken with a file manager in front"
xdotool windowactivate --sync "$other"
wait_for 10 grabbed 0 || fail "the hot key is still taken with another program in front"

xdotool windowactivate --sync "$files"
wait_for 10 grabbed 1 || fail "the hot key is not taken again"
xdotool key super+alt+Delete
wait_for 10 grep -q '^copied' "$E2E_DIR/files.out" || fail "the file manager was not asked for its selection"
wait_for 10 test -f "$trash/files/report.txt" || fail "the selected file did not reach the Trash"
[ ! -e "$E2E_DIR/report.txt" ] || fail "the selected file is still there"
grep -qx "Path=$E2E_DIR/report.txt" "$trash/info/report.txt.trashinfo" || fail "the record does not name the file"
[ "$("$KINBLOOM_BIN/e2e_clipboard" get)" = "user words" ] || fail "the clipboard was not put back: $("$KINBLOOM_BIN/e2e_clipboard" get)"
