# A first run shows the welcome guide, centred, 640 x 600; Return walks it to its last page and
# finishes it: onboarding is done (once), the settings window opens and the store file says so.
# The next run shows neither window.
start_session 1280 800
start welcome "$KINBLOOM_BIN/e2e_welcome"
wait_for 20 grep -q '^guide' "$E2E_DIR/welcome.out" || fail "no guide: $(cat "$E2E_DIR/welcome.err")"
guide=$(window_named Kinbloom)
[ -n "$guide" ] || fail "the guide's window is not on screen"
read -r x y w h < <(window_geometry "$guide")
[ "$w $h" = "640 600" ] || fail "the guide is ${w}x${h}"
[ $((x + w / 2)) -ge 630 ] && [ $((x + w / 2)) -le 650 ] || fail "the guide is not centred: x $x"
keep_picture welcome-first-page

xdotool windowactivate --sync "$guide"
for _ in 1 2 3 4 5 6 7; do
    xdotool key Return
    sleep 0.2
done
keep_picture welcome-last-page
xdotool key Return
wait_for 20 grep -q '^settings' "$E2E_DIR/welcome.out" || fail "finishing did not open the settings window"
[ "$(grep -c '^done' "$E2E_DIR/welcome.out")" = "1" ] || fail "onboarding was done $(grep -c '^done' "$E2E_DIR/welcome.out") times"
gone() { ! xwininfo -id "$guide" 2>/dev/null | grep -q IsViewable; }
wait_for 10 gone || fail "the guide stays open"
settings=$(window_named Kinbloom)
read -r x y w h < <(window_geometry "$settings")
[ "$w $h" = "760 680" ] || fail "the settings window is ${w}x${h}"
keep_picture settings-after-welcome
wait_for 10 grep -q '"onboarded": true' "$E2E_DIR/config/kinbloom/defaults.json" \
    || fail "the store does not say onboarded: $(cat "$E2E_DIR/config/kinbloom/defaults.json" 2>&1)"

close_window "$settings"
wait_for 10 exited "${E2E_PIDS[-1]}" || fail "closing the settings window did not end the run"

start again "$KINBLOOM_BIN/e2e_welcome"
wait_for 20 grep -q '^onboarded' "$E2E_DIR/again.out" || fail "the second run: $(cat "$E2E_DIR/again.out")"
sleep 1
[ -z "$(window_named Kinbloom)" ] || fail "the second run shows a window"
