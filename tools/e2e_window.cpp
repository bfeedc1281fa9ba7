// A plain X client for the end-to-end tests: one window at a given place that prints each button
// press it receives ("press <button> <x> <y>", window coordinates) on standard output. With
// --dock it is a dock along the bottom that reserves the strip from its top down, as a panel does.
// --no-pid leaves out _NET_WM_PID, --transparent sets _NET_WM_WINDOW_OPACITY to 0, and
// --gtk-frame L,R,T,B gives it an invisible shadow of that size (_GTK_FRAME_EXTENTS, without
// window-manager decorations, as a client-side decorated window has).
//
//   e2e_window WIDTHxHEIGHT+X+Y [--dock] [--color RRGGBB] [--no-pid] [--transparent] [--gtk-frame L,R,T,B]
//   e2e_window --composited   (exits 0 when a compositing manager runs)
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && !std::strcmp(argv[1], "--composited")) {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c))
            return 1;
        auto* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom(c, "_NET_WM_CM_S0")), nullptr);
        bool running = owner && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
        xcb_disconnect(c);
        return running ? 0 : 1;
    }
    int w = 0, h = 0, x = 0, y = 0;
    if (argc < 2 || std::sscanf(argv[1], "%dx%d+%d+%d", &w, &h, &x, &y) != 4 || w <= 0 || h <= 0) {
        std::fprintf(stderr, "usage: e2e_window WIDTHxHEIGHT+X+Y [--dock] [--color RRGGBB]\n");
        return 2;
    }
    bool dock = false, pidless = false, transparent = false;
    uint32_t color = 0x3060c0;
    uint32_t shadow[4] = {};
    bool shadowed = false;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--dock"))
            dock = true;
        else if (!std::strcmp(argv[i], "--color") && i + 1 < argc)
            color = uint32_t(std::strtoul(argv[++i], nullptr, 16));
        else if (!std::strcmp(argv[i], "--no-pid"))
            pidless = true;
        else if (!std::strcmp(argv[i], "--transparent"))
            transparent = true;
        else if (!std::strcmp(argv[i], "--gtk-frame") && i + 1 < argc)
            shadowed = std::sscanf(argv[++i], "%u,%u,%u,%u", &shadow[0], &shadow[1], &shadow[2], &shadow[3]) == 4;
    }

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_window_t win = xcb_generate_id(c);
    uint32_t values[] = {color, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, win, screen->root, int16_t(x), int16_t(y), uint16_t(w), uint16_t(h), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);

    // Place it exactly where asked (user-specified position and size).
    uint32_t hints[18] = {};
    hints[0] = 1 | 2 | 4 | 8; // USPosition | USSize | PPosition | PSize
    hints[1] = uint32_t(x);
    hints[2] = uint32_t(y);
    hints[3] = uint32_t(w);
    hints[4] = uint32_t(h);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    const char wmClass[] = "e2e_window\0E2eWindow";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof(wmClass), wmClass);
    uint32_t pid = uint32_t(getpid());
    if (!pidless)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    if (transparent) {
        uint32_t opacity = 0;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, atom(c, "_NET_WM_WINDOW_OPACITY"), XCB_ATOM_CARDINAL, 32, 1, &opacity);
    }
    if (shadowed) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, atom(c, "_GTK_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 32, 4, shadow);
        uint32_t motif[5] = {2, 0, 0, 0, 0}; // decorations given: none
        xcb_atom_t hints = atom(c, "_MOTIF_WM_HINTS");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, hints, hints, 32, 5, motif);
    }
    if (dock) {
        xcb_atom_t type = atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &type);
        uint32_t bottom = uint32_t(screen->height_in_pixels - y);
        uint32_t strut[12] = {0, 0, 0, bottom, 0, 0, 0, 0, 0, 0, uint32_t(x), uint32_t(x + w - 1)};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, atom(c, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12, strut);
        uint32_t plain[4] = {0, 0, 0, bottom};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, atom(c, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4, plain);
    }
    xcb_map_window(c, win);
    xcb_flush(c);
    std::printf("window %u\n", win);
    std::fflush(stdout);

    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        if ((e->response_type & 0x7f) == XCB_BUTTON_PRESS) {
            auto* b = reinterpret_cast<xcb_button_press_event_t*>(e);
            std::printf("press %d %d %d\n", b->detail, b->event_x, b->event_y);
            std::fflush(stdout);
        }
        std::free(e);
    }
    return 0;
}
