// Pictures for review, drawn by the layer renderer without a display: the dial's panel for a party
// of two eggs, with a creature out, with a slot hovered and with an evolution item in its tray, and
// the frames of a hatching on the stage and the effects overlay, from the click to the captions.
//
//   dial_pictures [FOLDER]     (default: pictures/rendered beside this program)
#include "PictureFolder.h"
#include "mind/Setting.h"
#include "platform/core/Random.h"
#include "platform/core/VirtualLoop.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Renderer.h"
#include "platform/services/Power.h"
#include "platform/services/Senses.h"
#include "platform/store/MemoryStore.h"
#include "species/BallFX.h"
#include "species/electric/Zapkit.h"
#include "species/ghost/Grimlet.h"
#include "stage/Pet.h"
#include "stage/StageView.h"
#include "stage/StageWindow.h"
#include "app/Bridges.h"
#include "ui/dial/DialView.h"

#include <QApplication>
#include <QPainter>

#include <cstdio>

using namespace kb;

namespace {

struct World {
    VirtualLoop loop;
    MemoryStore store;
    FakeDesktop desktop;
    Power power;
    Senses senses;
    Random random { 11 };
    std::unique_ptr<StageWindow> stage;
    std::shared_ptr<BallFX> fx;
    Party party;

    World()
    {
        Store::setShared(&store);
        Setting::registerDefaults(store);
        stage = std::make_unique<StageWindow>(desktop, *desktop.fakeScreens.mainScreen);
        fx = std::make_shared<BallFX>(desktop, *desktop.fakeScreens.mainScreen, 3, random);
    }
    ~World()
    {
        fx.reset();
        stage.reset();
        party.clear();
        Store::setShared(nullptr);
    }

    void makeParty()
    {
        party = { Companion::make<Zapkit>(power, senses, store, random), Companion::make<Grimlet>(power, senses, store, random) };
        for (size_t i = 0; i < party.size(); ++i) {
            party[i]->fx = fx;
            party[i]->ballStart = [] { return Point { 1400, 880 }; };
            stage->add(*party[i]->pet, 1440.0 * double(i + 1) / 3);
        }
    }

    std::vector<PartyMember> members()
    {
        std::vector<PartyMember> list;
        for (const auto& c : party)
            list.push_back(partyMember(c, party, [](Point p) { return p; }, fx, store));
        return list;
    }
};

// The panel on a desktop-grey ground, at twice its size.
QImage panel(DialView& view)
{
    QImage picture = Renderer::renderToImage(*view.layer(), { 0, 0, DialView::size.width, DialView::size.height }, 2);
    QImage ground(picture.size(), QImage::Format_ARGB32_Premultiplied);
    ground.fill(QColor(128, 128, 128));
    QPainter(&ground).drawImage(0, 0, picture);
    return ground;
}

// The stage and the overlay above it: the whole screen.
QImage scene(World& world)
{
    const Rect area { 0, 0, 1440, 900 };
    QImage ground(int(area.width()), int(area.height()), QImage::Format_ARGB32_Premultiplied);
    ground.fill(QColor(128, 128, 128));
    QPainter painter(&ground);
    painter.drawImage(0, 0, Renderer::renderToImage(*world.stage->view().layer(), area));
    painter.drawImage(0, 0, Renderer::renderToImage(*world.fx->root(), area));
    return ground;
}

} // namespace

int main(int argc, char** argv)
{
    tools::drawOffscreen();
    QApplication app(argc, argv);
    std::optional<tools::PictureFolder> folder = tools::PictureFolder::open(argc, argv, "dial_pictures", "pictures/rendered");
    if (!folder)
        return 1;
    {
        World world;
        world.makeParty();
        DialView eggs(world.members());
        folder->save(panel(eggs), QStringLiteral("dial-eggs"));

        world.party[0]->toggleBall({ 1400, 880 }, world.fx);
        const Seconds times[] = { 0.3, 0.6, 0.9, 1.3, 1.8, 2.5, 3.2, 3.8, 4.0, 4.3, 4.8, 6.0, 9.0 };
        int n = 0;
        for (const Seconds t : times) {
            world.loop.advance(t - world.loop.uptime());
            folder->save(scene(world), QStringLiteral("hatch-%1").arg(++n, 2, 10, QLatin1Char('0')));
        }

        DialView out(world.members());
        folder->save(panel(out), QStringLiteral("dial-out"));
        out.hovered = 0;
        out.refresh(false);
        folder->save(panel(out), QStringLiteral("dial-hover-out"));
        out.hovered = 3;
        out.refresh(false);
        folder->save(panel(out), QStringLiteral("dial-hover-empty"));
    }
    {
        World world;
        world.store.set(QStringLiteral("pet.stage"), QStringLiteral("zapkit"));
        world.store.set(QStringLiteral("pet.exp"), 20000.0);
        world.store.set(QStringLiteral("grimlet.stage"), QStringLiteral("mistlet"));
        world.makeParty();
        world.party[1]->isOut = false;
        world.party[1]->pet->node->setHidden(true);
        DialView evolving(world.members());
        folder->save(panel(evolving), QStringLiteral("dial-evolution-item"));
    }
    std::printf("dial_pictures: %d pictures in %s\n", folder->written(), qPrintable(folder->path()));
    return folder->failed() == 0 ? 0 : 1;
}
