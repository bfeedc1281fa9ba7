# A dock along the bottom is measured from its window, and the visible frame leaves out its strip.
start_session 1280 800
start_window dock 800x48+240+752 --dock >/dev/null
start_probe desktop "$KINBLOOM_BIN/desktop_probe"
dock_seen() { probe desktop dock | grep '^dock 240 1040 48$' >/dev/null; }
wait_for 10 dock_seen || fail "dock not measured: $(probe desktop dock)"
probe desktop screen | grep 'visible 0 48 1280 752' >/dev/null || fail "visible frame: $(probe desktop screen)"
windows=$(probe desktop windows)
[ -z "$windows" ] || fail "the dock counts as an application window: $windows"

# The dock resizes and moves (as a panel that grows with its task list does, in two steps): the
# stage has its new ground within a second, whatever else happens on screen. The stage's own
# window, of another process, never counts as an application window.
start_probe stage "$KINBLOOM_BIN/stage_probe --behind"
ground_is() { [ "$(probe stage ground)" = "ground $1" ]; }
wait_for 10 ground_is "0 240 0 1;240 1040 48 1;1040 1280 0 1" || fail "dock ground: $(probe stage ground)"
windows=$(probe desktop windows)
[ -z "$windows" ] || fail "another program's stage counts as an application window: $windows"
dock_id=$(awk '/^window/ {print $2; exit}' "$E2E_DIR/dock.out")
xdotool windowsize "$dock_id" 600 48
wait_for 1 ground_is "0 240 0 1;240 840 48 1;840 1280 0 1" || fail "a resized dock is not followed: $(probe stage ground)"
xdotool windowmove "$dock_id" 340 752
wait_for 1 ground_is "0 340 0 1;340 940 48 1;940 1280 0 1" || fail "a moved dock is not followed: $(probe stage ground)"
xdotool windowsize "$dock_id" 700 48 windowmove "$dock_id" 290 752
wait_for 1 ground_is "0 290 0 1;290 990 48 1;990 1280 0 1" || fail "a dock resized and moved: $(probe stage ground)"

# A panel that floats a few pixels above the bottom edge and reserves the strip below its top is
# still the dock.
kill "$(xprop -id "$dock_id" _NET_WM_PID | awk '{print $3}')"
gone() { ! xwininfo -id "$dock_id" >/dev/null 2>&1; }
wait_for 10 gone || fail "the dock did not close"
wait_for 10 ground_is "0 1280 0 1" || fail "the closed dock is still ground: $(probe stage ground)"
start_window float 600x40+340+756 --dock >/dev/null
wait_for 10 ground_is "0 340 0 1;340 940 44 1;940 1280 0 1" || fail "a floating panel is not the dock: $(probe stage ground) $(probe desktop dock) $(probe desktop screen) $(xprop -root _NET_CLIENT_LIST)"
