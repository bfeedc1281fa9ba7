#include "app/Routing.h"

#include "app/Bridges.h"
#include "app/FileStrikes.h"
#include "app/UrlCommands.h"
#include "mind/Companion.h"
#include "mind/Setting.h"
#include "platform/desktop/WindowList.h"
#include "platform/services/Power.h"
#include "platform/services/Senses.h"
#include "platform/services/Trash.h"

namespace kb {

Router::Router(Party party, Store& store) : m_party(std::move(party)), m_store(store) {}

Companion* Router::firstFree() const
{
    for (const auto& c : m_party)
        if (c->isFree())
            return c.get();
    return nullptr;
}

Companion* Router::target() const
{
    if (Companion* free = firstFree())
        return free;
    return m_party.empty() ? nullptr : m_party.front().get();
}

void Router::install(Power& power, Senses& senses) const
{
    const Party party = m_party;
    Store& store = m_store;
    const auto on = [&store](Setting setting) { return setting.isOn(store); };

    power.onChange = [party] {
        for (const auto& c : party)
            c->powerChanged();
    };
    senses.onAway = [party, on] {
        for (const auto& c : party)
            if (on(Setting::awayNaps) && c->isFree() && !c->isFainted)
                c->userLeft();
    };
    senses.onBack = [party] {
        for (const auto& c : party)
            if (c->dozing && !c->focusQuiet)
                c->userReturned();
    };
    // The break goes to one creature, and to none when none is free.
    senses.onBreakTime = [party] {
        for (const auto& c : party)
            if (c->isFree())
                return c->suggestBreak();
    };
    // A creature whose ball is closing for the call still hears that the call is over: it comes
    // back out once the ball has closed.
    senses.onCamera = [party, on](bool inUse) {
        for (const auto& c : party)
            if (on(Setting::hideOnCamera) && !c->held && (!c->ballBusy || (!inUse && c->hiddenForCall)))
                c->cameraChanged(inUse);
    };
    senses.onHeat = [party, on] {
        for (const auto& c : party)
            if (on(Setting::heat))
                c->heatChanged();
    };
    senses.onOnline = [party, on](bool online) {
        for (const auto& c : party)
            if (on(Setting::wifi) && c->isFree() && !c->isFainted)
                c->internetChanged(online);
    };
}

void Router::watch(WindowList& windows)
{
    // The subscription ends with the router.
    m_activation = windows.activated.subscribe([this, &windows] {
        const auto front = windows.frontApp();
        if (!front || front->pid == windows.ownPid())
            return;
        for (const auto& c : m_party)
            c->glance();
    });
}

void Router::installSendOut()
{
    for (const auto& c : m_party)
        c->sendOut = m_life.guard([this, weak = std::weak_ptr(c)] {
            if (const auto companion = weak.lock())
                sendOut(companion);
        });
}

// The dial's own send-out, so that there is one rule for keeping one creature out; the ball
// start is a stage point already.
void Router::sendOut(const std::shared_ptr<Companion>& companion) const
{
    if (!companion->fx || companion->isOut)
        return;
    partyMember(companion, m_party, [](Point p) { return p; }, companion->fx, m_store).toggle(companion->ballStart());
}

void Router::answer(const QString& action, const QVariantMap& payload) const
{
    if (action == u"evolve" || action == u"later") {
        const QVariant pet = payload.value(QStringLiteral("pet"));
        const QString key = pet.metaType() == QMetaType::fromType<QString>() ? pet.toString() : QStringLiteral("pet");
        for (const auto& c : m_party)
            if (c->store == key)
                return c->answerEvolution(action == u"evolve");
        return;
    }
    if (action == u"zap")
        zapAnswered(target(), payload, Trash::shared());
    // "keep", a click on the notice itself: nothing to do.
}

// The program never takes the focus when a URL arrives, so there is no focus to give back.
void Router::open(const QStringList& urls) const
{
    for (const QString& url : urls) {
        const std::optional<QString> command = urlCommand(url);
        if (!command)
            continue;
        for (const auto& c : m_party)
            c->hook(*command);
    }
}

} // namespace kb
