#include "stage/Item.h"

#include "stage/Pixels.h"

#include <QMimeData>

namespace kb {

QString rawValue(Item item)
{
    switch (item) {
    case Item::azurel: return QStringLiteral("azurel");
    case Item::pinkum: return QStringLiteral("pinkum");
    case Item::scarlo: return QStringLiteral("scarlo");
    case Item::nodling: return QStringLiteral("nodling");
    case Item::mintle: return QStringLiteral("mintle");
    case Item::frostpip: return QStringLiteral("frostpip");
    case Item::thunderStone: return QStringLiteral("thunderStone");
    case Item::linkingCord: return QStringLiteral("linkingCord");
    }
    return {};
}

std::optional<Item> parseItem(const QString& raw)
{
    for (Item item : kAllItems) {
        if (rawValue(item) == raw)
            return item;
    }
    return std::nullopt;
}

bool isBerry(Item item)
{
    return item != Item::thunderStone && item != Item::linkingCord;
}

const QImage& itemImage(Item item)
{
    switch (item) {
    case Item::azurel: return Pixels::azurelBerry();
    case Item::pinkum: return Pixels::pinkumBerry();
    case Item::scarlo: return Pixels::scarloBerry();
    case Item::nodling: return Pixels::nodlingBerry();
    case Item::mintle: return Pixels::mintleBerry();
    case Item::frostpip: return Pixels::frostpipBerry();
    case Item::thunderStone: return Pixels::thunderStone();
    case Item::linkingCord: return Pixels::linkingCord();
    }
    return Pixels::azurelBerry();
}

QMimeData* itemMimeData(Item item)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kItemMimeType), rawValue(item).toUtf8());
    return data;
}

std::optional<Item> itemFromMimeData(const QMimeData* data)
{
    const QString type = QString::fromLatin1(kItemMimeType);
    if (!data || !data->hasFormat(type))
        return std::nullopt;
    return parseItem(QString::fromUtf8(data->data(type)));
}

} // namespace kb
