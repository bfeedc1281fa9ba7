#pragma once
// Which companions hear of each event, and under which switch. The services, the notification
// answers and the URL scheme never know the companions: the delegate hands each event to the
// router, which decides at the moment it arrives who receives it and calls that companion's
// entry point.
#include "platform/core/Lifetime.h"
#include "platform/desktop/Notifier.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace kb {

class Companion;
class Power;
class Senses;
class Store;
class WindowList;

class Router {
public:
    // The party in its fixed order: the electric line first, the ghost line second.
    using Party = std::vector<std::shared_ptr<Companion>>;

    explicit Router(Party party, Store& store);
    Router(const Router&) = delete;
    Router& operator=(const Router&) = delete;

    const Party& party() const { return m_party; }

    // The first free companion in party order (see Companion::isFree), or none.
    Companion* firstFree() const;
    // Where one-creature events go (strikes, Downloads offers, the "zap" answer): the first
    // free companion, else the first of the party whatever its state; none without a party.
    Companion* target() const;

    // Fills the power and senses callbacks. Each holds the party itself, so it works for as
    // long as the services call it, and reads its switch when the event comes, again for each
    // companion.
    void install(Power& power, Senses& senses) const;
    // From now on, each time another application comes to the front, every companion glances
    // at it.
    void watch(WindowList& windows);
    // Lets every companion come back out after a call through sendOut below.
    void installSendOut();

    // Sends a companion that is in its ball out from its ball start the way the dial does, so
    // that one creature is out at a time (see partyMember): the others go back into their balls
    // first and "party.out" names this one. Nothing happens without its overlay.
    void sendOut(const std::shared_ptr<Companion>& companion) const;

    // The user's answer to a notice (an action of its category, or the notice itself clicked),
    // with the payload it was posted with.
    void answer(const QString& action, const QVariantMap& payload) const;
    // URLs of the program's scheme, in order: each known command reaches every companion.
    void open(const QStringList& urls) const;

private:
    Party m_party;
    Store& m_store;
    Notifier::Token m_activation;
    Lifetime m_life; // last, so the closures handed to the companions stop first
};

} // namespace kb
