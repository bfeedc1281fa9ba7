#pragma once
// The program's composition root: creates every long-lived object once, in a fixed order, wires
// them together and keeps them for the life of the process.
#include "app/Bridges.h"
#include "app/Services.h"
#include "platform/core/Geometry.h"
#include "platform/core/Lifetime.h"
#include "stage/StageWindow.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace kb {

class BallFX;
class BrowserMedia;
class Companion;
class Desktop;
class DownloadsGuard;
class FileIcons;
class FrontBrowser;
class Notifications;
class PartyDial;
class Power;
class Router;
class Senses;
class Store;
class ThunderboltKey;
class Trash;

// The stage's settings as the store holds them, each read when the stage asks.
StageSettings stageSettingsFromStore(Store& store);

class AppDelegate {
public:
    // Makes the party, in its fixed order, with the shared power and senses.
    using MakeParty = std::function<Party(Power&, Senses&)>;

    // `desktop` is none when there is no X display to show anything on. The party is the two
    // creature lines unless another is made; the services are those of `machine`.
    explicit AppDelegate(Desktop* desktop, MakeParty makeParty = {}, Machine machine = {});
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The start-up sequence.
    void applicationDidFinishLaunching();
    // Shows the pointer again if a creature has hidden it.
    void applicationWillTerminate();

    // Creates the Downloads guard, once, with its findings offered by the first free companion.
    // Start-up runs it when onboarding is done already, and queues it for the end of onboarding
    // on a first run.
    void startDownloadsGuard();

    // One PetControls per companion, in party order, for the settings window, which the dial's
    // Settings item, the end of onboarding and the developer key open.
    void showSettings();
    std::vector<PetControls> petControls() const;

    // URLs of the program's scheme, from the start or handed over by a later one: each known
    // command reaches every companion. Nothing before start-up made the party.
    void open(const QStringList& urls);

    StageWindow* stage() const { return m_stage.get(); }
    Power* power() const { return m_power.get(); }
    Senses* senses() const { return m_senses.get(); }
    const Party& party() const { return m_party; }
    BallFX* ballFX() const { return m_ballFX.get(); }
    PartyDial* dial() const { return m_dial.get(); }
    ThunderboltKey* thunderboltKey() const { return m_thunderboltKey.get(); }
    DownloadsGuard* downloads() const { return m_downloads.get(); }
    // Screen points to stage points, from the main screen's origin at start-up (never refreshed).
    Point toStage(Point screen) const { return m_toStage ? m_toStage(screen) : screen; }

private:
    struct DownloadsPlatform;

    Desktop* m_desktop;
    MakeParty m_makeParty;
    Machine m_machine;
    std::unique_ptr<Notifications> m_notifications;
    std::unique_ptr<BrowserMedia> m_browserMedia;
    std::unique_ptr<FrontBrowser> m_frontBrowser;
    std::unique_ptr<Trash> m_trash;
    std::unique_ptr<FileIcons> m_fileIcons;
    std::unique_ptr<StageWindow> m_stage;
    std::unique_ptr<Power> m_power;
    std::unique_ptr<Senses> m_senses;
    Party m_party;
    std::shared_ptr<BallFX> m_ballFX;
    std::unique_ptr<PartyDial> m_dial;
    std::unique_ptr<ThunderboltKey> m_thunderboltKey;
    std::unique_ptr<DownloadsPlatform> m_downloadsPlatform;
    std::unique_ptr<DownloadsGuard> m_downloads;
    std::unique_ptr<Router> m_router;
    ToStage m_toStage;
    Lifetime m_life; // last, so the closures the delegate handed out stop first
};

} // namespace kb
