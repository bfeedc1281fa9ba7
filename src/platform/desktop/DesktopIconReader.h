#pragma once
// Where the program that draws the desktop shows its icons. Frames are in screen points (y up).
#include "platform/core/Geometry.h"
#include "platform/desktop/Notifier.h"

#include <QString>

#include <optional>
#include <vector>

namespace kb {

struct DesktopIcon {
    QString name; // the name shown under the icon
    Rect frame;   // the icon's picture, without its label
    friend bool operator==(const DesktopIcon&, const DesktopIcon&) = default;
};

class DesktopIconReader {
public:
    virtual ~DesktopIconReader() = default;
    // The icons as the desktop's accessibility tree shows them; none when that tree cannot be read
    // (accessibility off, no desktop program, no tree).
    virtual std::optional<std::vector<DesktopIcon>> drawnIcons() = 0;
    // The icons from the file manager's own icon-position records; none when there are none to read.
    virtual std::optional<std::vector<DesktopIcon>> savedIcons() = 0;
    // The saved icon of one Desktop entry by its file name; none when unknown.
    virtual std::optional<DesktopIcon> savedIcon(const QString& fileName) = 0;
    // True when the accessibility bus is up and enabled. Never switches it on.
    virtual bool trusted() = 0;
    // The user's Desktop folder.
    virtual QString desktopFolder() const = 0;

    // The icons may read differently now (the desktop program came, went or changed, or
    // accessibility was switched on): a read that failed is worth trying again.
    Notifier changed;
};

} // namespace kb
