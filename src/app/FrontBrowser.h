#pragma once
// Whether the user watches a video in the front browser window, so that the creatures keep out
// of its way (the stage stays below the app windows meanwhile). The page's address comes from
// the browser's media player when it publishes one, else the front window's title is read; a
// video page is the video site's watch, shorts or live page, or its short link. Neither the
// address nor the title is ever logged.
#include <QString>
#include <QStringList>

namespace kb {

class BrowserMedia;
class WindowList;

class FrontBrowser {
public:
    // `media` may be none (no session bus): only titles are read then.
    FrontBrowser(const WindowList& windows, const BrowserMedia* media);

    // The over-apps check's question about the front application, by its id.
    bool watchingVideo(const QString& appId) const;

    // The application ids of the browsers asked (desktop-file ids and window classes, compared
    // exactly).
    static const QStringList& browsers();
    // The video page markers: the video site's host followed by "/watch", "/shorts" or "/live",
    // and its short-link host followed by "/"; found as they are, letter case counting.
    static const QStringList& videoMarkers();
    static bool showsVideo(const QString& address);

private:
    const WindowList& m_windows;
    const BrowserMedia* m_media;
};

} // namespace kb
