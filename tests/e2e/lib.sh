# Shared steps of the end-to-end scenarios: a private X session, polling with timeouts, a probe
# process that reads commands from a pipe, and clean-up of everything started here.
# pipefail: a probe answer piped into grep must read whole (grep -q would cut it short).
set -euo pipefail

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kinbloom-e2e.XXXXXX")
E2E_PIDS=()

e2e_cleanup() {
    local pid
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${E2E_PIDS[i]}
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${E2E_PIDS[@]}"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -n "${E2E_KEEP:-}" ] || rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# exited PID: true once that process is gone.
exited() { ! kill -0 "$1" 2>/dev/null; }

# wait_for SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds.
wait_for() {
    local limit=$1; shift
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# start NAME COMMAND...: runs COMMAND in the background with its output in $E2E_DIR/NAME.out.
start() {
    local name=$1; shift
    "$@" >"$E2E_DIR/$name.out" 2>"$E2E_DIR/$name.err" &
    E2E_PIDS+=($!)
}

# A private X server on a free display, with openbox and picom:
# start_session [WIDTH HEIGHT [--no-compositor]]
start_session() {
    local width=${1:-1280} height=${2:-800}
    # X servers started side by side can pick the same display number: runs of other checkouts on
    # this machine take turns here until their server has its number.
    exec 9>"${TMPDIR:-/tmp}/kinbloom-e2e-display.lock"
    flock 9
    exec {fd}>"$E2E_DIR/display"
    Xvfb -displayfd "$fd" -screen 0 "${width}x${height}x24" -nolisten tcp +extension RANDR \
        >"$E2E_DIR/xvfb.out" 2>&1 9>&- &
    E2E_PIDS+=($!)
    exec {fd}>&-
    wait_for 20 test -s "$E2E_DIR/display" || fail "Xvfb did not start"
    exec 9>&-
    export DISPLAY=":$(head -n1 "$E2E_DIR/display")"
    # A session bus of its own, so that nothing falls back to starting one for the display.
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_DIR/bus" >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    wait_for 10 test -s "$E2E_DIR/bus" || fail "no session bus"
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_DIR/bus")
    wait_for 20 xdpyinfo || fail "the X server does not answer"
    export HOME="$E2E_DIR" XDG_CONFIG_HOME="$E2E_DIR/config" XDG_CACHE_HOME="$E2E_DIR/cache"
    # On a machine busy with other builds openbox now and then never comes up; a second try does.
    local attempt
    for attempt in 1 2 3; do
        start openbox openbox
        if wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
            break
        fi
        kill "${E2E_PIDS[-1]}" 2>/dev/null || true
        [ "$attempt" -lt 3 ] || fail "openbox did not start: $(cat "$E2E_DIR/openbox.err")"
    done
    if [ "${3:-}" != "--no-compositor" ]; then
        start picom picom --backend xrender --no-vsync --config /dev/null
        wait_for 20 "$KINBLOOM_BIN/e2e_window" --composited || fail "picom did not start"
    fi
    export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_DIR"
}

# A window of another program: start_window NAME GEOMETRY [--dock] [--color RRGGBB]
start_window() {
    local name=$1; shift
    start "$name" "$KINBLOOM_BIN/e2e_window" "$@"
    wait_for 20 grep -q '^window' "$E2E_DIR/$name.out" || fail "$name did not open"
    local id
    id=$(awk '/^window/ {print $2; exit}' "$E2E_DIR/$name.out")
    wait_for 20 sh -c "xwininfo -id $id | grep -q IsViewable" || fail "$name is not mapped"
    echo "$id"
}

# A program that reads commands from a pipe: start_probe NAME PROGRAM; probe NAME COMMAND prints the
# answer (the lines up to "ok").
start_probe() {
    local name=$1 program=$2
    mkfifo "$E2E_DIR/$name.in"
    # The answers' file exists before the first command is sent, however late the background
    # shell opens it (a probe that counted answers in a missing file would wait in vain).
    : >"$E2E_DIR/$name.out"
    sleep 100000 >"$E2E_DIR/$name.in" &
    E2E_PIDS+=($!)
    $program <"$E2E_DIR/$name.in" >"$E2E_DIR/$name.out" 2>"$E2E_DIR/$name.err" &
    E2E_PIDS+=($!)
    eval "${name}_seen=0"
}

probe() {
    local name=$1; shift
    local before
    before=$(grep -c '^ok$' "$E2E_DIR/$name.out" 2>/dev/null || true)
    before=${before:-0}
    echo "$*" >"$E2E_DIR/$name.in"
    wait_for 20 sh -c "[ \$(grep -c '^ok\$' '$E2E_DIR/$name.out') -gt $before ]" || fail "$name did not answer: $*"
    awk -v n="$before" '/^ok$/ {seen++; next} seen == n' "$E2E_DIR/$name.out"
}

# pixel X Y: the screen's colour there as "r,g,b" (root coordinates).
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | awk 'NR == 2 {print $2}' | tr -d '()' | cut -d, -f1-3
}

# pixel_in FILE X Y: a screenshot's colour there as "r,g,b".
pixel_in() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | awk 'NR == 2 {print $2}' | tr -d '()' | cut -d, -f1-3
}

