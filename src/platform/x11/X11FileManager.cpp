#include "platform/x11/X11FileManager.h"

#include "platform/dbus/AtspiTree.h"

#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kb {

namespace {

// How long each step may take: an owner that has not answered by then is taken not to.
constexpr Seconds kAnswerWait = 1.0;
constexpr Seconds kCopyWait = 1.5;
// The keys of the hot key are polled this often, this many times, before the copy.
constexpr Seconds kKeysPoll = 0.03;
constexpr int kKeysTries = 50;
// The most of a clipboard this program keeps to put back, and of its formats.
constexpr qsizetype kMostKept = 32 << 20;
constexpr size_t kMostFormats = 64;

} // namespace

struct X11FileManager::Read {
    std::function<void(FileSelection)> done;
    qint64 pid = 0;
    xcb_window_t window = XCB_NONE; // the active window at the press
    std::vector<xcb_keycode_t> chord; // the keys of the hot key, waited for until they are up
    bool hadOwner = false;
    std::vector<xcb_atom_t> targets;
    size_t next = 0;
    std::vector<Format> kept;
    qsizetype bytes = 0;
    std::function<void(Answer, Format)> answer;
    TimerHandle timeout;
    bool copying = false;
    std::vector<QUrl> files;
};

X11FileManager::X11FileManager(XConnection& x, X11Screens& screens, X11WindowList& windows)
    : m_x(x), m_screens(screens), m_windows(windows), m_keys(x)
{
    xcb_connection_t* c = x.c();
    m_window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, x.root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, 0, nullptr);
    const auto* fixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (fixes && fixes->present) {
        auto* version = xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr);
        m_fixes = version && version->major_version >= 1;
        std::free(version);
        m_fixesEvent = fixes->first_event;
    }
    if (m_fixes)
        xcb_xfixes_select_selection_input(c, m_window, x.atom("CLIPBOARD"),
            XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
    x.flush();
    x.addListener([this](const xcb_generic_event_t* e) { onEvent(e); });
}

X11FileManager::~X11FileManager()
{
    xcb_destroy_window(m_x.c(), m_window);
    m_x.flush();
}

qint64 X11FileManager::desktopOwner() const
{
    for (uint32_t w : m_x.cardinals(m_x.root(), m_x.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
        auto types = m_x.cardinals(w, m_x.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32);
        if (std::find(types.begin(), types.end(), m_x.atom("_NET_WM_WINDOW_TYPE_DESKTOP")) == types.end())
            continue;
        auto pid = m_x.cardinals(w, m_x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 1);
        return pid.empty() ? 0 : qint64(pid[0]);
    }
    return 0;
}

void X11FileManager::readSelection(std::function<void(FileSelection)> done)
{
    const std::optional<FrontApp> front = m_windows.frontApp();
    if (m_read || !m_fixes || !front) {
        Loop::main().post([done = std::move(done)] { done({}); });
        return;
    }
    m_read = std::make_unique<Read>();
    m_read->done = std::move(done);
    m_read->pid = front->pid;
    // Read from the server, not from the window list's last change, which may not yet have heard
    // of a switch that came just before the press was handled.
    m_read->window = m_x.activeWindow();
    // Looked up once: each lookup fetches the keyboard's whole mapping from the server.
    for (xcb_keysym_t sym : { keysym::Delete, keysym::SuperL, keysym::SuperR, keysym::AltL, keysym::AltR })
        for (xcb_keycode_t k : m_keys.codes(sym))
            m_read->chord.push_back(k);
    waitForKeys(0);
}

void X11FileManager::finish(FileSelection selection)
{
    std::unique_ptr<Read> read = std::move(m_read);
    read->timeout.cancel();
    Loop::main().post([done = std::move(read->done), selection = std::move(selection)] { done(selection); });
}

// ---- The steps ------------------------------------------------------------------------------

// The copy key would reach the file manager as Ctrl+Super+Alt+C while the chord is held, and not
// at all while the grab that Delete started is on.
void X11FileManager::waitForKeys(int tries)
{
    const std::vector<xcb_keycode_t>& keys = m_read->chord;
    if (m_keys.anyDown(keys) && tries < kKeysTries) {
        m_read->timeout = Loop::main().after(kKeysPoll, m_life.guard([this, tries] { waitForKeys(tries + 1); }));
        return;
    }
    // Held on and on: let them go for the server, as a typing tool clears modifiers.
    for (xcb_keycode_t k : keys)
        if (m_keys.anyDown({ k }))
            m_keys.fake(k, false);
    keep();
}

void X11FileManager::keep()
{
    xcb_connection_t* c = m_x.c();
    auto* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_x.atom("CLIPBOARD")), nullptr);
    const xcb_window_t current = owner ? owner->owner : XCB_NONE;
    std::free(owner);
    m_read->hadOwner = current != XCB_NONE;
    if (current == XCB_NONE)
        return copy();
    if (current == m_window) {
        m_read->kept = m_offered;
        return copy();
    }
    convert(m_x.atom("TARGETS"), [this](Answer answer, Format targets) {
        if (answer != Answer::handed || targets.format != 32)
            return finish({});
        const QSet<xcb_atom_t> skipped { m_x.atom("TARGETS"), m_x.atom("MULTIPLE"), m_x.atom("TIMESTAMP"),
            m_x.atom("SAVE_TARGETS"), m_x.atom("DELETE"), m_x.atom("INSERT_PROPERTY"), m_x.atom("INSERT_SELECTION") };
        const auto* atoms = reinterpret_cast<const xcb_atom_t*>(targets.data.constData());
        for (qsizetype i = 0; i < targets.data.size() / qsizetype(sizeof(xcb_atom_t)); ++i)
            if (atoms[i] != XCB_NONE && !skipped.contains(atoms[i]) && m_read->targets.size() < kMostFormats)
                m_read->targets.push_back(atoms[i]);
        keepNext();
    });
}

