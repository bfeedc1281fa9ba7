#pragma once
// The file manager in front on X11. Its selection is read as the file manager's own copy: once
// the keys of the hot key are up, the user's clipboard is kept (every format it offers), the copy
// key (Ctrl+C through XTest) goes to the file manager's focused window, the clipboard's file list
// (text/uri-list, else GNOME's copied files) is read, and the user's clipboard is put back as it
// was: this program then offers the kept formats, or nobody does when the clipboard was empty.
// A clipboard that cannot be kept whole (too big to hand over in one piece, or an owner that does
// not answer) is left alone, and nothing is read. The icon points come from the accessibility
// tree's selected items where the file manager shows them there.
//
// Every step waits on X events or a timer, never on the loop.
#include "platform/desktop/FileManager.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Loop.h"
#include "platform/x11/X11Keys.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/X11WindowList.h"

#include <QByteArray>
#include <QSet>

#include <memory>
#include <vector>

namespace kb {

class X11FileManager final : public FileManager {
public:
    X11FileManager(XConnection& x, X11Screens& screens, X11WindowList& windows);
    ~X11FileManager() override;

    qint64 desktopOwner() const override;
    void readSelection(std::function<void(FileSelection)> done) override;

    // One format of a clipboard as it was handed over.
    struct Format {
        xcb_atom_t target = XCB_NONE;
        xcb_atom_t type = XCB_NONE;
        uint8_t format = 8;
        QByteArray data;
    };

private:
    struct Read;
    void onEvent(const xcb_generic_event_t* e);
    void waitForKeys(int tries);
    void keep();
    void keepNext();
    void copy();
    void readFiles(bool gnomeList);
    void putBack(xcb_timestamp_t time);
    void finish(FileSelection selection);
    // Asks the clipboard's owner for a target into our property; `answer` gets what came (none:
    // refused, or no answer within the time).
    enum class Answer { handed, refused, failed };
    void convert(xcb_atom_t target, std::function<void(Answer, Format)> answer);
    void answerRequest(const xcb_selection_request_event_t& request);

    XConnection& m_x;
    X11Screens& m_screens;
    X11WindowList& m_windows;
    X11Keys m_keys;
    xcb_window_t m_window = XCB_NONE;
    uint8_t m_fixesEvent = 0;
    bool m_fixes = false;
    std::unique_ptr<Read> m_read;
    // What this program offers as the clipboard, once it has put the user's back.
    std::vector<Format> m_offered;
    xcb_timestamp_t m_offeredSince = XCB_CURRENT_TIME;
    Lifetime m_life; // last, so pending timers stop first
};

} // namespace kb
