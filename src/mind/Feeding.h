#pragma once
// The rules of feeding, free of the body: the flavours of the berries and of the natures' stats,
// whether a nature likes or dislikes a berry, when a creature is too full to eat, and what a meal
// brings.
#include "mind/Face.h"
#include "mind/Growth.h"
#include "mind/Lines.h"
#include "stage/Item.h"

#include <optional>

namespace kb {

enum class Flavour { spicy, sour, sweet, dry, bitter };
// The case name ("spicy").
QString rawValue(Flavour flavour);

// The berry's flavour; none for azurel and the evolution items.
std::optional<Flavour> flavour(Item item);
Flavour flavour(Nature::Stat stat);

// The berry whose flavour is that of the stat the nature raises; none for a nature that
// raises nothing.
std::optional<Item> favouriteBerry(const Nature& nature);
// The item has the flavour of the stat the nature raises (likes) or lowers (dislikes); a nature
// that changes no stat likes and dislikes nothing.
bool likes(const Nature& nature, Item item);
bool dislikes(const Nature& nature, Item item);

// Each berry takes this much hunger away.
inline constexpr double kBerryFilling = 0.35;
// Too full to eat: less than 0.15 hunger left.
inline bool isFull(double hunger) { return 1 - hunger > 0.85; }
// Below this hunger a meal ends the hungry spell.
inline constexpr double kHungrySpell = 0.6;

// What a meal brings, by taste: the face and the moment said, hearts, the experience in spans of
// the current level and the friendship (with the "relationship" switch). `hunger` is what is left
// after the meal: a neutral berry that leaves the creature full says so.
struct MealReward {
    Face face = Face::happy;
    Moment moment = Moment::ate;
    bool hearts = false;
    double exp = 0.08;
    double friendship = 2;
};
MealReward mealReward(const Nature& nature, Item item, double hunger);

} // namespace kb
