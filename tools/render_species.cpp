// Renders the creature lines at their moments into PNG frames for review: a Zibble evolving into a
// Zapkit (the flicker, the new form, the announcement), a Zapkit eating a berry, a Mistlet licking
// one up, and a Zapkit's spark show on the charger. The frames go to species-frames/ beside this
// program (in the build folder), or to the folder given as the first argument.
#include "PictureFolder.h"
#include "mind/Companion.h"
#include "mind/Evolution.h"
#include "platform/core/Random.h"
#include "platform/core/VirtualLoop.h"
#include "platform/layer/Renderer.h"
#include "platform/layer/Transaction.h"
#include "platform/services/Power.h"
#include "platform/services/Senses.h"
#include "platform/store/MemoryStore.h"
#include "species/electric/Zapkit.h"
#include "species/ghost/Grimlet.h"
#include "stage/Pet.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

using namespace kb;

namespace {

const Size kStage { 360, 260 };

struct Scene {
    std::shared_ptr<Layer> root = Layer::make();
    Scene()
    {
        Transaction tx;
        tx.setDisableActions(true);
        root->setFrame({ 0, 0, kStage.width, kStage.height });
        root->setBackgroundColor(Color::rgb(0.83, 0.9, 0.86));
    }
    // Puts the creature on the scene's floor, in the middle.
    void stand(Companion& c)
    {
        Transaction tx;
        tx.setDisableActions(true);
        c.pet->ground = { { { 0, kStage.width }, 20, true } };
        c.pet->walkArea = { 20, kStage.width - 20 };
        c.pet->node->setPosition({ kStage.width / 2, 20 });
        root->addSublayer(c.pet->node);
    }
};

// A creature of the line at a stage and level, restored from the store.
template<typename Line>
std::shared_ptr<Line> creature(MemoryStore& store, Power& power, Senses& senses, Random& random, const QString& key,
    Stage stage, int level)
{
    store.set(key + ".stage", rawValue(stage));
    store.set(key + ".exp", expForLevel(growthRate(stage), level));
    store.set(key + ".nature", "Modest");
    store.setDate(key + ".glowpox", 0);
    return Companion::make<Line>(power, senses, store, random);
}

} // namespace

int main(int argc, char** argv)
{
    tools::drawOffscreen();
    QGuiApplication app(argc, argv);
    std::optional<tools::PictureFolder> folder = tools::PictureFolder::open(argc, argv, "render_species", "species-frames");
    if (!folder)
        return 1;

    VirtualLoop loop;
    Random random(5);
    MemoryStore store;
    Power power;
    power.level = 80;
    Senses senses;
    Seconds clock = 0;
    // Advances to `at` seconds into the current moment and writes a frame.
    auto shoot = [&](const Scene& scene, Seconds at, const QString& name) {
        loop.advance(std::max(at - clock, 0.0));
        clock = std::max(clock, at);
        folder->save(Renderer::renderToImage(*scene.root, { 0, 0, kStage.width, kStage.height }, 1), name);
    };

    {
        Scene scene;
        auto zibble = creature<Zapkit>(store, power, senses, random, "pet", Stage::zibble, 5);
        scene.stand(*zibble);
        loop.drain();
        zibble->pendingEvolution = Companion::PendingEvolution { Stage::zapkit, std::nullopt };
        zibble->answerEvolution(true);
        clock = 0;
        const auto swaps = flickerTimes();
        shoot(scene, 0.4, "evolve-1-silhouette");
        shoot(scene, swaps[0] + 0.02, "evolve-2-new-shape");
        shoot(scene, swaps[1] + 0.02, "evolve-3-old-shape");
        shoot(scene, evolvedAt() + 0.1, "evolve-4-evolved");
        shoot(scene, evolvedAt() + 1.2, "evolve-5-caption");
        shoot(scene, evolutionEnd() + 1.0, "evolve-6-learned");
        loop.advance(10);
    }
    {
        Scene scene;
        store.set("pet.hunger", 0.7);
        auto zapkit = creature<Zapkit>(store, power, senses, random, "pet", Stage::zapkit, 12);
        scene.stand(*zapkit);
        loop.drain();
        zapkit->received(Item::nodling);
        clock = 0;
        const Seconds chew = zapkit->a().eat.duration;
        shoot(scene, 0.1, "meal-1-first-bite");
        shoot(scene, 2.5 * chew, "meal-2-half-eaten");
        shoot(scene, 6 * chew + 0.9, "meal-3-favourite");
        loop.advance(10);
    }
    {
        Scene scene;
        store.set("grimlet.hunger", 0.7);
        auto mistlet = creature<Grimlet>(store, power, senses, random, "grimlet", Stage::mistlet, 10);
        scene.stand(*mistlet);
        loop.drain();
        mistlet->received(Item::frostpip);
        clock = 0;
        const Seconds lick = mistlet->a().anim("Lick")->duration;
        shoot(scene, 0.2, "lick-1-berry");
        shoot(scene, 0.36 + lick, "lick-2-second-lick");
        shoot(scene, 3 * lick + 0.9, "lick-3-reward");
        loop.advance(10);
    }
    {
        Scene scene;
        auto zapkit = creature<Zapkit>(store, power, senses, random, "pet", Stage::zapkit, 32);
        scene.stand(*zapkit);
        loop.drain();
        power.charging = true;
        zapkit->chargerPlugged();
        clock = 0;
        shoot(scene, 0.3, "charger-1-spark-burst");
        shoot(scene, 2 * zapkit->a().shock.duration + 0.5, "charger-2-charge-loop");
    }

    std::printf("render_species: %d frames in %s\n", folder->written(), qPrintable(folder->path()));
    return folder->failed() == 0 ? 0 : 1;
}
