#pragma once
// Desktop icons on Linux: the accessibility tree of the program that draws the desktop (the owner
// of the desktop-type window), else the file manager's own icon-position records (pcmanfm's
// desktop-items files), else none. File names are only ever compared, never put
// into a command.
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

    // pcmanfm's desktop-items file: each entry's name and saved top-left corner (desktop pixels).
    static std::vector<std::pair<QString, QPoint>> parseDesktopItems(const QByteArray& text);

private:
    struct Owner {
        qint64 pid = 0;
        QString program; // the process's command name
    };
    Owner desktopOwner() const;

    XConnection& m_x;
    X11Screens& m_screens;
};

} // namespace kb
