# A creature's right-click menu on the real program: a zibble that is ready to evolve (it levels up
# with friendship to spare) stands on the floor; a right click on it opens its menu at the pointer,
# turned up where the screen ends below it, fully on screen and showing its items, and Escape closes
# it with the creature still out. Carried to the right edge, its menu stays on screen there too,
# lights up the item under the pointer and closes at a click away.
# The screenshots are kept under the build folder (e2e-pictures/) for review.
start_session 1280 800
config="$XDG_CONFIG_HOME/kinbloom/defaults.json"
mkdir -p "$(dirname "$config")"
# Just below level 6 of a cubic curve (216 experience): the first growth levels it up, and with
# friendship of 220 or more that offers the evolution the menu holds.
cat >"$config" <<'JSON'
{
    "onboarded": true,
    "party.out": "pet",
    "pet.stage": "zibble",
    "pet.exp": 215.9,
    "pet.friendship": 240,
    "pet.glowpox": { "$date": 0 },
    "grimlet.glowpox": { "$date": 0 }
}
JSON
start_kinbloom
pictures="$KINBLOOM_BIN/e2e-pictures"
mkdir -p "$pictures"
pid=$(xdotool search --classname kinbloom getwindowpid 2>/dev/null | head -n1)
[ -n "$pid" ] || fail "no process owns Kinbloom's windows"

exp() { awk -F: '/"pet.exp"/ { gsub(/[ ,]/, "", $2); print $2 }' "$config"; }
wait_for 20 sh -c "grep -q '\"pet.energy\"' '$config'" || fail "the creature's record is never saved"
# A celebration grows it by a twentieth of a level at once.
timeout 10 "$KINBLOOM_BIN/kinbloom" kinbloom://celebrate 2>"$E2E_DIR/second.err" || fail "the second start failed"
levelled() { awk -v e="$(exp)" 'BEGIN { exit !(e >= 216) }'; }
wait_for 20 levelled || fail "the creature did not reach level 6: experience $(exp)"

settled_shot "$E2E_DIR/settled.png"
# The desktop's colour, read where no creature or bubble goes.
bg=$(pixel_in "$E2E_DIR/settled.png" 640 200)

# locate: "X Y" of the middle of the creature's body, from the lowest 80 rows of the screen (below
# its speech bubbles and sparks).
locate() {
    import -window root "$E2E_DIR/where.png"
    mask "$E2E_DIR/where.png" 0 720 1280 80 -trim -format '%w %h %X %Y' info: |
        awk '$1 > 20 && $1 < 200 { print int($3 + $1 / 2), 720 + int($4 + $2 / 2) }'
}

