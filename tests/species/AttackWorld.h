#pragma once
// A world for the file attacks: the virtual loop, a map-backed store, the fake desktop with a
// stage over its main screen, the shared overlay, the Trash and the file icons of the tests,
// and one creature of either line on the stage's floor.
#include "mind/Setting.h"
#include "platform/core/Random.h"
#include "platform/core/VirtualLoop.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeFileIcons.h"
#include "platform/fake/FakeTrash.h"
#include "platform/layer/Layer.h"
#include "platform/layer/ShapeLayer.h"
#include "platform/layer/TextLayer.h"
#include "platform/services/Power.h"
#include "platform/services/Senses.h"
#include "platform/store/MemoryStore.h"
#include "species/BallFX.h"
#include "species/electric/Zapkit.h"
#include "species/ghost/Grimlet.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"
#include "stage/StageWindow.h"

#include <gtest/gtest.h>

namespace kb::test {

class AttackWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        Store::setShared(&store);
        Setting::registerDefaults(store);
        FileIcons::setShared(&icons);
        power.level = 80;
        stage = std::make_unique<StageWindow>(desktop, *desktop.fakeScreens.mainScreen);
        fx = std::make_shared<BallFX>(desktop, *desktop.fakeScreens.mainScreen, 3, random);
    }
    void TearDown() override
    {
        fx.reset();
        stage.reset();
        creature.reset();
        FileIcons::setShared(nullptr);
        Store::setShared(nullptr);
    }

    // A creature of the line at `stage` and `level`, out on the stage's floor at x = 600.
    template<typename Line>
    std::shared_ptr<Line> make(Stage at, int level = 1)
    {
        const QString prefix = std::is_same_v<Line, Zapkit> ? QStringLiteral("pet.") : QStringLiteral("grimlet.");
        store.set(prefix + "stage", rawValue(at));
        store.set(prefix + "exp", expForLevel(growthRate(at), level));
        store.setDate(prefix + "glowpox", 0);
        store.setDate(prefix + "greeted", loop.now()); // the day's greeting is done
        auto c = Companion::make<Line>(power, senses, store, random, trash);
        c->fx = fx;
        stage->add(*c->pet, 600);
        creature = c;
        return c;
    }

    static OfferedFile file(const QString& path, quint64 inode)
    {
        return { QUrl::fromLocalFile(path), { 1, inode, 10, 20 } };
    }

    std::vector<std::shared_ptr<ShapeLayer>> boltLayers() const
    {
        std::vector<std::shared_ptr<ShapeLayer>> out;
        for (const auto& layer : fx->root()->sublayers())
            if (auto shape = std::dynamic_pointer_cast<ShapeLayer>(layer))
                out.push_back(shape);
        return out;
    }
    // Where a bolt layer's path starts and ends, in stage points.
    static std::pair<Point, Point> ends(const ShapeLayer& line)
    {
        const QPainterPath& p = line.path();
        const Point o = line.frame().origin;
        const auto first = p.elementAt(0), last = p.elementAt(p.elementCount() - 1);
        return { { first.x + o.x, first.y + o.y }, { last.x + o.x, last.y + o.y } };
    }
    static QString captionOf(const Companion& c) { return c.pet->caption->text(); }

    VirtualLoop loop;
    MemoryStore store;
    FakeDesktop desktop;
    FakeTrash trash;
    FakeFileIcons icons;
    Power power;
    Senses senses;
    Random random { 7 };
    std::unique_ptr<StageWindow> stage;
    std::shared_ptr<BallFX> fx;
    std::shared_ptr<Companion> creature;
};

} // namespace kb::test
