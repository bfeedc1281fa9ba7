// Writes a picture of every page of the welcome guide and of the settings window, on the light
// and the dark palette, for review. The pictures go to settings-pictures/ beside this program (in
// the build folder), or to the folder given as the first argument. The companions are stand-ins
// with fixed snapshots, their portraits the compiled-in art; the store is a fresh one in memory.
#include "mind/Face.h"
#include "mind/Setting.h"
#include "mind/Sheets.h"
#include "mind/StoreKeys.h"
#include "platform/core/VirtualLoop.h"
#include "platform/fake/FakeAccessibility.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeApplications.h"
#include "platform/fake/FakeNotificationServer.h"
#include "platform/store/MemoryStore.h"
#include "stage/Pixels.h"
#include "ui/onboarding/Onboarding.h"
#include "ui/onboarding/OnboardingView.h"
#include "ui/settings/SettingsView.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/settings/ZorbletView.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>

using namespace kb;

namespace {

PetStats zapkit()
{
    PetStats s;
    s.name = QStringLiteral("Zapkit");
    s.gender = QStringLiteral("♂");
    s.nature = *Nature::named(QStringLiteral("Jolly"));
    s.ability = {QStringLiteral("Static"), QStringLiteral("It may spark when touched.")};
    s.stage = Stage::zapkit;
    s.level = 24;
    s.exp = 12345.6;
    s.nextLevelEXP = 15625;
    s.levelProgress = 0.62;
    s.friendship = 182.4;
    s.hunger = 0.25;
    s.energy = 0.7;
    s.portrait = faceImage(QStringLiteral("zapkit"), Face::happy);
    s.canEvolve = true;
    s.evolveItem = Item::thunderStone;
    return s;
}

PetStats spooklet()
{
    PetStats s;
    s.name = QStringLiteral("Spooklet");
    s.gender = QStringLiteral("♀");
    s.nature = *Nature::named(QStringLiteral("Quiet"));
    s.ability = {QStringLiteral("Levitate"), QStringLiteral("It floats above the ground.")};
    s.shiny = true;
    s.glowpox = PetStats::Glowpox::infected;
    s.stage = Stage::spooklet;
    s.level = 31;
    s.exp = 26011;
    s.nextLevelEXP = 28090;
    s.levelProgress = 0.4;
    s.friendship = 96;
    s.hunger = 0.6;
    s.energy = 0.35;
    s.portrait = faceImage(QStringLiteral("spooklet-shiny"), Face::happy);
    if (s.portrait.isNull())
        s.portrait = faceImage(QStringLiteral("spooklet"), Face::happy);
    return s;
}

PetStats egg()
{
    PetStats s;
    s.name = QStringLiteral("Egg");
    s.stage = Stage::egg;
    s.friendship = 120;
    s.hunger = 0.3;
    s.energy = 0.8;
    s.portrait = Pixels::eggPortrait();
    return s;
}

PetControls companion(const QString& id, PetStats stats)
{
    PetControls c;
    c.id = id;
    c.stats = [stats] { return stats; };
    c.animations = [] { return std::vector<std::pair<QString, Anim>>(); };
    c.directions = [](const QString&) { return std::vector<Anim>(); };
    c.playful = [] { return QStringList(); };
    c.perform = [](const QString&) {};
    c.restart = [] {};
    c.why = [] { return Why(); };
    return c;
}

struct Shots {
    QDir folder;
    VirtualLoop& loop;
    int written = 0;

    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            loop.drain();
            QApplication::processEvents();
        }
    }

    void save(QWidget* window, const QString& name)
    {
        settle();
        const QString path = folder.filePath(name + QStringLiteral(".png"));
        if (window->grab().save(path))
            ++written;
        else
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    }

    // The whole of a scrolling page at once, as tall as its content, on the window's colour.
    void saveFull(QScrollArea* area, const QString& name)
    {
        settle();
        QWidget* content = area->widget();
        const int width = area->viewport()->width();
        const int height = std::max(content->heightForWidth(width), content->sizeHint().height());
        if (height <= area->viewport()->height() + 8)
            return;
        content->resize(width, height);
        QPixmap picture(content->size());
        picture.fill(area->palette().color(QPalette::Window));
        content->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        const QString path = folder.filePath(name + QStringLiteral(".png"));
        if (picture.save(path))
            ++written;
    }
};

