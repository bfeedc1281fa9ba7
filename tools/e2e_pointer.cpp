// Moves the pointer and presses its buttons through XTest, as a real mouse would (so that the
// server also sends raw input events; a pointer warp sends none). For the end-to-end tests:
//   e2e_pointer move X Y | down [BUTTON] | up [BUTTON] | click [BUTTON]   (more can follow)
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto button = [&](int& i) -> uint8_t {
        if (i + 1 < argc && argv[i + 1][0] >= '1' && argv[i + 1][0] <= '9')
            return uint8_t(std::atoi(argv[++i]));
        return 1;
    };
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "move") && i + 2 < argc) {
            int16_t x = int16_t(std::atoi(argv[i + 1])), y = int16_t(std::atoi(argv[i + 2]));
            i += 2;
            xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, x, y, 0);
        } else if (!std::strcmp(argv[i], "down")) {
            xcb_test_fake_input(c, XCB_BUTTON_PRESS, button(i), XCB_CURRENT_TIME, root, 0, 0, 0);
        } else if (!std::strcmp(argv[i], "up")) {
            xcb_test_fake_input(c, XCB_BUTTON_RELEASE, button(i), XCB_CURRENT_TIME, root, 0, 0, 0);
        } else if (!std::strcmp(argv[i], "click")) {
            uint8_t b = button(i);
            xcb_test_fake_input(c, XCB_BUTTON_PRESS, b, XCB_CURRENT_TIME, root, 0, 0, 0);
            xcb_test_fake_input(c, XCB_BUTTON_RELEASE, b, XCB_CURRENT_TIME, root, 0, 0, 0);
        } else {
            std::fprintf(stderr, "usage: e2e_pointer move X Y | down [B] | up [B] | click [B] ...\n");
            return 2;
        }
    }
    // Wait until the server has taken every request.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    return 0;
}
