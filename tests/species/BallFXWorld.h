#pragma once
// A world for the ball: the virtual loop, a map-backed store, the fake desktop with a stage over
// its main screen, the shared overlay, and two small creature lines of the tests' own, an
// electric-like one (store key "pet") and a ghost-like one (store key "grimlet"), drawn with the
// program's art.
#include "mind/Companion.h"
#include "mind/Setting.h"
#include "platform/core/Random.h"
#include "platform/core/VirtualLoop.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/layer/Layer.h"
#include "platform/services/Power.h"
#include "platform/services/Senses.h"
#include "platform/store/MemoryStore.h"
#include "species/BallFX.h"
#include "stage/Pet.h"
#include "stage/StageView.h"
#include "stage/StageWindow.h"

#include <gtest/gtest.h>

namespace kb::test {

class TestLine : public Companion {
public:
    TestLine(Key key, QString storeKey, Stage first, Power& power, Senses& senses, Store& store, Random& random)
        : Companion(key, std::move(storeKey), power, senses, store, random), m_first(first)
    {
    }

    QString sheetName(Stage s, const std::optional<QString>&, bool shiny) const override
    {
        return rawValue(s == Stage::egg ? m_first : s) + (shiny && s != Stage::egg ? "-shiny" : "");
    }
    Stage firstStage() const override { return m_first; }
    Ability ability() const override { return { QStringLiteral("Test Spark"), QStringLiteral("It tests.") }; }
    bool startDemo(const QString& name) override
    {
        demosOffered.push_back(name);
        return false;
    }

    std::vector<QString> demosOffered;

private:
    Stage m_first;
};

class BallWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        Store::setShared(&store);
        Setting::registerDefaults(store);
        stage = std::make_unique<StageWindow>(desktop, *desktop.fakeScreens.mainScreen);
        fx = std::make_shared<BallFX>(desktop, *desktop.fakeScreens.mainScreen, 3, random);
    }
    void TearDown() override
    {
        // The overlay's pending steps end with it; the bodies outlive the stage.
        fx.reset();
        stage.reset();
        party.clear();
        Store::setShared(nullptr);
    }

    // A companion of the test lines on the stage at x; `stage` is its stored stage (egg: a new one).
    std::shared_ptr<TestLine> make(const QString& key, Stage first, Stage stored, double x)
    {
        if (stored != Stage::egg)
            store.set(key + ".stage", rawValue(stored));
        auto c = Companion::make<TestLine>(key, first, power, senses, store, random);
        c->fx = fx;
        stage->add(*c->pet, x);
        party.push_back(c);
        return c;
    }
    std::shared_ptr<TestLine> electric(Stage stored = Stage::zibble, double x = 480)
    {
        return make(QStringLiteral("pet"), Stage::zibble, stored, x);
    }
    std::shared_ptr<TestLine> ghost(Stage stored = Stage::mistlet, double x = 960)
    {
        return make(QStringLiteral("grimlet"), Stage::mistlet, stored, x);
    }

    FakeOverlayWindow& overlay() { return *desktop.overlays.at(1); }
    const std::shared_ptr<Layer>& stageRoot() { return stage->view().layer(); }

    VirtualLoop loop;
    MemoryStore store;
    FakeDesktop desktop;
    Power power;
    Senses senses;
    Random random { 7 };
    std::unique_ptr<StageWindow> stage;
    std::shared_ptr<BallFX> fx;
    std::vector<std::shared_ptr<TestLine>> party;
};

} // namespace kb::test