void onboarding(Shots& shots, const QString& palette)
{
    const char* names[] = {"welcome", "where", "moving", "deleting", "care", "mac", "notifications", "party"};
    Onboarding::show(false, [] {});
    OnboardingView* view = Onboarding::window();
    for (int i = 0; i < kOnboardingSteps; ++i) {
        view->setStep(OnboardingStep(i));
        const QString name = QStringLiteral("onboarding-%1-%2-%3").arg(i).arg(QLatin1String(names[i]), palette);
        shots.save(view, name);
        if (auto* area = view->findChild<QScrollArea*>())
            shots.saveFull(area, name + QStringLiteral("-full"));
    }
    view->close();
}

void settings(Shots& shots, const QString& palette)
{
    std::vector<PetControls> party = {companion(QStringLiteral("pet"), zapkit()),
        companion(QStringLiteral("grimlet"), spooklet())};
    SettingsWindow::show(party);
    SettingsView* view = SettingsWindow::window();
    shots.save(view, QStringLiteral("settings-party-") + palette);

    for (const QString& id : {QStringLiteral("pet"), QStringLiteral("grimlet")}) {
        view->select(Page::zorblet(id));
        shots.settle();
        ZorbletView* page = nullptr;
        for (QWidget* child : view->findChildren<QWidget*>())
            if (!page)
                page = dynamic_cast<ZorbletView*>(child);
        const QString name = QStringLiteral("settings-%1-").arg(id) + palette;
        shots.save(view, name);
        shots.saveFull(qobject_cast<QScrollArea*>(page->widget(0)), name + QStringLiteral("-full"));
        page->setCurrentIndex(1);
        shots.save(view, QStringLiteral("settings-%1-animations-").arg(id) + palette);
    }

    view->select(Page::general());
    shots.settle();
    shots.save(view, QStringLiteral("settings-general-") + palette);
    shots.saveFull(qobject_cast<QScrollArea*>(view->detail()), QStringLiteral("settings-general-") + palette
            + QStringLiteral("-full"));
    view->select(Page::credits());
    shots.save(view, QStringLiteral("settings-credits-") + palette);
    view->close();
    shots.settle();

    // A party whose ghost is still an egg.
    SettingsWindow::show({companion(QStringLiteral("pet"), zapkit()), companion(QStringLiteral("grimlet"), egg())});
    view = SettingsWindow::window();
    shots.save(view, QStringLiteral("settings-party-egg-") + palette);
    view->select(Page::zorblet(QStringLiteral("grimlet")));
    shots.save(view, QStringLiteral("settings-grimlet-egg-") + palette);
    view->close();
    shots.settle();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    VirtualLoop loop;
    MemoryStore store;
    Store::setShared(&store);
    Setting::registerDefaults(store);
    store.set(StoreKeys::behindApps, QStringLiteral("org.example.Editor\norg.example.Missing"));
    Sheets::registerResources();

    FakeAppearance appearance;
    Appearance::setShared(&appearance);
    FakeAccessibility accessibility;
    Accessibility::setShared(&accessibility);
    FakeNotificationServer server;
    server.answer = NotificationServer::Info{QStringLiteral("notify-daemon"), QStringLiteral("Example"),
        QStringLiteral("1.2"), QStringLiteral("1.2")};
    NotificationServer::setShared(&server);
    FakeApplications apps;
    apps.listed = {{QStringLiteral("org.example.Editor"), QStringLiteral("Text Editor"), QString()}};
    Applications::setShared(&apps);

    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : QCoreApplication::applicationDirPath() + QStringLiteral("/settings-pictures");
    QDir().mkpath(out);
    Shots shots{QDir(out), loop};
    for (bool dark : {false, true}) {
        appearance.setDark(dark);
        const QString palette = dark ? QStringLiteral("dark") : QStringLiteral("light");
        onboarding(shots, palette);
        settings(shots, palette);
    }
    std::printf("%d pictures in %s\n", shots.written, qPrintable(out));
    Store::setShared(nullptr);
    return shots.written > 0 ? 0 : 1;
}
