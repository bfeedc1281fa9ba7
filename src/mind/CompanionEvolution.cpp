// Evolution: the offer and the user's answer, the context menu that holds the choice, and the
// evolution itself, a white silhouette flickering between the old and the new shape.
#include "mind/Companion.h"

#include "mind/Evolution.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Transaction.h"
#include "stage/MenuAction.h"
#include "stage/Pet.h"

#include <QMenu>

namespace kb {

struct Companion::Evolution {
    Stage to = Stage::egg;
    std::optional<QString> form;
    QString oldName;
    QSet<QString> knewBefore;
    const Sheets* oldSet = nullptr;
    const Sheets* newSet = nullptr;
    // The white shape laid over the sprite.
    std::shared_ptr<Layer> shade;
    std::optional<QString> move;
    // Set once the evolution's own stop is done: from then on an interrupt finishes it.
    bool armed = false;
    bool evolved = false;
};

namespace {

const Color kWhite = Color::white();

} // namespace

// ---- The offer and the answer -------------------------------------------------------------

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

void Companion::answerEvolution(bool yes)
{
    if (!pendingEvolution)
        return;
    const PendingEvolution offer = *std::exchange(pendingEvolution, std::nullopt);
    withdraw(QStringLiteral("evolve"));
    if (yes)
        evolve(offer.to, offer.form);
    else
        pet->showFace(image(Face::happy), name() + " stays as it is, for now.", std::nullopt, std::nullopt, 3.0);
}

QMenu* Companion::menu()
{
    if (!pendingEvolution)
        return nullptr;
    auto* menu = new QMenu;
    const QString target = evolutionName(pendingEvolution->to, pendingEvolution->form);
    menu->addAction(new MenuAction(
        "Evolve into " + target,
        [weak = weak_from_this()] {
            if (const auto self = weak.lock())
                self->answerEvolution(true);
        },
        menu));
    menu->addAction(new MenuAction(
        QStringLiteral("Not Now"),
        [weak = weak_from_this()] {
            if (const auto self = weak.lock())
                self->answerEvolution(false);
        },
        menu));
    return menu;
}

// ---- The evolution ------------------------------------------------------------------------

void Companion::evolve(Stage to, const std::optional<QString>& form)
{
    if (!isFree() || isFainted) {
        pendingEvolution = PendingEvolution { to, form };
        return;
    }
    ballBusy = true;
    pet->interactive = false;
    auto evolution = std::make_shared<Evolution>();
    evolution->to = to;
    evolution->form = form;
    evolution->oldName = name();
    evolution->knewBefore = known();
    m_evolution = evolution;
    // The stop interrupts the body itself; any later interrupt (also one that ends a fall here)
    // finishes the evolution at once.
    stop([this, evolution] { flicker(evolution); });
    evolution->armed = true;
}

void Companion::flicker(const std::shared_ptr<Evolution>& evolution)
{
    if (m_evolution != evolution)
        return;
    evolution->oldSet = &a();
    evolution->newSet = &Sheets::load(sheetName(evolution->to, evolution->form, shiny), animRoles());
    pet->hold(evolution->oldSet->idle, 0);
    evolution->shade = pet->silhouette(kWhite);

    const auto times = flickerTimes();
    for (size_t i = 0; i < times.size(); ++i) {
        const bool newShape = i % 2 == 0;
        pet->after(times[i], [this, evolution, newShape] {
            if (m_evolution != evolution)
                return;
            evolution->shade->removeFromSuperlayer();
            pet->hold((newShape ? evolution->newSet : evolution->oldSet)->idle, 0);
            evolution->shade = pet->silhouette(kWhite);
        });
    }

    pet->after(evolvedAt(), [this, evolution] {
        if (m_evolution != evolution)
            return;
        becomeEvolved(*evolution);
        // A last white flash that fades off the new shape.
        evolution->shade = pet->silhouette(kWhite);
        BasicAnimation fade(QStringLiteral("opacity"), Value(1.0), Value(0.0), 0.25);
        evolution->shade->addAnimation(fade, QStringLiteral("opacity"));
        Transaction::withoutActions([&] { evolution->shade->setOpacity(0); });
        pet->sparks(0.8, 30);
        pet->hearts();
        pet->showFace(image(Face::joyous), evolution->oldName + " evolved into " + name() + "!", std::nullopt,
            std::nullopt, 3.5);

        pet->after(kShowOff, [this, evolution] {
            if (m_evolution != evolution)
                return;
            finishEvolution(evolution, false);
            think();
            // After the decision, whose opening bubble would otherwise replace it at once.
            if (evolution->move)
                pet->showFace(image(Face::inspired), name() + " learned " + *evolution->move + "!", std::nullopt,
                    std::nullopt, 3.5);
        });
    });
}

// The new form in place: its look, its record and the moves it brings.
void Companion::becomeEvolved(Evolution& evolution)
{
    if (evolution.shade)
        evolution.shade->removeFromSuperlayer();
    evolution.shade.reset();
    stage = evolution.to;
    form = evolution.form;
    resetSheets();
    save();
    refreshMoves();
    pet->hold(a().idle, 0);
    evolution.move = announcedMove(learnset(), evolution.knewBefore, known(), signatureMoves());
    evolution.evolved = true;
}

void Companion::evolutionInterrupted()
{
    if (m_evolution && m_evolution->armed)
        finishEvolution(m_evolution, true);
}

void Companion::finishEvolution(std::shared_ptr<Evolution> evolution, bool interruptedOnTheWay)
{
    m_evolution.reset();
    if (evolution->shade)
        evolution->shade->removeFromSuperlayer();
    evolution->shade.reset();
    if (interruptedOnTheWay && !evolution->evolved)
        becomeEvolved(*evolution);
    ballBusy = false;
    pet->interactive = true;
}

} // namespace kb
