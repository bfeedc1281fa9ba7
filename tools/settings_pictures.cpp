// Writes a picture of every page of the welcome guide and of the settings window, on the light
// and the dark palette, for review. The pictures go to settings-pictures/ beside this program (in
// the build folder), or to the folder given as the first argument. The companions are stand-ins
// with fixed snapshots and decisions, their portraits and animations the compiled-in art; the
// store is a fresh one in memory.
#include "PictureFolder.h"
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
#include "species/ghost/GrimletLine.h"
#include "stage/Pixels.h"
#include "ui/onboarding/Onboarding.h"
#include "ui/onboarding/OnboardingView.h"
#include "ui/settings/SettingsView.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/settings/Gallery.h"
#include "ui/settings/Disclosure.h"
#include "ui/settings/Guide.h"
#include "ui/settings/TraitsPage.h"
#include "ui/settings/WhyView.h"
#include "ui/settings/ZorbletView.h"

#include <QApplication>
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
    s.known = Growth::known(s.stage, s.level, false);
    return s;
}

PetStats boltkitTolune()
{
    PetStats s = zapkit();
    s.name = QStringLiteral("Boltkit");
    s.stage = Stage::boltkit;
    s.tolune = true;
    s.level = 41;
    s.canEvolve = false;
    s.evolveItem = std::nullopt;
    s.portrait = faceImage(QStringLiteral("boltkit-tolune"), Face::happy);
    s.known = Growth::known(s.stage, s.level, true);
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
    s.known = GrimletLine::known(s.stage, s.level);
    return s;
}

PetStats egg()
{
    PetStats s;
    s.name = QStringLiteral("Egg");
    s.ability = {QStringLiteral("Levitate"), QStringLiteral("It floats above the ground.")};
    s.stage = Stage::egg;
    s.friendship = 120;
    s.hunger = 0.3;
    s.energy = 0.8;
    s.portrait = Pixels::eggPortrait();
    return s;
}

// A decision as the explainer shows it, made 12.9 s before the picture.
Why decision(bool ghost)
{
    Why why;
    why.at = Loop::main().now() - 12.9;
    why.needs = {{QStringLiteral("Energy"), 0.7}, {QStringLiteral("Belly"), 0.75}, {QStringLiteral("Friendship"), 0.72},
        {QStringLiteral("Boredom"), 0.46}, {QStringLiteral("Missing you"), 0.2}};
    auto option = [](Intent intent, std::vector<Reason> reasons) {
        Option o;
        o.intent = intent;
        o.score = 1;
        for (const Reason& r : reasons)
            o.score *= r.value;
        o.reasons = std::move(reasons);
        return o;
    };
    if (ghost) {
        why.choice = Intent::fly;
        why.options = {option(Intent::fly, {{QStringLiteral("base"), 0.8}, {QStringLiteral("energy"), 0.9},
                                                {QStringLiteral("boredom"), 1.3}, {QStringLiteral("ghost hour"), 1.4}}),
            option(Intent::clone, {{QStringLiteral("base"), 0.5}, {QStringLiteral("shadow tricks"), 1},
                                      {QStringLiteral("ghost hour"), 1.4}}),
            option(Intent::sit, {{QStringLiteral("base"), 0.4}, {QStringLiteral("calm"), 1.1}}),
            option(Intent::nap, {{QStringLiteral("base"), 0.6}, {QStringLiteral("tired"), 0.35},
                                    {QStringLiteral("ghost hour"), 0.6}}),
            option(Intent::snatch, {{QStringLiteral("base"), 0.9}, {QStringLiteral("cursor left alone"), 0}})};
    } else {
        why.choice = Intent::patrol;
        why.options = {option(Intent::patrol, {{QStringLiteral("base"), 0.7}, {QStringLiteral("energy"), 0.95},
                                                  {QStringLiteral("boredom"), 1.25}}),
            option(Intent::visit, {{QStringLiteral("base"), 0.6}, {QStringLiteral("friendship"), 1.2},
                                      {QStringLiteral("missing you"), 1.05}}),
            option(Intent::sit, {{QStringLiteral("base"), 0.4}, {QStringLiteral("calm"), 1.1}}),
            option(Intent::play, {{QStringLiteral("base"), 0.8}, {QStringLiteral("playful"), 1.3},
                                     {QStringLiteral("did it recently"), 0.3}}),
            option(Intent::nap, {{QStringLiteral("base"), 0.6}, {QStringLiteral("tired"), 0.35}})};
    }
    std::stable_sort(why.options.begin(), why.options.end(),
        [](const Option& a, const Option& b) { return a.score > b.score; });
    return why;
}

PetControls companion(const QString& id, PetStats stats)
{
    const bool ghost = id == QLatin1String("grimlet");
    // The look of the snapshot's form, as the companion would have it.
    QString sheet = rawValue(stats.stage) + (stats.tolune ? QStringLiteral("-tolune") : QString());
    PetControls c;
    c.id = id;
    c.stats = [stats] { return stats; };
    c.animations = [sheet, egg = stats.stage == Stage::egg] {
        return egg ? std::vector<std::pair<QString, Anim>>() : Sheets::load(sheet).all;
    };
    c.directions = [sheet](const QString& name) { return Sheets::load(sheet).directions(name); };
    c.playful = [] {
        return QStringList {QStringLiteral("DeepBreath"), QStringLiteral("Rotate"), QStringLiteral("Tumble"),
            QStringLiteral("Double")};
    };
    c.perform = [](const QString&) {};
    c.restart = [] {};
    c.why = [ghost, egg = stats.stage == Stage::egg] { return egg ? Why() : decision(ghost); };
    return c;
}