void X11FileManager::keepNext()
{
    if (m_read->next == m_read->targets.size())
        return copy();
    convert(m_read->targets[m_read->next++], [this](Answer answer, Format format) {
        // A format the owner will not hand over is not there to lose.
        if (answer == Answer::failed)
            return finish({});
        if (answer == Answer::handed) {
            m_read->bytes += format.data.size();
            if (m_read->bytes > kMostKept)
                return finish({});
            m_read->kept.push_back(std::move(format));
        }
        keepNext();
    });
}

void X11FileManager::copy()
{
    const std::vector<xcb_keycode_t> control = m_keys.codes(keysym::ControlL);
    const std::vector<xcb_keycode_t> c = m_keys.codes(keysym::c);
    if (control.empty() || c.empty())
        return finish({});
    // The copy key goes to whatever has the keyboard: when the user has moved on to another
    // window since the press (a terminal would take Ctrl+C as an interrupt), nothing is sent.
    if (m_read->window == XCB_NONE || m_x.activeWindow() != m_read->window)
        return finish({});
    m_read->copying = true;
    m_read->timeout = Loop::main().after(kCopyWait, m_life.guard([this] {
        if (m_read && m_read->copying)
            finish({});
    }));
    if (!m_keys.fake(control[0], true))
        return finish({});
    m_keys.fake(c[0], true);
    m_keys.fake(c[0], false);
    m_keys.fake(control[0], false);
    m_x.flush();
}

void X11FileManager::readFiles(bool gnomeList)
{
    const xcb_atom_t target = m_x.atom(gnomeList ? "x-special/gnome-copied-files" : "text/uri-list");
    convert(target, [this, gnomeList](Answer answer, Format list) {
        if (answer == Answer::refused && !gnomeList)
            return readFiles(true);
        if (answer == Answer::handed)
            m_read->files = copiedFiles(list.data, gnomeList);
        m_read->timeout.cancel();
        putBack(m_offeredSince);
        FileSelection selection;
        selection.files = m_read->files;
        if (!selection.files.empty()) {
            std::vector<SelectedItem> items;
            for (const AtspiTree::Icon& item : AtspiTree::selectedItems(m_read->pid).value_or(std::vector<AtspiTree::Icon>()))
                items.push_back({ item.name, m_screens.toScreen(item.frame), std::nullopt });
            selection.points = selectionPoints(selection.files, items);
        }
        finish(std::move(selection));
    });
}

void X11FileManager::putBack(xcb_timestamp_t time)
{
    const xcb_atom_t clipboard = m_x.atom("CLIPBOARD");
    if (!m_read->hadOwner) {
        m_offered.clear();
        xcb_set_selection_owner(m_x.c(), XCB_NONE, clipboard, time);
    } else {
        m_offered = std::move(m_read->kept);
        xcb_set_selection_owner(m_x.c(), m_window, clipboard, time);
    }
    m_x.flush();
}

