#pragma once
// Desktop icons on Linux: the accessibility tree of the program that draws the desktop (the owner
// of the desktop-type window), else the icon positions that program keeps for itself: pcmanfm's
// desktop-items file, xfdesktop's icons file, the GIO file metadata of Nemo and Caja. File names
// are only ever compared, never put into a command. Every frame is the icon's picture.
//
// A read that found nothing is worth trying again when the desktop window appears or changes
// owner, or when accessibility is switched on: `changed` tells so.
#include "platform/dbus/AtspiTree.h"
#include "platform/desktop/DesktopIconReader.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/XConnection.h"

namespace kb {

class X11DesktopIcons final : public DesktopIconReader {
public:
    X11DesktopIcons(XConnection& x, X11Screens& screens);
    std::optional<std::vector<DesktopIcon>> drawnIcons() override;
    std::optional<std::vector<DesktopIcon>> savedIcons() override;
    std::optional<DesktopIcon> savedIcon(const QString& fileName) override;
    bool trusted() override;
    QString desktopFolder() const override;

    // One saved icon: the file's name and a point in desktop pixels (what the point is depends on
    // the program; see the picture functions below).
    using SavedPosition = std::pair<QString, QPoint>;
    // pcmanfm's desktop-items file: each entry's name and the top-left corner of its cell.
    static std::vector<SavedPosition> parseDesktopItems(const QByteArray& text);
    // xfdesktop's icons file: each Desktop file's name (its groups are full paths; entries outside
    // `desktop` are left out) and its grid cell as (column, row).
    static std::vector<SavedPosition> parseXfdesktopIcons(const QByteArray& text, const QString& desktop);
    // The value of Nemo's or Caja's icon-position metadata, "x,y": the top-left of the picture.
    static std::optional<QPoint> parseIconPosition(const QByteArray& value);

    // Where each program draws the picture, from what it saved (root pixels, y down).
    static QRect pcmanfmPicture(QPoint cell);
    static QRect xfdesktopPicture(QPoint cell, const QRect& workArea);
    static QRect metadataPicture(QPoint topLeft);

private:
    struct Owner {
        quint32 window = 0;
        qint64 pid = 0;
        QString program; // the process's command name
        friend bool operator==(const Owner&, const Owner&) = default;
    };
    Owner desktopOwner() const;
    void onEvent(const xcb_generic_event_t* e);
    void onBatchEnd();
    std::optional<std::vector<DesktopIcon>> pcmanfmIcons();
    std::optional<std::vector<DesktopIcon>> xfdesktopIcons();
    std::optional<std::vector<DesktopIcon>> metadataIcons(const char* attribute, bool rootRelative);
    DesktopIcon icon(const QString& name, const QRect& root) const;

    XConnection& m_x;
    X11Screens& m_screens;
    AccessibilityStatus m_status;
    Notifier::Token m_statusToken;
    Owner m_owner;
    bool m_listChanged = false;
};

} // namespace kb
