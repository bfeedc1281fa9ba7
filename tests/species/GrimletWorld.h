#pragma once
// The ghost line at its tricks: a Grimlet (or an earlier form) on a floor 0...1600 under a stage
// layer, with the fake desktop's pointer, the shared effects overlay, a front window and the
// windows that cover points, all set by the test. Its nature is Hardy, so speeds are as given.
#include "species/SpeciesFixture.h"

#include "mind/Setting.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/layer/Transaction.h"
#include "species/BallFX.h"
#include "stage/Pixels.h"

#include <algorithm>

#include <functional>

namespace kb::test {

class GrimletWorld : public SpeciesTest {
protected:
    void SetUp() override
    {
        SpeciesTest::SetUp();
        Setting::registerDefaults(store);
        store.set(QStringLiteral("grimlet.nature"), QStringLiteral("Hardy"));
        Desktop::setShared(&desktop);
    }
    void TearDown() override
    {
        g.reset();
        fx.reset();
        Desktop::setShared(nullptr);
        SpeciesTest::TearDown();
    }

    // The creature of the test, standing at `at` on the stage.
    Grimlet& ghost(Stage stage = Stage::grimlet, Point at = { 800, 0 })
    {
        stageLayer->setSublayers({});
        g = make<Grimlet>(stage, stage == Stage::grimlet ? 40 : 30);
        Pet& body = *g->pet;
        Transaction::withoutActions([&] { stageLayer->addSublayer(body.node); });
        body.node->setPosition(at);
        body.ceiling = 700;
        body.frontWindow = [this] { return window; };
        body.isVisible = [this](Point p) {
            for (const Rect& w : covering)
                if (w.contains(p))
                    return false;
            return true;
        };
        g->cursor = [this] { return desktop.fakePointer.at; };
        g->fx = fx;
        return *g;
    }

    // Advances in small steps until `done` holds, at most `limit` seconds; true when it held.
    bool until(const std::function<bool()>& done, Seconds limit = 30)
    {
        for (Seconds t = 0; t <= limit; t += 0.02) {
            if (done())
                return true;
            loop.advance(0.02);
        }
        return done();
    }

    Point at() const { return g->pet->position(); }
    FakePointer& mouse() { return desktop.fakePointer; }
    // The silhouettes on the stage beside the body: afterimages, clones and shadows.
    size_t silhouettes() const { return stageLayer->sublayers().size() - 1; }
    // Marks of a picture on the effects overlay (a saliva splat, a handprint), by its size.
    size_t marks(const QImage& picture) const
    {
        const Size size { picture.width() * 3.0, picture.height() * 3.0 };
        return size_t(std::count_if(fx->root()->sublayers().begin(), fx->root()->sublayers().end(),
            [size](const auto& layer) { return layer->bounds().size == size; }));
    }
    // The front view of a strip of the creature's sheet.
    std::optional<Anim> frontView(const QString& name) const
    {
        return Sheets::sheet(g->a().species, g->a().data, name, 0, std::nullopt);
    }
    bool playing(const Anim& anim) const { return g->pet->sprite->contents() == anim.image; }

    FakeDesktop desktop;
    std::shared_ptr<BallFX> fx = std::make_shared<BallFX>(desktop, *desktop.fakeScreens.mainScreen, 3, random);
    std::shared_ptr<Layer> stageLayer = Layer::make();
    std::optional<Rect> window;
    std::vector<Rect> covering;
    std::shared_ptr<Grimlet> g;
    int continued = 0;
    const std::function<void()> next = [this] { ++continued; };
};

} // namespace kb::test
