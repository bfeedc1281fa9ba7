#include "app/AppDelegate.h"

#include "app/DownloadsGuard.h"
#include "app/FileStrikes.h"
#include "app/FrontBrowser.h"
#include "app/Notices.h"
#include "app/Party.h"
#include "app/Routing.h"
#include "app/ThunderboltKey.h"
#include "mind/Companion.h"
#include "mind/Setting.h"
#include "mind/StoreKeys.h"
#include "platform/core/Random.h"
#include "platform/desktop/Desktop.h"
#include "platform/linux/InotifyFolderWatch.h"
#include "platform/linux/LinuxFileIcons.h"
#include "platform/linux/LinuxTrash.h"
#include "platform/linux/LoopDiskImages.h"
#include "platform/linux/StatxFileInfo.h"
#include "platform/services/BrowserMedia.h"
#include "platform/services/Notifications.h"
#include "platform/services/Power.h"
#include "platform/services/Senses.h"
#include "platform/store/Store.h"
#include "species/BallFX.h"
#include "species/electric/Zapkit.h"
#include "species/ghost/Grimlet.h"
#include "stage/Pet.h"
#include "ui/dial/PartyDial.h"
#include "ui/onboarding/Onboarding.h"
#include "ui/settings/SettingsWindow.h"

namespace kb {

StageSettings stageSettingsFromStore(Store& store)
{
    StageSettings s;
    s.overApps = [&store] { return Setting(Setting::overApps).isOn(store); };
    s.behindApps = [&store] { return Setting::behindApps(store); };
    s.thunderbolt = [&store] { return Setting(Setting::thunderbolt).isOn(store); };
    s.onboarded = [&store] { return store.boolean(StoreKeys::onboarded).value_or(false); };
    s.phaseWindow = [&store] { return store.string(StoreKeys::phaseWindow).value_or(QString()); };
    return s;
}

namespace {

// The two creature lines, the electric one ("pet") first, then the ghost one ("grimlet").
Party creatureLines(Power& power, Senses& senses)
{
    Store& store = Store::shared();
    Random& random = Random::shared();
    return { Companion::make<Zapkit>(power, senses, store, random), Companion::make<Grimlet>(power, senses, store, random) };
}

} // namespace

// The system services the Downloads guard watches the folder and the mounted images through.
struct AppDelegate::DownloadsPlatform {
    StatxFileInfo files;
    InotifyFolderWatch watch;
    LoopDiskImages images;
};

AppDelegate::AppDelegate(Desktop* desktop, MakeParty makeParty, Machine machine)
    : m_desktop(desktop)
    , m_makeParty(makeParty ? std::move(makeParty) : MakeParty(creatureLines))
    , m_machine(std::move(machine))
{
}

AppDelegate::~AppDelegate()
{
    // Gone before the companions that answer them and the Trash they hand files to.
    m_downloads.reset();
    m_thunderboltKey.reset();
    if (m_trash && &Trash::shared() == m_trash.get())
        Trash::setShared(nullptr);
    if (m_fileIcons && &FileIcons::shared() == m_fileIcons.get())
        FileIcons::setShared(nullptr);
}

void AppDelegate::applicationDidFinishLaunching()
{
    Store& store = Store::shared();

    // The activation policy: nothing to set, the program opens no main window and none of its
    // windows has a taskbar entry.

    // Defaults before anything reads a switch.
    Setting::registerDefaults(store);

    // The notification categories, on the desktop's notification server.
    m_notifications = m_machine.notifications ? m_machine.notifications() : nullptr;
    if (m_notifications)
        registerNotificationCategories(*m_notifications);

    // Without a main screen nothing else starts; the program keeps running with nothing shown.
    std::optional<Screen> screen = m_desktop ? m_desktop->screens().main() : std::nullopt;
    if (!screen)
        return;

    // The Trash and the file icons, before the companions, which hand files to the one and show
    // the other.
    m_trash = std::make_unique<LinuxTrash>();
    Trash::setShared(m_trash.get());
    m_fileIcons = std::make_unique<LinuxFileIcons>();
    FileIcons::setShared(m_fileIcons.get());

    // The front-browser video check the stage asks while it may float over the apps.
    m_browserMedia = m_machine.browserMedia ? m_machine.browserMedia() : nullptr;
    if (m_browserMedia)
        m_browserMedia->start();
    m_frontBrowser = std::make_unique<FrontBrowser>(m_desktop->windows(), m_browserMedia.get());
    StageSettings stageSettings = stageSettingsFromStore(store);
    stageSettings.watchingVideo = m_life.guard(
        [browser = m_frontBrowser.get()](const QString& appId) { return browser->watchingVideo(appId); });

    // The stage, in front without taking the focus.
    auto stage = std::make_unique<StageWindow>(*m_desktop, *screen, std::move(stageSettings));
    stage->show();

    // The power and senses services.
    auto power = m_machine.power ? m_machine.power() : std::make_unique<Power>();
    auto senses = m_machine.senses ? m_machine.senses() : std::make_unique<Senses>();

    // The party, each companion restored from the store: a hatched one starts out, an egg in its
    // ball.
    Party party = m_makeParty(*power, *senses);

    // At most one out, the one "party.out" names when it is out.
    keepOneOut(party, store);

    // Every body on the stage, hidden ones too.
    placeBodies(*stage, party, screen->frame.width());

    // The service callbacks: each holds the party and picks its companions when the event comes;
    // a creature back from a call comes out the way the dial sends it; the companions glance at
    // an application that comes to the front.
    m_router = std::make_unique<Router>(party, store);
    m_router->install(*power, *senses);
    m_router->installSendOut();
    m_router->watch(m_desktop->windows());

    // The one effects overlay, at the art scale of the first companion.
    auto ballFX = std::make_shared<BallFX>(*m_desktop, *screen, party.empty() ? 3 : party.front()->pet->scale);

    // Screen points become stage points by the main screen's origin, captured now.
    const Point origin = screen->frame.origin;
    m_toStage = [origin](Point p) { return p - origin; };

    // The party members and the dial.
    std::vector<PartyMember> members;
    for (const auto& c : party)
        members.push_back(partyMember(c, party, m_toStage, ballFX, store));
    auto dial = std::make_unique<PartyDial>(std::move(members), *m_desktop, *screen);
    StageWindow* stageWindow = stage.get();
    dial->onItemDrag = m_life.guard([stageWindow](std::optional<Point> p) { stageWindow->itemDragMoved(p); });
    dial->onSettings = m_life.guard([this] { showSettings(); });

    // Each companion's providers: the shared overlay, the pointer and the ball's start point.
    PartyDial* dialPointer = dial.get();
    for (const auto& c : party) {
        c->fx = ballFX;
        c->cursor = pointerProvider(m_desktop->pointer(), m_toStage);
        c->ballStart = m_life.guard([this, dialPointer] { return toStage(dialPointer->anchor()); });
    }

    // The companions' notices, and the user's answers to them.
    if (m_notifications) {
        for (const auto& c : party)
            connectNotices(*c, *m_notifications);
        m_notifications->onAnswer = m_life.guard([this](const QString&, const QString& action, const QVariantMap& payload) {
            m_router->answer(action, payload);
        });
    }

    // The hot key, with its strikes for the first free companion; without a creature to strike
    // with, the chord is never taken from the file manager.
    if (!party.empty()) {
        m_thunderboltKey = std::make_unique<ThunderboltKey>(m_desktop->windows(), m_desktop->hotKey(),
            m_desktop->fileManager(), [&store] { return Setting(Setting::thunderbolt).isOn(store); });
        m_thunderboltKey->onStrike = m_life.guard([this](const std::vector<OfferedFile>& files,
                                                      const QHash<QUrl, Point>& points) {
            QHash<QUrl, Point> onStage;
            for (auto it = points.begin(); it != points.end(); ++it)
                onStage.insert(it.key(), toStage(it.value()));
            if (Companion* target = m_router ? m_router->target() : nullptr)
                target->strike(files, onStage);
        });
    }

    // The Downloads guard, once onboarding is done: now on a later run, at its end on the first.
    if (store.boolean(StoreKeys::onboarded).value_or(false))
        startDownloadsGuard();
    else
        Onboarding::whenDone.push_back(m_life.guard([this] { startDownloadsGuard(); }));

    // The companions start, in party order, now that every provider is in place.
    for (const auto& c : party)
        c->start();

    // Keep what was made.
    m_stage = std::move(stage);
    m_power = std::move(power);
    m_senses = std::move(senses);
    m_party = std::move(party);
    m_ballFX = std::move(ballFX);
    m_dial = std::move(dial);

    // The welcome guide on the first run; its last button opens the settings window.
    if (!store.boolean(StoreKeys::onboarded).value_or(false))
        Onboarding::show(false, m_life.guard([this] { showSettings(); }));

    // The settings window at once when the developer key holds any string (an empty one too).
    if (store.string(StoreKeys::settings))
        showSettings();
}

void AppDelegate::startDownloadsGuard()
{
    if (m_downloads)
        return;
    Store& store = Store::shared();
    m_downloadsPlatform = std::make_unique<DownloadsPlatform>();
    m_downloads = std::make_unique<DownloadsGuard>(
        DownloadsGuard::Platform { downloadsFolder(), m_downloadsPlatform->files, m_downloadsPlatform->watch,
            m_downloadsPlatform->images, std::make_unique<ThreadWorkQueue>(QStringLiteral("kinbloom-downloads")),
            std::make_unique<ThreadWorkQueue>(QStringLiteral("kinbloom-images")) },
        store, [&store] { return Setting(Setting::downloadsGuard).isOn(store); });
    m_downloads->onFind = m_life.guard([this](const std::vector<OfferedFile>& files, const QString& title, const QString& why) {
        if (Companion* target = m_router ? m_router->target() : nullptr)
            target->offerZap(files, title, why);
    });
}

void AppDelegate::open(const QStringList& urls)
{
    if (m_router)
        m_router->open(urls);
}

void AppDelegate::applicationWillTerminate()
{
    if (!m_desktop)
        return;
    Pointer& pointer = m_desktop->pointer();
    if (pointer.hidden())
        pointer.show();
}

std::vector<PetControls> AppDelegate::petControls() const
{
    std::vector<PetControls> controls;
    for (const auto& c : m_party)
        controls.push_back(kb::petControls(c));
    return controls;
}

void AppDelegate::showSettings()
{
    // Made on the first call; while it is open, later calls bring it forward and their controls
    // are not used.
    SettingsWindow::show(petControls());
}

} // namespace kb
