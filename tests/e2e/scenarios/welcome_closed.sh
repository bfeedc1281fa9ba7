# Closing the welcome guide from the window manager, on any page, marks onboarding done without
# opening the settings window.
start_session 1280 800
start welcome "$KINBLOOM_BIN/e2e_welcome"
wait_for 20 grep -q '^guide' "$E2E_DIR/welcome.out" || fail "no guide: $(cat "$E2E_DIR/welcome.err")"
guide=$(window_named Kinbloom)
[ -n "$guide" ] || fail "the guide's window is not on screen"
xdotool windowactivate --sync "$guide" key Return Return Return
sleep 0.3
keep_picture welcome-closing-page
close_window "$guide"
wait_for 10 grep -q '^done' "$E2E_DIR/welcome.out" || fail "closing did not mark onboarding done"
wait_for 10 exited "${E2E_PIDS[-1]}" || fail "the run goes on with no window"
! grep -q '^finished\|^settings' "$E2E_DIR/welcome.out" || fail "closing ran the finished action"
grep -q '"onboarded": true' "$E2E_DIR/config/kinbloom/defaults.json" || fail "the store does not say onboarded"
