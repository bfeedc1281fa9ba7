#pragma once
// The delete hot key: while a file manager is in front and the "thunderbolt" switch is on,
// Super+Alt+Delete is taken from the desktop; a press reads the file manager's selection and
// reports its local files, each recorded as it is at that moment, with the screen points of the
// icons found on screen. It knows nothing of companions: the delegate fills `onStrike`.
#include "platform/core/Geometry.h"
#include "platform/core/Lifetime.h"
#include "platform/desktop/Notifier.h"
#include "platform/services/Trash.h"

#include <QHash>
#include <QUrl>

#include <functional>
#include <vector>

namespace kb {

class FileManager;
struct FileSelection;
class HotKey;
class WindowList;

class ThunderboltKey {
public:
    // The services must outlive the key. `thunderbolt` reads the switch.
    ThunderboltKey(WindowList& windows, HotKey& key, FileManager& files, std::function<bool()> thunderbolt);
    ~ThunderboltKey();
    ThunderboltKey(const ThunderboltKey&) = delete;
    ThunderboltKey& operator=(const ThunderboltKey&) = delete;

    // The selected files and, for those found on screen, their icons' points (screen points).
    std::function<void(const std::vector<OfferedFile>& files, const QHash<QUrl, Point>& points)> onStrike;

    // Grabs the chord or lets it go by the front application and the switch; runs at creation and
    // whenever another application comes to the front, so a change of the switch counts from then.
    // A grab another program refuses is told once in the log, and the key stays off from then on.
    void update();

private:
    void pressed();
    void read(const FileSelection& selection);

    WindowList& m_windows;
    HotKey& m_key;
    FileManager& m_files;
    std::function<bool()> m_thunderbolt;
    bool m_refused = false;
    Notifier::Token m_activation;
    Lifetime m_life; // last, so the closures handed out stop first
};

} // namespace kb
