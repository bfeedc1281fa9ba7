# The over-apps check follows the front application: the stage floats above the windows until an
# application listed to stay behind comes to the front, and floats again when it goes.
start_session 1280 800
start_probe stage "$KINBLOOM_BIN/stage_probe --stay-behind E2eWindow"
[ "$(probe stage raised)" = "raised 1" ] || fail "the stage is not raised with no app in front"
start_window listed 400x300+300+200 >/dev/null
lowered() { [ "$(probe stage raised)" = "raised 0" ]; }
wait_for 10 lowered || fail "the stage stays above the listed app"
kill "${E2E_PIDS[-1]}"
raised() { [ "$(probe stage raised)" = "raised 1" ]; }
wait_for 10 raised || fail "the stage does not float again once the listed app is gone"
