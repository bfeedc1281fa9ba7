# With a panel's StatusNotifierWatcher on the session bus (a small stand-in of ours), the dial is a
# status item: it registers with the watcher, no ball window stands in for it, and the item's
# Activate (the panel's click on it) opens the dial at the pointer.
start_session 1280 800
start_probe watcher "$KINBLOOM_BIN/e2e_sni_watcher"
wait_for 10 grep -q '^watching' "$E2E_DIR/watcher.out" || fail "the watcher did not start: $(cat "$E2E_DIR/watcher.err")"
start_kinbloom
wait_for 20 grep -q '^registered ' "$E2E_DIR/watcher.out" || fail "the status item did not register"
# The desktop's colour once the screen has settled: while a new full-screen window is taken in,
# the screen can be black for a frame.
settled_shot "$E2E_DIR/desktop.png"
bg=$(pixel_in "$E2E_DIR/desktop.png" 640 400)
[ "$(pixel 1260 20)" = "$bg" ] || fail "a stand-in ball shows beside the status item"

# Pointer at (600, 20) near the top: the dial opens under it at root 442..758 x 24..296, its plate's
# middle at (600, 86).
pointer move 600 20
[ "$(pixel 600 86)" = "$bg" ] || fail "the dial is open before the click"
probe watcher activate 600 20 | grep -q '^activated$' || fail "Activate was refused"
opened() { [ "$(pixel 600 86)" != "$bg" ]; }
wait_for 10 opened || fail "Activate did not open the dial"
mkdir -p "$KINBLOOM_BIN/pictures"
import -window root "$KINBLOOM_BIN/pictures/status-item-open.png"