// The companion page the window shows now.
ZorbletView* pageIn(SettingsView* view)
{
    for (QWidget* child : view->detail()->findChildren<QWidget*>())
        if (auto* page = dynamic_cast<ZorbletView*>(child))
            return page;
    return nullptr;
}

struct Shots {
    tools::PictureFolder& folder;
    VirtualLoop& loop;

    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            loop.drain();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }

    void save(QWidget* window, const QString& name)
    {
        settle();
        folder.save(window->grab().toImage(), name);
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
        folder.save(picture.toImage(), name);
    }

    // The window as it shows, then the scrolling page in it at full length as NAME-full.
    void saveWithFull(QWidget* window, QScrollArea* area, const QString& name)
    {
        save(window, name);
        saveFull(area, name + QStringLiteral("-full"));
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

// Every page of a companion's guide, as the window shows it and at full length; the Traits page
// with its list of natures open.
void guide(Shots& shots, ZorbletView* page, const QString& prefix, const QString& palette)
{
    page->setCurrentIndex(2);
    Guide* guide = page->guide();
    for (Guide::Page shown : Guide::allPages) {
        guide->setPage(shown);
        const QString name = prefix + QLatin1Char('-') + Guide::title(shown).toLower() + QLatin1Char('-') + palette;
        shots.save(page->window(), name);
        if (auto* traits = dynamic_cast<TraitsPage*>(guide->current()))
            traits->natures()->setOpen(true);
        shots.saveFull(guide->scroller(), name + QStringLiteral("-full"));
    }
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
        ZorbletView* page = pageIn(view);
        const QString name = QStringLiteral("settings-%1-").arg(id) + palette;
        shots.saveWithFull(view, qobject_cast<QScrollArea*>(page->widget(0)), name);
        page->setCurrentIndex(1);
        shots.saveWithFull(view, page->gallery(), QStringLiteral("settings-%1-animations-").arg(id) + palette);
        guide(shots, page, QStringLiteral("settings-%1-guide").arg(id), palette);
        page->setCurrentIndex(3);
        shots.saveWithFull(view, page->why(), QStringLiteral("settings-%1-why-").arg(id) + palette);
    }

    view->select(Page::general());
    shots.settle();
    shots.saveWithFull(view, qobject_cast<QScrollArea*>(view->detail()), QStringLiteral("settings-general-") + palette);
    view->select(Page::credits());
    shots.saveWithFull(view, qobject_cast<QScrollArea*>(view->detail()), QStringLiteral("settings-credits-") + palette);
    view->close();
    shots.settle();

    // A party whose ghost is still an egg.
    SettingsWindow::show({companion(QStringLiteral("pet"), zapkit()), companion(QStringLiteral("grimlet"), egg())});
    view = SettingsWindow::window();
    shots.save(view, QStringLiteral("settings-party-egg-") + palette);
    view->select(Page::zorblet(QStringLiteral("grimlet")));
    shots.save(view, QStringLiteral("settings-grimlet-egg-") + palette);
    ZorbletView* page = pageIn(view);
    guide(shots, page, QStringLiteral("settings-grimlet-egg-guide"), palette);
    page->setCurrentIndex(3);
    shots.save(view, QStringLiteral("settings-grimlet-egg-why-") + palette);
    view->close();
    shots.settle();

    // A regional third form, for its chip and its own moves.
    SettingsWindow::show({companion(QStringLiteral("pet"), boltkitTolune())});
    view = SettingsWindow::window();
    view->select(Page::zorblet(QStringLiteral("pet")));
    page = pageIn(view);
    page->setCurrentIndex(2);
    shots.save(view, QStringLiteral("settings-pet-tolune-guide-evolution-") + palette);
    page->guide()->setPage(Guide::Page::moves);
    shots.save(view, QStringLiteral("settings-pet-tolune-guide-moves-") + palette);
    view->close();
    shots.settle();
}

} // namespace

int main(int argc, char** argv)
{
    tools::drawOffscreen();
    QApplication app(argc, argv);
    std::optional<tools::PictureFolder> folder
        = tools::PictureFolder::open(argc, argv, "settings_pictures", "settings-pictures");
    if (!folder)
        return 1;
    VirtualLoop loop;
    MemoryStore store;
    Store::setShared(&store);
    Setting::registerDefaults(store);
    store.set(StoreKeys::behindApps, QStringLiteral("org.example.Editor\norg.example.Missing"));
    Sheets::registerResources();
    Growth::setGhostZorbdex(&GrimletLine::zorbdex);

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

    Shots shots{*folder, loop};
    for (bool dark : {false, true}) {
        appearance.setDark(dark);
        const QString palette = dark ? QStringLiteral("dark") : QStringLiteral("light");
        onboarding(shots, palette);
        settings(shots, palette);
    }
    std::printf("settings_pictures: %d pictures in %s\n", folder->written(), qPrintable(folder->path()));
    Store::setShared(nullptr);
    return folder->written() > 0 ? 0 : 1;
}
