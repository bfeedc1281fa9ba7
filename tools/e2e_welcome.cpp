// The welcome guide and the settings window as the program opens them at start, for the
// end-to-end runs: while the store (the program's own file) does not say "onboarded", the guide
// opens, with "done" queued for when onboarding is done and, as its finished action, the settings
// window for two stand-in companions. Otherwise nothing opens. It prints "guide", "done",
// "finished", "settings" and "onboarded" as they happen, and quits when its last window closes.
#include "mind/Setting.h"
#include "mind/StoreKeys.h"
#include "platform/core/RealLoop.h"
#include "platform/store/JsonStore.h"
#include "stage/Pixels.h"
#include "ui/onboarding/Onboarding.h"
#include "ui/settings/SettingsWindow.h"

#include <QApplication>

#include <cstdio>

using namespace kb;

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

PetControls standIn(const QString& id, const QString& name, Stage stage)
{
    PetStats s;
    s.name = name;
    s.gender = QStringLiteral("♀");
    s.nature = *Nature::named(QStringLiteral("Calm"));
    s.stage = stage;
    s.level = 5;
    s.friendship = 120;
    s.portrait = Pixels::eggPortrait();
    PetControls c;
    c.id = id;
    c.stats = [s] { return s; };
    c.animations = [] { return std::vector<std::pair<QString, Anim>>(); };
    c.directions = [](const QString&) { return std::vector<Anim>(); };
    c.playful = [] { return QStringList(); };
    c.perform = [](const QString&) {};
    c.restart = [] {};
    c.why = [] { return Why(); };
    return c;
}

void showSettings()
{
    SettingsWindow::show({standIn(QStringLiteral("pet"), QStringLiteral("Zapkit"), Stage::zapkit),
        standIn(QStringLiteral("grimlet"), QStringLiteral("Egg"), Stage::egg)});
    say("settings");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("kinbloom"));
    RealLoop loop;
    JsonStore store;
    Store::setShared(&store);
    Setting::registerDefaults(store);

    if (store.boolean(StoreKeys::onboarded).value_or(false)) {
        say("onboarded");
    } else {
        Onboarding::whenDone.push_back([] { say("done"); });
        Onboarding::show(false, [] {
            say("finished");
            showSettings();
        });
        say("guide");
    }
    const int code = app.exec();
    store.flush();
    Store::setShared(nullptr);
    return code;
}
