// Evolution: the offer and the user's answer, the context menu that holds the choice, and the
// evolution itself, a white silhouette flickering between the old and the new shape.
#include "mind/Companion.h"

#include "stage/Pet.h"

namespace kb {

void Companion::offerEvolution(Stage to, const std::optional<QString>& form, bool askNow)
{
    if (!askNow) {
        if (pendingEvolution)
            return;
        pendingEvolution = PendingEvolution { to, form };
        pet->showFace(image(Face::inspired), name() + " is ready to evolve! Right-click it to choose.", std::nullopt,
            std::nullopt, 4.0);
        notify(name() + " is ready to evolve!", "Evolve into " + evolutionName(to, form) + "?", QStringLiteral("evolve"),
            QStringLiteral("evolve"), true);
        return;
    }
    pendingEvolution = PendingEvolution { to, form };
    if (pet->showMenu)
        pet->showMenu();
}

} // namespace kb
