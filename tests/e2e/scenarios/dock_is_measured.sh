# A dock along the bottom is measured from its window, and the visible frame leaves out its strip.
start_session 1280 800
start_window dock 800x48+240+752 --dock >/dev/null
start_probe desktop "$KINBLOOM_BIN/desktop_probe"
dock_seen() { probe desktop dock | grep '^dock 240 1040 48$' >/dev/null; }
wait_for 10 dock_seen || fail "dock not measured: $(probe desktop dock)"
probe desktop screen | grep 'visible 0 48 1280 752' >/dev/null || fail "visible frame: $(probe desktop screen)"
windows=$(probe desktop windows)
[ -z "$windows" ] || fail "the dock counts as an application window: $windows"