// ---- Talking to the clipboard's owner and its requesters ------------------------------------

void X11FileManager::convert(xcb_atom_t target, std::function<void(Answer, Format)> answer)
{
    m_read->answer = std::move(answer);
    xcb_convert_selection(m_x.c(), m_window, m_x.atom("CLIPBOARD"), target, m_x.atom("_KINBLOOM_CLIPBOARD"),
        XCB_CURRENT_TIME);
    m_x.flush();
    m_read->timeout = Loop::main().after(kAnswerWait, m_life.guard([this] {
        if (m_read && m_read->answer)
            std::exchange(m_read->answer, nullptr)(Answer::failed, {});
    }));
}

void X11FileManager::onEvent(const xcb_generic_event_t* e)
{
    const uint8_t type = e->response_type & 0x7f;
    if (type == XCB_SELECTION_REQUEST) {
        answerRequest(*reinterpret_cast<const xcb_selection_request_event_t*>(e));
        return;
    }
    if (type == XCB_SELECTION_CLEAR) {
        const auto* clear = reinterpret_cast<const xcb_selection_clear_event_t*>(e);
        if (clear->owner == m_window)
            m_offered.clear();
        return;
    }
    if (m_fixes && type == m_fixesEvent + XCB_XFIXES_SELECTION_NOTIFY) {
        const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(e);
        if (m_read && m_read->copying && notify->owner != m_window && notify->owner != XCB_NONE) {
            m_read->copying = false;
            m_read->timeout.cancel();
            m_offeredSince = notify->selection_timestamp;
            readFiles(false);
        }
        return;
    }
    if (type != XCB_SELECTION_NOTIFY || !m_read || !m_read->answer)
        return;
    const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(e);
    if (notify->requestor != m_window)
        return;
    m_read->timeout.cancel();
    auto answer = std::exchange(m_read->answer, nullptr);
    if (notify->property == XCB_NONE)
        return answer(Answer::refused, {});
    xcb_connection_t* c = m_x.c();
    auto* reply = xcb_get_property_reply(c,
        xcb_get_property(c, 1, m_window, notify->property, XCB_GET_PROPERTY_TYPE_ANY, 0, uint32_t(kMostKept / 4)),
        nullptr);
    // A transfer in pieces (INCR) or one larger than we take cannot be kept whole.
    if (!reply || reply->type == m_x.atom("INCR") || reply->bytes_after > 0) {
        std::free(reply);
        return answer(Answer::failed, {});
    }
    Format format { notify->target, reply->type, reply->format,
        QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply)) };
    std::free(reply);
    answer(Answer::handed, std::move(format));
}

void X11FileManager::answerRequest(const xcb_selection_request_event_t& request)
{
    xcb_connection_t* c = m_x.c();
    xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
    const auto offered = std::find_if(m_offered.begin(), m_offered.end(),
        [&](const Format& f) { return f.target == request.target; });
    const uint32_t largest = xcb_get_maximum_request_length(c) * 4 - 64;
    if (request.owner != m_window || request.selection != m_x.atom("CLIPBOARD")) {
        property = XCB_NONE;
    } else if (request.target == m_x.atom("TARGETS")) {
        std::vector<xcb_atom_t> targets { m_x.atom("TARGETS"), m_x.atom("TIMESTAMP") };
        for (const Format& f : m_offered)
            targets.push_back(f.target);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
            uint32_t(targets.size()), targets.data());
    } else if (request.target == m_x.atom("TIMESTAMP")) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_INTEGER, 32, 1,
            &m_offeredSince);
    } else if (offered != m_offered.end() && uint32_t(offered->data.size()) <= largest) {
        const uint32_t unit = std::max<uint32_t>(offered->format / 8, 1);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, offered->type, offered->format,
            uint32_t(offered->data.size()) / unit, offered->data.constData());
    } else {
        property = XCB_NONE;
    }
    xcb_selection_notify_event_t answer;
    std::memset(&answer, 0, sizeof answer);
    answer.response_type = XCB_SELECTION_NOTIFY;
    answer.time = request.time;
    answer.requestor = request.requestor;
    answer.selection = request.selection;
    answer.target = request.target;
    answer.property = property;
    xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&answer));
    m_x.flush();
}

} // namespace kb
