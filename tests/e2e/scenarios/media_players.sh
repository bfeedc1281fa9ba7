# The media players on the session bus as the senses hear them: a player's change of playback
# flips whether music plays, and a browser's published page tells a video page from another.
start_session 1280 800
start_probe player "$KINBLOOM_BIN/e2e_player tunes"
wait_for 10 grep -q '^player' "$E2E_DIR/player.out" || fail "the player did not start"
start_probe senses "$KINBLOOM_BIN/senses_probe"
playing() { [ "$(probe senses music)" = "music $1" ]; }
wait_for 10 playing 1 || fail "a playing player is not heard"
probe player pause >/dev/null
wait_for 10 playing 0 || fail "the player's pause is not heard"
probe player play >/dev/null
wait_for 10 playing 1 || fail "playing again is not heard"

# A browser's player: its own playback is no music, its page is read.
probe player pause >/dev/null
wait_for 10 playing 0 || fail "the player's pause is not heard"
start_probe browser "$KINBLOOM_BIN/e2e_player firefox.instance_1_7 --identity Firefox --entry firefox --url https://www.youtube.com/watch?v=e2e"
wait_for 10 grep -q '^player' "$E2E_DIR/browser.out" || fail "the browser's player did not start"
browser=${E2E_PIDS[-1]}
video() { [ "$(probe senses video "$browser")" = "video $1" ]; }
wait_for 10 video 1 || fail "the browser's watch page is not seen: $(probe senses video "$browser")"
playing 0 || fail "a browser playing counts as music"
probe browser "url https://www.example.org/" >/dev/null
wait_for 10 video 0 || fail "the browser's change of page is not seen"
