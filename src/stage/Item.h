#pragma once
// What the dial offers for dragging onto a creature: six berries and two evolution items.
// A dragged item travels as its raw value (the case name) under kItemMimeType.
#include <QImage>
#include <QString>

#include <array>
#include <optional>

class QMimeData;

namespace kb {

enum class Item { azurel, pinkum, scarlo, nodling, mintle, frostpip, thunderStone, linkingCord };

inline constexpr std::array<Item, 8> kAllItems = {Item::azurel, Item::pinkum, Item::scarlo, Item::nodling,
    Item::mintle, Item::frostpip, Item::thunderStone, Item::linkingCord};

// The program's own drag type; the payload is the item's raw value in UTF-8.
inline constexpr char kItemMimeType[] = "application/x-kinbloom-item";

// The case name, and the item of a raw value; any other string (also another spelling such as
// "Pinkum") is no item.
QString rawValue(Item item);
std::optional<Item> parseItem(const QString& raw);
bool isBerry(Item item);
// The item's 8 x 8 picture, one image pixel per art pixel.
const QImage& itemImage(Item item);

// Drag payloads: a new mime data object carrying the item, and the item carried by a drop
// (none unless the drop has our type and its text is exactly one raw value).
QMimeData* itemMimeData(Item item);
std::optional<Item> itemFromMimeData(const QMimeData* data);

} // namespace kb
