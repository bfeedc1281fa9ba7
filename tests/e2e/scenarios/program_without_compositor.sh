# Without a compositing manager the program says so once and keeps running.
start_session 1280 800 --no-compositor
start_kinbloom
wait_for 10 grep -q 'no compositing manager' "$E2E_DIR/kinbloom.err" || fail "no word of the missing compositing manager"
[ "$(grep -c 'compositing' "$E2E_DIR/kinbloom.err")" -eq 1 ] || fail "said more than once: $(cat "$E2E_DIR/kinbloom.err")"
kill -0 "${E2E_PIDS[-1]}" || fail "the program ended"
