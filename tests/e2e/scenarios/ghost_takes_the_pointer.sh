# The pointer on X11 and a Grimlet that takes it: a key press is no mouse action, XTest motion
# reaches the pointer monitor and resets the time the mouse was left alone; the snatch hides the
# pointer through XFixes on the root window, the user's next motion shows it again and the trick
# goes on, and a program that quits while the ghost holds the pointer shows it first.
# The X requests are read from a protocol trace: the X server answers XFixesGetCursorImage with
# the cursor's picture whether the cursor is hidden or not, so the picture cannot tell.
start_session 1280 800
root=$(printf '0x%08x' "$(xwininfo -root | awk '/Window id:/ {print $4}')")
proxy=$((${DISPLAY#:} + 100))
start xtrace xtrace -n -k -d "$DISPLAY" -D ":$proxy" -o "$E2E_DIR/trace"
wait_for 10 test -S "/tmp/.X11-unix/X$proxy" || fail "xtrace did not start: $(cat "$E2E_DIR/xtrace.err")"
start_probe ghost "env DISPLAY=:$proxy $KINBLOOM_BIN/ghost_probe"
ghost_pid=${E2E_PIDS[-1]}
probe ghost state >/dev/null

field() { probe ghost pointer | awk -v f="$1" '{for (i = 1; i < NF; i++) if ($i == f) print $(i + 1)}'; }
requests() { grep -c "XFIXES-Request(.*): $1 window=$root" "$E2E_DIR/trace" || true; }

# The arrow the ghost carries is the pointer theme's (here the system's Adwaita, the default's
# parent), else a plain one of our own.
probe ghost arrow | grep -E '^arrow [0-9]+ [0-9]+ ' | grep -v '^arrow 11 17 0 0$' >/dev/null \
    || fail "not the theme's arrow: $(probe ghost arrow)"
mkdir "$E2E_DIR/no-themes"
start_probe plain "env XCURSOR_PATH=$E2E_DIR/no-themes $KINBLOOM_BIN/ghost_probe"
plain_pid=${E2E_PIDS[-1]}
[ "$(probe plain arrow)" = "arrow 11 17 0 0" ] || fail "no plain arrow without a theme: $(probe plain arrow)"
echo quit >"$E2E_DIR/plain.in"
wait_for 10 exited "$plain_pid" || fail "the second probe does not quit"

# A key press leaves the mouse alone; a motion through XTest reaches the monitor.
pointer move 100 100
sleep 0.3
events=$(field events)
sleep 1.5
xdotool key shift
sleep 0.5
awk -v u="$(field untouched)" 'BEGIN {exit !(u >= 1.8)}' || fail "a key press counts as touching the mouse: $(field untouched)"
[ "$(field events)" = "$events" ] || fail "a key press reached the pointer monitor"
pointer move 140 120
moved() { [ "$(field events)" -gt "$events" ] && awk -v u="$(field untouched)" 'BEGIN {exit !(u < 0.5)}'; }
wait_for 10 moved || fail "the motion did not reach the monitor: $(probe ghost pointer)"

# The snatch: hidden through XFixes while the ghost holds the pointer, shown at the next motion.
pointer move 420 330
probe ghost snatch >/dev/null
holding() { probe ghost state | grep " holding $1 " >/dev/null; }
wait_for 20 holding 1 || fail "the ghost does not take the pointer: $(probe ghost state)"
[ "$(field hidden)" = 1 ] || fail "the pointer is not hidden: $(probe ghost pointer)"
[ "$(requests HideCursor)" = 1 ] || fail "no XFixes HideCursor on the root window: $(grep XFIXES "$E2E_DIR/trace")"
[ "$(requests ShowCursor)" = 0 ] || fail "shown while held"
keep_picture ghost-holds-the-pointer
pointer move 430 340
wait_for 10 holding 0 || fail "the pointer was not given back: $(probe ghost state)"
[ "$(field hidden)" = 0 ] || fail "still hidden: $(probe ghost pointer)"
[ "$(requests ShowCursor)" = 1 ] || fail "no XFixes ShowCursor: $(grep XFIXES "$E2E_DIR/trace")"
continued() { probe ghost state | grep ' done 1 ' >/dev/null; }
wait_for 10 continued || fail "the snatch did not go on after the laugh: $(probe ghost state)"

# Held at quit: the program shows the pointer before it goes.
probe ghost snatch >/dev/null
wait_for 20 holding 1 || fail "the ghost does not take the pointer again: $(probe ghost state)"
[ "$(requests HideCursor)" = 2 ] || fail "no second HideCursor"
echo quit >"$E2E_DIR/ghost.in"
wait_for 10 exited "$ghost_pid" || fail "the probe does not quit"
[ "$(requests ShowCursor)" = 2 ] || fail "the pointer was left hidden at quit: $(grep XFIXES "$E2E_DIR/trace")"
