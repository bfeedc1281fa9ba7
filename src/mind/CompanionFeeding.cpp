// Feeding: asking the user for a berry when hungry.
#include "mind/Companion.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"
#include "platform/core/Random.h"

namespace kb {

void Companion::askForBerry(const std::optional<Point>& spot, Done done)
{
    if (!hungerNotified) {
        hungerNotified = true;
        notify(name() + " is hungry", "Drag a berry onto it from the panel dial.", "hungry");
    }
    const auto ask = [this, done] {
        faceToward(cursor().x);
        const std::optional<QString> said = switchOn(Setting::chatter) ? line(Moment::askBerry) : std::nullopt;
        if (said)
            pet->showFace(image(Face::worried), said, name(), Pixels::azurelBerry(), 3.5);
        else
            pet->showFace(image(Face::worried), name() + " is hungry!", std::nullopt, Pixels::azurelBerry(), 3.5);
        run({ playStep(a().hop, 2), sitStep(random.uniform(5, 8)) }, done);
    };
    if (spot)
        go(*spot, 70, 1, ask);
    else
        ask();
}

} // namespace kb
