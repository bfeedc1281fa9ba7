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

# The user moves on to another window while the chord is still held: the copy key is not sent to
# that window (a terminal would take it as an interrupt) and nothing goes to the Trash.
echo kept >"$E2E_DIR/kept.txt"
start later "$KINBLOOM_BIN/e2e_filemanager" 300x200+800+400 "$E2E_DIR/kept.txt"
wait_for 20 grep -q '^window' "$E2E_DIR/later.out" || fail "the second file manager stand-in did not open"
later=$(awk '/^window/ {print $2; exit}' "$E2E_DIR/later.out")
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Both windows are file managers, so the key stays taken throughout: wait for the window manager
# to have put the new window in front before the first one is brought back.
wait_for 10 active "$later" || fail "the second file manager stand-in never came to the front"
xdotool windowactivate --sync "$files"
wait_for 10 active "$files" || fail "the file manager stand-in did not come back to the front"
wait_for 10 grabbed 1 || fail "the hot key is not taken before the second press"
copies=$(grep -c '^copied' "$E2E_DIR/files.out")
xdotool keydown super alt Delete
# The program waits for the chord to be let go before it saves the clipboard and sends the copy
# key; the switch comes while it waits.
sleep 0.4
xdotool windowactivate --sync "$later"
xdotool keyup Delete alt super
sleep 3
! grep -q '^copied' "$E2E_DIR/later.out" || fail "the copy key reached the window the user moved on to"
[ "$(grep -c '^copied' "$E2E_DIR/files.out")" = "$copies" ] || fail "the copy key reached the file manager after the user left it"
[ -e "$E2E_DIR/kept.txt" ] || fail "a file went to the Trash after the user moved on"
