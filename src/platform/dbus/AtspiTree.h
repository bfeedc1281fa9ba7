#pragma once
// Reads the desktop icons from the accessibility tree (AT-SPI over D-Bus) of the program that draws
// the desktop. Only reads: it asks whether accessibility is on and never turns it on.
#include "platform/desktop/Notifier.h"

#include <QObject>
#include <QRect>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace kb {

class AtspiTree {
public:
    // True when the accessibility bus is up and accessibility is enabled.
    static bool enabled();

    struct Icon {
        QString name;
        QRect frame; // the icon's picture, root coordinates, y down
        friend bool operator==(const Icon&, const Icon&) = default;
    };
    // The icons of the application whose process is `pid` (else, when no application on the tree
    // has that process, whose accessible name is one of `names`). None when the tree cannot be read,
    // no such application is on it, it does not answer in time, or it shows icons but none with a
    // position (the saved positions know more then).
    static std::optional<std::vector<Icon>> desktopIcons(qint64 pid, const QStringList& names);

    // The selected items of the application whose process is `pid`: the selected children of
    // every view on screen that has a selection, with the names they show and their extents (root
    // coordinates). None when the tree cannot be read or has no such application. Bounded in nodes
    // and time like the icons' read.
    static std::optional<std::vector<Icon>> selectedItems(qint64 pid);

    // What an icon item answers: its extents (picture and label) and, where it has the image
    // interface, its image extents.
    struct Item {
        QString name;
        QRect extents;
        std::optional<QRect> image;
    };
    // The pictures of the items that have a position on screen. The picture is the item's image
    // rectangle where that lies inside the item (some desktops give it relative to the item's
    // corner: when any item's image fits only so, all are taken so), squared to its width; without
    // one, the item's extents.
    static std::vector<Icon> pictures(const std::vector<Item>& items);
};

// Tells when accessibility is switched on (the accessibility bus's IsEnabled turns true), so that
// a reader that found no tree can look again. Only the bus launcher's own signal counts.
class AccessibilityStatus final : public QObject {
    Q_OBJECT
public:
    AccessibilityStatus();
    Notifier switchedOn;

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
};

} // namespace kb
