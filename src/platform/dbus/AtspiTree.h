#pragma once
// Reads the desktop icons from the accessibility tree (AT-SPI over D-Bus) of the program that draws
// the desktop. Only reads: it asks whether accessibility is on and never turns it on.
#include "platform/desktop/DesktopIconReader.h"

#include <QRect>

#include <optional>
#include <vector>

namespace kb {

class AtspiTree {
public:
    // True when the accessibility bus is up and accessibility is enabled.
    static bool enabled();

    struct Icon {
        QString name;
        QRect frame; // root coordinates, y down
    };
    // The icons of the application whose process is `pid` or whose accessible name is one of `names`;
    // none when the tree cannot be read or no such application is on it.
    static std::optional<std::vector<Icon>> desktopIcons(qint64 pid, const QStringList& names);
};

} // namespace kb
