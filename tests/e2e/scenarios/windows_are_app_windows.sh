# What counts as an application window: the visible part of a client-side decorated window (not
# its invisible shadow), no fully transparent window, no overlay of another Kinbloom process; and
# a front window without a process id is the front application's only window.
start_session 1280 800
start_probe stage "$KINBLOOM_BIN/stage_probe --behind"
[ "$(probe stage spots)" = "spots 0 1280 0 1" ] || fail "open spots: $(probe stage spots)"

# 400 x 240 with a 20-pixel shadow all round: the window shows at 320...680 down to y 780, 20 above
# the floor, and cuts the floor there.
start_window shadowed 400x240+300+560 --gtk-frame 20,20,20,20 >/dev/null
cut() { [ "$(probe stage spots)" = "spots 0 320 0 1;680 1280 0 1" ]; }
wait_for 10 cut || fail "the shadow counts as part of the window: $(probe stage spots)"

start_probe desktop "$KINBLOOM_BIN/desktop_probe"
start_window clear 300x200+800+100 --transparent >/dev/null
listed() { probe desktop windows | grep -c '^window'; }
[ "$(listed)" -eq 1 ] || fail "a transparent window or the stage is listed: $(probe desktop windows)"

# Two windows without a process id: the active one alone is the front application.
a=$(start_window first 200x100+100+100 --no-pid)
b=$(start_window second 200x100+400+100 --no-pid)
xdotool windowactivate "$b"
front_is() { probe desktop front | grep " $1\$" >/dev/null; }
wait_for 10 front_is "$b" || fail "the front window: $(probe desktop front)"
probe desktop front | grep '^front 0 ' >/dev/null || fail "a window without a process id has one: $(probe desktop front)"