# menus: the ids of our process's popups on screen: the windows it maps past the window manager
# (its stage, dial and other windows are all managed).
menus() {
    local id
    for id in $(xdotool search --pid "$pid" 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        echo "$id"
    done
}
menu_shown() { [ -n "$(menus)" ]; }
no_menu() { [ -z "$(menus)" ]; }

# under_pointer: the stage takes the pointer where it is (the window there is not the root).
root=$(xwininfo -root | awk '/Window id:/ {print $4; exit}')
under_pointer() { [ "$(xdotool getmouselocation --shell | awk -F= '/^WINDOW/ {printf "0x%x", $2}')" != "$root" ]; }

# reach NAME: the pointer moves onto the creature wherever it walks, until the stage takes it (the
# creature, petted, then sits still under the hand for a few seconds); sets click_x and click_y.
reach() {
    local at tries
    for tries in 1 2 3 4 5; do
        at=$(locate)
        [ -n "$at" ] || fail "no creature on the floor for the $1 click"
        read -r click_x click_y <<<"$at"
        pointer move "$click_x" "$click_y"
        wait_for 1 under_pointer && return 0
    done
    fail "$1: the stage never took the pointer over the creature"
}

# open_menu NAME: a right click on the creature; sets the menu's id.
open_menu() {
    reach "$1"
    pointer click 3
    wait_for 10 menu_shown || fail "$1: no menu after a right click on the creature at $click_x,$click_y"
    menu=$(menus | head -n1)
}

# check_menu NAME: the menu opens with its top left at the click; where the screen ends below it,
# it is turned up from the pointer, and where the screen ends to its right it is turned left of the
# pointer or pushed left against the edge, as Qt's menus are. It lies wholly on screen and shows its
# items.
check_menu() {
    local x y w h
    read -r x y w h <<<"$(window_geometry "$menu")"
    echo "$1: clicked at $click_x,$click_y, menu at $x,$y size ${w}x$h"
    [ "$w" -gt 40 ] && [ "$h" -gt 20 ] || fail "$1: the menu is only ${w}x$h"
    near() { [ $(($1 - $2)) -le 4 ] && [ $(($2 - $1)) -le 4 ]; }
    if [ $((click_x + w)) -le 1280 ]; then
        near "$x" "$click_x" || fail "$1: the menu's left $x is not at the click $click_x"
    else
        near $((x + w)) "$click_x" || [ $((x + w)) -eq 1280 ] || fail "$1: the menu at $x is not turned left of $click_x"
    fi
    if [ $((click_y + h)) -le 800 ]; then
        near "$y" "$click_y" || fail "$1: the menu's top $y is not at the click $click_y"
    else
        near $((y + h)) "$click_y" || [ $((y + h)) -eq 800 ] || fail "$1: the menu at $y is not turned up from $click_y"
    fi
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 800 ] \
        || fail "$1: the menu at $x,$y ${w}x$h leaves the screen"
    settled_shot "$pictures/menu-$1.png"
    convert "$pictures/menu-$1.png" -crop "${w}x$h+$x+$y" +repage "$pictures/menu-$1-crop.png"
    # Its own face: hardly any desktop colour, and light and dark enough for text on a plate.
    local filled colours
    filled=$(busy "$pictures/menu-$1.png" "$x" "$y" "$w" "$h")
    [ "$filled" -gt $((w * h * 9 / 10)) ] || fail "$1: the menu shows the desktop ($filled of $((w * h)) pixels drawn)"
    colours=$(convert "$pictures/menu-$1-crop.png" -format '%k' info:)
    [ "$colours" -gt 8 ] || fail "$1: the menu shows no items ($colours colours)"
    # Two items, one above the other: dark writing in either half.
    local half dark
    for half in 0 $((h / 2)); do
        dark=$(convert "$pictures/menu-$1-crop.png" -crop "${w}x$((h / 2))+0+$half" +repage -colorspace gray \
            -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:)
        [ "$dark" -gt 30 ] || fail "$1: the menu has no item written at row $half ($dark dark pixels)"
    done
}

# creature_out: the creature still stands on the floor.
creature_out() { [ -n "$(locate)" ]; }

open_menu floor
check_menu floor
xdotool key Escape
wait_for 10 no_menu || fail "Escape did not close the menu"
wait_for 10 creature_out || fail "the creature is gone after its menu closed"

# Carried to the right edge and let fall there: the menu at a click there stays on screen.
reach carry
pointer down
sleep 0.3
for p in "$((click_x + 100)) 700" "1000 700" "1200 700" "1250 700"; do pointer move $p; sleep 0.1; done
pointer up
at_edge() { locate | awk '$1 > 1150 { found = 1 } END { exit !found }'; }
wait_for 5 at_edge || fail "the creature was not carried to the right edge: it stands at $(locate)"
open_menu edge
read -r x y w h <<<"$(window_geometry "$menu")"
[ $((click_x + w)) -gt 1280 ] || fail "the click at $click_x leaves room for the menu: the creature walked off the edge"
check_menu edge

# The menu takes the pointer: the item under it lights up; a click away closes the menu.
# row FILE: the mean colour of the menu's upper half, where its first item is.
row() { convert "$1" -crop "${w}x$((h / 2))+$x+$y" +repage -scale 1x1! -depth 8 txt:- | awk 'NR == 2 {print $3}'; }
plain=$(row "$pictures/menu-edge.png")
pointer move $((x + w / 2)) $((y + h / 4))
hover="$pictures/menu-edge-hover.png"
lit() { import -window root "$hover" && [ "$(row "$hover")" != "$plain" ]; }
wait_for 5 lit || fail "the menu's first item does not light up under the pointer"
pointer move 400 300 click
wait_for 10 no_menu || fail "a click away did not close the menu"
wait_for 10 creature_out || fail "the creature is gone after its menu closed"
