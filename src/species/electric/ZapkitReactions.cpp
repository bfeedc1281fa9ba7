// The electric line's own reactions: the spark show when the charger is plugged in, and the
// celebration of an outside command.
#include "species/electric/Zapkit.h"

#include "stage/Pet.h"

#include <cmath>

namespace kb {

void Zapkit::chargerPlugged()
{
    pet->showFace(image(Face::joyous), ability().name + " is drawing in the power!", std::nullopt, std::nullopt, 3);
    // The show ends by deciding again, which a dozing creature does not do: it would stay on
    // the endless charge loop until woken. It sleeps on instead.
    if (dozing)
        return;
    if (!known().contains(QStringLiteral("Spark"))) {
        Companion::chargerPlugged();
        return;
    }
    const bool wasFainted = std::exchange(isFainted, false);
    std::vector<Step> show;
    if (wasFainted)
        show.push_back(playStep(a().wake));
    show.push_back([this](Done next) {
        pet->sparks(0.5, 24);
        playStep(a().shock, 2)(std::move(next));
    });
    // The charge sparks outlast the show until the mind stops them.
    show.push_back([this](Done next) {
        startChargeSparks(6);
        pet->play(a().charge, INFINITY, 1);
        pet->after(1, std::move(next));
    });
    stop([this, show = std::move(show)] { run(show, again()); });
}

void Zapkit::celebrateHook()
{
    stop([this] {
        speak(Moment::celebrate, Face::joyous, std::nullopt, 3, 2.5);
        gainEXP(0.05);
        if (known().contains(QStringLiteral("Discharge")))
            pet->sparks(1.2, 60);
        else
            pet->sparks(0.6, 24);
        run({ playStep(a().shock, 2), playStep(a().pose) }, again());
    });
}

} // namespace kb