# mask FILE X Y W H [ARGS...]: the area of a screenshot with the scenario's background colour
# ($bg, "r,g,b") black and everything else white, then ARGS (such as -trim and a -format).
mask() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -fuzz 3% -fill black -opaque "rgb($bg)" -fill white +opaque black "${@:6}"
}

# busy FILE X Y W H: how many pixels of the area are not the background ($bg).
busy() { mask "$@" -format '%[fx:round(mean*w*h)]' info:; }

# pointer ARGS...: XTest pointer input (see tools/e2e_pointer.cpp).
pointer() { "$KINBLOOM_BIN/e2e_pointer" "$@"; }

# is_pixel X Y R,G,B: true when the screen shows that colour there.
is_pixel() { [ "$(pixel "$1" "$2")" = "$3" ]; }

# settled_shot FILE: a screenshot once two in a row agree (the window manager and the compositing
# manager have finished drawing).
settled_shot() {
    local file=$1 deadline=$((SECONDS + 20))
    import -window root "$file"
    while [ $SECONDS -lt $deadline ]; do
        sleep 0.2
        import -window root "$file.next.png"
        if [ "$(compare -metric AE "$file" "$file.next.png" null: 2>&1 || true)" = "0" ]; then
            rm -f "$file.next.png"
            return 0
        fi
        mv "$file.next.png" "$file"
    done
    fail "the screen does not settle"
}

# window_named NAME: the id of the first viewable top-level window of that title, if any.
window_named() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        echo "$id"
        return 0
    done
}

# window_geometry ID: "X Y WIDTH HEIGHT" of the window's inside, in root coordinates.
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# close_window ID: asks the window to close as the window manager's close button does.
close_window() { xdotool windowactivate --sync "$1" key --clearmodifiers alt+F4; }

# keep_picture NAME: a screenshot of the screen, kept in e2e-pictures/ of the build folder.
keep_picture() {
    mkdir -p "$KINBLOOM_BIN/e2e-pictures"
    import -window root "$KINBLOOM_BIN/e2e-pictures/$1.png"
}

# start_kinbloom: the program itself, once its stage window is on screen. Unless the run is to be
# a first run (E2E_FIRST_RUN set), the store already says that onboarding is done, so that the
# welcome guide stays away.
start_kinbloom() {
    if [ -z "${E2E_FIRST_RUN:-}" ] && [ ! -e "$XDG_CONFIG_HOME/kinbloom/defaults.json" ]; then
        mkdir -p "$XDG_CONFIG_HOME/kinbloom"
        echo '{"onboarded": true}' >"$XDG_CONFIG_HOME/kinbloom/defaults.json"
    fi
    start kinbloom "$KINBLOOM_BIN/kinbloom"
    # The program has several windows (the stage, the effects overlay, which stays unmapped until an
    # effect runs, and the dial's stand-in): one of them on screen is enough.
    wait_for 20 sh -c 'xdotool search --classname kinbloom | xargs -r -I{} xwininfo -id {} | grep -q IsViewable' \
        || fail "Kinbloom's stage did not appear: $(cat "$E2E_DIR/kinbloom.err")"
}
