#include "app/ThunderboltKey.h"

#include "platform/core/Log.h"
#include "platform/desktop/FileManager.h"
#include "platform/desktop/HotKey.h"
#include "platform/desktop/WindowList.h"

namespace kb {

ThunderboltKey::ThunderboltKey(WindowList& windows, HotKey& key, FileManager& files, std::function<bool()> thunderbolt)
    : m_windows(windows), m_key(key), m_files(files), m_thunderbolt(std::move(thunderbolt))
{
    m_key.onPress = m_life.guard([this] { pressed(); });
    m_activation = m_windows.activated.subscribe(m_life.guard([this] { update(); }));
    update();
}

ThunderboltKey::~ThunderboltKey()
{
    m_key.onPress = nullptr;
    if (m_key.grabbed())
        m_key.release();
}

void ThunderboltKey::update()
{
    const std::optional<FrontApp> front = m_windows.frontApp();
    const bool wanted = !m_refused && front && isFileManager(*front, m_files.desktopOwner()) && m_thunderbolt();
    if (wanted == m_key.grabbed())
        return;
    if (!wanted) {
        m_key.release();
        return;
    }
    if (!m_key.grab()) {
        m_refused = true;
        log(QStringLiteral("Super+Alt+Delete is taken by another program; the delete hot key stays off"));
    }
}

void ThunderboltKey::pressed()
{
    if (!m_thunderbolt())
        return;
    m_files.readSelection(m_life.guard([this](const FileSelection& selection) { read(selection); }));
}

void ThunderboltKey::read(const FileSelection& selection)
{
    // Only files on this machine that are there now, recorded as they are, so that what goes to
    // the Trash later is still what was selected.
    std::vector<OfferedFile> files;
    QHash<QUrl, Point> points;
    for (const QUrl& url : selection.files) {
        std::optional<OfferedFile> file = OfferedFile::of(url);
        if (!file)
            continue;
        if (selection.points.contains(url))
            points.insert(file->url, selection.points.value(url));
        files.push_back(std::move(*file));
    }
    if (!files.empty() && onStrike)
        onStrike(files, points);
}

} // namespace kb
