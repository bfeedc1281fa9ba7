#pragma once
// The world of the onboarding and settings tests: the virtual loop, a fresh store installed as
// the program's with the switches' defaults registered, the fakes of the desktop services the
// windows ask, and companions whose snapshots the test sets and whose every read is counted.
// Whatever window a test leaves open is closed and gone before the next test.
#include "mind/Setting.h"
#include "platform/core/VirtualLoop.h"
#include "platform/fake/FakeAccessibility.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeApplications.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeNotificationServer.h"
#include "platform/store/MemoryStore.h"
#include "ui/onboarding/Onboarding.h"
#include "ui/onboarding/OnboardingView.h"
#include "ui/settings/PetControls.h"
#include "ui/settings/SettingsView.h"
#include "ui/settings/SettingsWindow.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <memory>

namespace kb::test {

// A companion as the settings window sees it: `stats` answers whatever the test put in `now`.
struct Companion {
    QString id;
    PetStats now;
    int reads = 0;

    PetControls controls()
    {
        PetControls c;
        c.id = id;
        c.stats = [this] {
            ++reads;
            return now;
        };
        c.animations = [] { return std::vector<std::pair<QString, Anim>>(); };
        c.directions = [](const QString&) { return std::vector<Anim>(); };
        c.playful = [] { return QStringList(); };
        c.perform = [](const QString&) {};
        c.restart = [] {};
        c.why = [] { return Why(); };
        return c;
    }
};

inline PetStats hatched(const QString& name, Stage stage)
{
    PetStats s;
    s.name = name;
    s.gender = QStringLiteral("♂");
    s.nature = *Nature::named(QStringLiteral("Hardy"));
    s.ability = {QStringLiteral("Static"), QString()};
    s.stage = stage;
    s.level = 12;
    s.exp = 1500;
    s.nextLevelEXP = 2000;
    s.levelProgress = 0.5;
    s.friendship = 120;
    s.hunger = 0.3;
    s.energy = 0.8;
    s.portrait = QImage(40, 40, QImage::Format_ARGB32_Premultiplied);
    s.portrait.fill(Qt::cyan);
    return s;
}

inline PetStats unhatched()
{
    PetStats s;
    s.name = QStringLiteral("Egg");
    s.stage = Stage::egg;
    s.friendship = 120;
    s.hunger = 0.3;
    s.energy = 0.8;
    return s;
}

// The widgets of a type below `root`, in creation order. (The widgets of the windows declare no
// meta-object of their own, so findChild would not tell them from their base classes.)
template<typename T>
std::vector<T*> allOf(const QWidget* root)
{
    std::vector<T*> found;
    if (!root)
        return found;
    for (QWidget* child : root->findChildren<QWidget*>())
        if (auto* widget = dynamic_cast<T*>(child))
            found.push_back(widget);
    return found;
}

template<typename T>
T* firstOf(const QWidget* root)
{
    const std::vector<T*> found = allOf<T>(root);
    return found.empty() ? nullptr : found.front();
}

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest()
    {
        Store::setShared(&store);
        Setting::registerDefaults(store);
        Appearance::setShared(&appearance);
        Accessibility::setShared(&accessibility);
        NotificationServer::setShared(&server);
        Applications::setShared(&apps);
        Desktop::setShared(&desktop);
        Onboarding::whenDone.clear();
    }

    ~SettingsTest() override
    {
        if (SettingsView* window = SettingsWindow::window())
            window->close();
        if (OnboardingView* window = Onboarding::window())
            window->close();
        settle();
        Onboarding::whenDone.clear();
        Desktop::setShared(nullptr);
        Applications::setShared(nullptr);
        NotificationServer::setShared(nullptr);
        Accessibility::setShared(nullptr);
        Appearance::setShared(nullptr);
        Store::setShared(nullptr);
    }

    // Runs what is due now: the loop's posted work (the store's observers), Qt's events and the
    // deletion of closed windows.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            loop.drain();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }

    static void press(QWidget* target, Qt::Key key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &up);
    }

    std::vector<PetControls> party() { return {pet.controls(), ghost.controls()}; }

    VirtualLoop loop;
    MemoryStore store;
    Companion pet {QStringLiteral("pet"), hatched(QStringLiteral("Zapkit"), Stage::zapkit)};
    Companion ghost {QStringLiteral("grimlet"), hatched(QStringLiteral("Spooklet"), Stage::spooklet)};
    FakeAppearance appearance;
    FakeAccessibility accessibility;
    FakeNotificationServer server;
    FakeApplications apps;
    FakeDesktop desktop;
};

} // namespace kb::test
