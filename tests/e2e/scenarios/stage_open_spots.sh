# With the stage kept below the windows, a window standing on the floor takes its span out of the
# open spots, and a bottom dock window becomes the dock surface.
start_session 1280 800
start_probe stage "$KINBLOOM_BIN/stage_probe --behind"
[ "$(probe stage raised)" = "raised 0" ] || fail "the stage is raised"
[ "$(probe stage spots)" = "spots 0 1280 0 1" ] || fail "open spots: $(probe stage spots)"

start_window floor 400x200+300+580 >/dev/null
cut() {
    local spots
    spots=$(probe stage spots)
    echo "$spots" | awk '{ sub(/^spots /, ""); n = split($0, p, ";"); split(p[1], a, " "); split(p[2], b, " ");
        exit !(n == 2 && a[1] == 0 && a[2] <= 300 && a[2] > 290 && b[1] >= 700 && b[1] < 710 && b[2] == 1280) }'
}
wait_for 10 cut || fail "the window does not cut the floor: $(probe stage spots)"

start_window dock 800x48+240+752 --dock >/dev/null
docked() { [ "$(probe stage ground)" = "ground 0 240 0 1;240 1040 48 1;1040 1280 0 1" ]; }
wait_for 10 docked || fail "the dock is not a surface: $(probe stage ground)"
