# Desktop icons come from the accessibility tree of the program that draws the desktop, only when
# accessibility is on; reading them never turns it on.
start_session 1280 800
export GSETTINGS_BACKEND=memory
mkdir -p "$HOME/Desktop"
a11y() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties."$@"; }
bus_up() { dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep true >/dev/null; }
# A reader that starts before the desktop program hears when its window appears, and again when a
# new one takes its place, so that a read that failed is tried again.
start_probe reader "$KINBLOOM_BIN/desktop_probe"
changes() { probe reader icons | awk '/^changes/ {print $2}'; }
[ "$(changes)" = 0 ] || fail "icons changed before any desktop: $(probe reader icons)"
start desk "$KINBLOOM_BIN/e2e_desktop" notes report.pdf
wait_for 20 grep -q '^window' "$E2E_DIR/desk.out" || fail "the desktop did not open"
heard() { [ "$(changes)" -ge "$1" ]; }
wait_for 10 heard 1 || fail "the reader did not hear of the desktop window"

# Accessibility off: no icons, and the reader neither starts the accessibility bus nor enables it.
start_probe off "$KINBLOOM_BIN/stage_probe --behind"
[ "$(probe off spots)" = "spots 0 1280 0 1" ] || fail "icons without accessibility: $(probe off spots)"
[ "$(probe off icon notes.txt)" = "icon none" ] || fail "an icon centre without accessibility"
bus_up && fail "reading the icons started the accessibility bus"

echo quit >"$E2E_DIR/off.in" # its full-screen stage would count as a window over the floor

# The user turns accessibility on; the desktop program shows its tree.
a11y Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
before=$(changes)
kill "${E2E_PIDS[-3]}" # restart the desktop so that it joins the accessibility bus
start desk2 "$KINBLOOM_BIN/e2e_desktop" notes report.pdf
wait_for 20 grep -q '^window' "$E2E_DIR/desk2.out" || fail "the desktop did not open again"
start_probe on "$KINBLOOM_BIN/stage_probe --behind"
icon_tops() { probe on spots | sed 's/^spots //' | tr ';' '\n' | awk '$4 == 0'; }
icons() { [ "$(icon_tops | wc -l)" -eq 2 ]; }
wait_for 20 icons || fail "no icon surfaces: $(probe on spots) $(probe reader icons)"
# notes.txt shows as "notes" (extension hidden); its centre lies under the middle of its surface.
centre=$(probe on icon notes.txt)
surface=$(icon_tops | head -n1)
awk -v c="$centre" -v s="$surface" 'BEGIN { split(c, a, " "); split(s, b, " ");
    exit !(a[1] == "icon" && (a[2] - (b[1] + b[2]) / 2)^2 < 0.01 && a[3] < b[3]) }' \
    || fail "icon centre $centre does not match its surface $surface"
[ "$(probe on icon other.txt)" = "icon none" ] || fail "a file with no icon has a centre"
wait_for 10 heard $((before + 1)) || fail "the reader did not hear of the new desktop window"
# The reader's frames are the pictures: each lies inside the desktop's grid cell of 96 x 96.
probe reader icons | awk '/^drawn/ { n++; if ($4 > 96 || $5 > 96) bad = 1 } END { exit !(n == 2 && !bad) }' \
    || fail "drawn icons: $(probe reader icons)"
