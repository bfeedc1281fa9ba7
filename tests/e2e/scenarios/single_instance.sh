# One Kinbloom per user: a second start with a kinbloom: URL hands it to the running one and ends
# at once; a second start without one ends saying Kinbloom already runs. The first keeps running.
start_session 1280 800
start_kinbloom
first=${E2E_PIDS[-1]}
owns() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:io.kinbloom.Kinbloom | grep -q 'boolean true'
}
wait_for 10 owns || fail "the running Kinbloom does not own io.kinbloom.Kinbloom"

began=$(date +%s%N)
timeout 10 "$KINBLOOM_BIN/kinbloom" kinbloom://celebrate >"$E2E_DIR/second.out" 2>"$E2E_DIR/second.err" \
    || fail "the start with a URL did not end well: $(cat "$E2E_DIR/second.err")"
took=$(( ($(date +%s%N) - began) / 1000000 ))
[ "$took" -lt 3000 ] || fail "the start with a URL took $took ms to end"
# A hand-over that was refused or not answered says so; a taken one says nothing.
[ ! -s "$E2E_DIR/second.err" ] || fail "the URL was not taken: $(cat "$E2E_DIR/second.err")"

timeout 10 "$KINBLOOM_BIN/kinbloom" >"$E2E_DIR/third.out" 2>"$E2E_DIR/third.err" \
    || fail "the start without a URL did not end well"
grep -q 'already running' "$E2E_DIR/third.err" || fail "the start without a URL does not say Kinbloom runs"

kill -0 "$first" || fail "the running Kinbloom ended"
owns || fail "the running Kinbloom lost its name"
! grep -q 'celebrate' "$E2E_DIR/kinbloom.err" || fail "the running Kinbloom logs what it was sent"
