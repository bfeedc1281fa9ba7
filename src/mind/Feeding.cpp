#include "mind/Feeding.h"

namespace kb {

QString rawValue(Flavour flavour)
{
    switch (flavour) {
    case Flavour::spicy: return QStringLiteral("spicy");
    case Flavour::sour: return QStringLiteral("sour");
    case Flavour::sweet: return QStringLiteral("sweet");
    case Flavour::dry: return QStringLiteral("dry");
    case Flavour::bitter: return QStringLiteral("bitter");
    }
    return {};
}

std::optional<Flavour> flavour(Item item)
{
    switch (item) {
    case Item::scarlo: return Flavour::spicy;
    case Item::frostpip: return Flavour::sour;
    case Item::pinkum: return Flavour::sweet;
    case Item::nodling: return Flavour::dry;
    case Item::mintle: return Flavour::bitter;
    default: return std::nullopt;
    }
}

Flavour flavour(Nature::Stat stat)
{
    switch (stat) {
    case Nature::Stat::attack: return Flavour::spicy;
    case Nature::Stat::defense: return Flavour::sour;
    case Nature::Stat::speed: return Flavour::sweet;
    case Nature::Stat::spAttack: return Flavour::dry;
    case Nature::Stat::spDefense: return Flavour::bitter;
    }
    return Flavour::spicy;
}

std::optional<Item> favouriteBerry(const Nature& nature)
{
    if (!nature.up)
        return std::nullopt;
    for (Item item : kAllItems)
        if (flavour(item) == flavour(*nature.up))
            return item;
    return std::nullopt;
}

bool likes(const Nature& nature, Item item)
{
    const auto taste = flavour(item);
    return taste && nature.up && *taste == flavour(*nature.up);
}

bool dislikes(const Nature& nature, Item item)
{
    const auto taste = flavour(item);
    return taste && nature.down && *taste == flavour(*nature.down);
}

MealReward mealReward(const Nature& nature, Item item, double hunger)
{
    if (likes(nature, item))
        return { Face::joyous, Moment::ateFavourite, true, 0.15, 4 };
    if (dislikes(nature, item))
        return { Face::sigh, Moment::ateDisliked, false, 0.04, 1 };
    return { Face::happy, isFull(hunger) ? Moment::full : Moment::ate, false, 0.08, 2 };
}

} // namespace kb
