#pragma once
// The start-up on the fake desktop: a delegate whose party is the tests' own two lines, the
// electric one under "pet" first and the ghost one under "grimlet", on the test's store installed
// as the program's. What the delegate leaves to be deleted later is gone after each test.
#include "species/BallFXWorld.h"

#include "app/AppDelegate.h"

#include <QCoreApplication>

namespace kb::test {

class LaunchWorld : public ::testing::Test {
protected:
    void SetUp() override { Store::setShared(&store); }
    void TearDown() override
    {
        delegate.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Store::setShared(nullptr);
    }

    void launch(Machine machine = {})
    {
        delegate = std::make_unique<AppDelegate>(&desktop, [this](Power& power, Senses& senses) {
            ++partiesMade;
            Party party;
            party.push_back(Companion::make<TestLine>(QStringLiteral("pet"), Stage::zibble, power, senses, store, random));
            party.push_back(Companion::make<TestLine>(QStringLiteral("grimlet"), Stage::mistlet, power, senses, store, random));
            return party;
        }, std::move(machine));
        delegate->applicationDidFinishLaunching();
    }
    Companion& electric() { return *delegate->party().at(0); }
    Companion& ghost() { return *delegate->party().at(1); }

    VirtualLoop loop;
    MemoryStore store;
    FakeDesktop desktop;
    Random random { 3 };
    std::unique_ptr<AppDelegate> delegate;
    int partiesMade = 0;
};

} // namespace kb::test
