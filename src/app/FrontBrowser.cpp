#include "app/FrontBrowser.h"

#include "platform/desktop/WindowList.h"
#include "platform/services/BrowserMedia.h"

namespace kb {

namespace {

const QString kVideoHost = QStringLiteral("youtube.com");
const QString kShortLinkHost = QStringLiteral("youtu.be");

} // namespace

FrontBrowser::FrontBrowser(const WindowList& windows, const BrowserMedia* media) : m_windows(windows), m_media(media)
{
}

const QStringList& FrontBrowser::browsers()
{
    static const QStringList ids {
        "firefox", "Firefox", "firefox-esr", "org.mozilla.firefox",
        "chromium", "Chromium", "chromium-browser", "org.chromium.Chromium",
        "google-chrome", "Google-chrome", "com.google.Chrome",
        "brave-browser", "Brave-browser", "com.brave.Browser",
        "microsoft-edge", "Microsoft-edge", "com.microsoft.Edge",
        "vivaldi-stable", "Vivaldi-stable", "com.vivaldi.Vivaldi",
        "opera", "Opera", "com.opera.Opera",
        "org.gnome.Epiphany", "epiphany", "Epiphany",
        "librewolf", "LibreWolf", "io.gitlab.librewolf-community",
        "falkon", "org.kde.falkon",
    };
    return ids;
}

const QStringList& FrontBrowser::videoMarkers()
{
    static const QStringList markers { kVideoHost + "/watch", kVideoHost + "/shorts", kVideoHost + "/live",
        kShortLinkHost + "/" };
    return markers;
}

bool FrontBrowser::showsVideo(const QString& address)
{
    for (const QString& marker : videoMarkers())
        if (address.contains(marker))
            return true;
    return false;
}

bool FrontBrowser::watchingVideo(const QString& appId) const
{
    if (!browsers().contains(appId))
        return false;
    const auto front = m_windows.frontApp();
    if (m_media && front) {
        if (const std::optional<QString> address = m_media->pageAddress(front->pid, appId))
            return showsVideo(*address);
    }
    const std::optional<QString> title = m_windows.frontTitle();
    return title && showsVideo(*title);
}

} // namespace kb
