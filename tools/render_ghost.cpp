// Renders the ghost line's tricks into PNG frames for review: a long glide with its afterimages, a
// phase into a window (sinking, peeking, jumping out, climbing out), a snatch with the arrow carried
// off, and the shadow clones. The frames go to ghost-frames/ beside this program (in the build
// folder), or to the folder given as the first argument. The creature is the compiled-in Grimlet,
// on the fake desktop and the virtual loop.
#include "PictureFolder.h"
#include "mind/Setting.h"
#include "platform/core/Random.h"
#include "platform/core/VirtualLoop.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/layer/Renderer.h"
#include "platform/layer/Transaction.h"
#include "platform/services/Power.h"
#include "platform/services/Senses.h"
#include "platform/store/MemoryStore.h"
#include "species/ghost/Grimlet.h"
#include "stage/Pet.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

using namespace kb;

namespace {

std::shared_ptr<Layer> box(Rect frame, Color fill)
{
    auto layer = Layer::make();
    layer->setFrame(frame);
    layer->setBackgroundColor(fill);
    layer->setBorderColor(Color::rgb(0.25, 0.27, 0.33));
    layer->setBorderWidth(2);
    return layer;
}

} // namespace

int main(int argc, char** argv)
{
    tools::drawOffscreen();
    QGuiApplication app(argc, argv);
    std::optional<tools::PictureFolder> folder = tools::PictureFolder::open(argc, argv, "render_ghost", "ghost-frames");
    if (!folder)
        return 1;

    VirtualLoop loop;
    Random random(5);
    MemoryStore store;
    Setting::registerDefaults(store);
    store.set(QStringLiteral("grimlet.stage"), QStringLiteral("grimlet"));
    store.set(QStringLiteral("grimlet.exp"), 100000.0);
    store.set(QStringLiteral("grimlet.nature"), QStringLiteral("Hardy"));
    store.setDate(QStringLiteral("grimlet.glowpox"), 0);
    FakeAppearance appearance;
    Appearance::setShared(&appearance);
    FakeDesktop desktop;
    desktop.fakeScreens.mainScreen = Screen { { 0, 0, 720, 420 }, { 0, 0, 720, 420 } };
    Desktop::setShared(&desktop);
    Power power;
    power.level = 80;
    Senses senses;

    const Size stage { 720, 420 };
    const Rect window { 300, 60, 360, 240 };
    auto root = Layer::make();
    auto ghost = Companion::make<Grimlet>(power, senses, store, random);
    Pet& pet = *ghost->pet;
    {
        Transaction tx;
        tx.setDisableActions(true);
        root->setFrame({ 0, 0, stage.width, stage.height });
        root->setBackgroundColor(Color::rgb(0.83, 0.9, 0.86));
        root->addSublayer(pet.node);
    }
    pet.ground = { { { 0, stage.width }, 0, true } };
    pet.walkArea = { 20, stage.width - 20 };
    pet.ceiling = 330;
    pet.openSpots = [&] { return pet.ground; };
    ghost->cursor = [&] { return desktop.fakePointer.location(); };
    pet.drag({ 90, 0 });
    pet.hold(ghost->a().idle, 0);

    auto shoot = [&](const char* name) {
        folder->save(Renderer::renderToImage(*root, { 0, 0, stage.width, stage.height }, 1), QString::fromLatin1(name));
    };
    // Advances until the condition holds, for at most 20 s.
    auto waitFor = [&](const std::function<bool()>& condition) {
        for (int i = 0; i < 1000 && !condition(); ++i)
            loop.advance(0.02);
    };
    auto settle = [&] {
        pet.interrupt();
        loop.advance(12);
    };

    // A long glide: the arc, with afterimages behind it.
    ghost->go({ 640, 120 }, 150, 1, [] {});
    loop.advance(0.9);
    shoot("1-glide");
    loop.advance(0.45);
    shoot("2-glide-afterimages");
    settle();

    // Into a window and out of it; the pointer well inside the window for the "Boo!".
    auto windowLayer = box(window, Color::rgb(0.35, 0.45, 0.7));
    Transaction::withoutActions([&] { root->insertSublayer(windowLayer, 0); });
    pet.frontWindow = [&] { return std::optional(window); };
    desktop.fakePointer.at = { 480, 190 };
    pet.drag({ 120, 0 });
    // Two bouts along the top edge: a peek, then a "Boo!" under the pointer.
    random.script({ 0.5, 0, 0, 0, 2, 0, 500, 3, 2, 1, 2.2, 1.2, 0.5 });
    ghost->phase([] {});
    const auto figure = [&] { return pet.sprite->presentation().position.y; };
    const auto clipped = [&] { return pet.node->mask() != nullptr && pet.sprite->presentation().opacity == 1; };
    waitFor([&] { return ghost->phasing; });
    loop.advance(0.25);
    shoot("3-phase-sinking");
    waitFor([&] { return clipped() && pet.sprite->position().y < 0 && figure() == pet.sprite->position().y; });
    shoot("4-phase-peek");
    waitFor([&] { return clipped() && pet.position().y < window.maxY() - 10 && figure() == 0; });
    loop.advance(0.6);
    shoot("5-phase-boo");
    waitFor([&] { return clipped() && pet.position().y == window.maxY() && figure() > -40; });
    shoot("6-phase-climb-out");
    loop.advance(3);
    settle();
    windowLayer->removeFromSuperlayer();
    pet.frontWindow = [] { return std::optional<Rect>(); };

    // The snatch: grabbed where the pointer was, then carried off.
    pet.drag({ 120, 0 });
    desktop.fakePointer.at = { 420, 230 };
    ghost->snatch([] {});
    waitFor([&] { return ghost->fakeCursor != nullptr; });
    loop.advance(0.3);
    shoot("7-snatch-grab");
    waitFor([&] { return pet.node->animation("move") != nullptr; });
    loop.advance(0.4);
    shoot("8-snatch-carry");
    waitFor([&] { return pet.node->animation("move") == nullptr; });
    loop.advance(0.5);
    shoot("9-snatch-hold");
    desktop.fakePointer.moveTo({ 400, 200 });
    settle();

    // Clones slide out; three of them.
    pet.drag({ 360, 0 });
    random.script({ 1, 1, 2, -2, 4, 0 });
    ghost->clone([] {});
    loop.advance(0.2);
    shoot("10-clones-sliding");
    loop.advance(1.0);
    shoot("11-clones");
    loop.advance(3.0);
    shoot("12-clones-melting");
    settle();

    std::printf("render_ghost: %d frames in %s\n", folder->written(), qPrintable(folder->path()));
    Desktop::setShared(nullptr);
    Appearance::setShared(nullptr);
    return folder->written() == 12 ? 0 : 1;
}
