# The real program on a fresh config folder: the welcome guide opens at start; Return walks it to
# its end, which opens the settings window and says "onboarded" in the store. A second start shows
# neither window.
start_session 1280 800
E2E_FIRST_RUN=1 start_kinbloom
wait_for 20 sh -c '[ -n "$(xdotool search --onlyvisible --name "^Kinbloom\$" 2>/dev/null)" ]' \
    || fail "no welcome guide at the first start"
guide=$(window_named Kinbloom)
read -r x y w h < <(window_geometry "$guide")
[ "$w $h" = "640 600" ] || fail "the window at the first start is ${w}x${h}, not the guide"
keep_picture first-run-guide

xdotool windowactivate --sync "$guide"
for _ in 1 2 3 4 5 6 7 8; do
    xdotool key Return
    sleep 0.3
done
gone() { ! xwininfo -id "$guide" 2>/dev/null | grep -q IsViewable; }
wait_for 10 gone || fail "the guide stays open after its last page"
settings_open() {
    local id
    id=$(window_named Kinbloom) && [ -n "$id" ] && [ "$(window_geometry "$id" | cut -d' ' -f3-)" = "760 680" ]
}
wait_for 10 settings_open || fail "finishing the guide did not open the settings window"
keep_picture first-run-settings
wait_for 10 grep -q '"onboarded": true' "$XDG_CONFIG_HOME/kinbloom/defaults.json" \
    || fail "the store does not say onboarded"

kill "${E2E_PIDS[-1]}"
wait_for 10 exited "${E2E_PIDS[-1]}" || fail "Kinbloom did not quit"
start_kinbloom
sleep 2
[ -z "$(window_named Kinbloom)" ] || fail "the second start shows the guide or the settings window"
