// The companion's user notifications, tagged with the creature they come from.
#include "mind/Companion.h"

namespace kb {

void Companion::notify(const QString& title, const QString& body, const QString& suffix,
    const std::optional<QString>& category, bool sound, const QVariantMap& info)
{
    if (!switchOn(Setting::notifications) && category != QStringLiteral("zap"))
        return;
    Notice notice { key(suffix), title, body, category, sound, info };
    if (!notice.info.contains(QStringLiteral("pet")))
        notice.info.insert(QStringLiteral("pet"), store);
    if (postNotice)
        postNotice(notice);
}

void Companion::withdraw(const QString& suffix)
{
    if (removeNotice)
        removeNotice(key(suffix));
}

void Companion::announceAbility()
{
    if (!isOut || stage == Stage::egg)
        return;
    const Ability power = ability();
    notify(name() + "'s " + power.name + " activated!", power.effect, QStringLiteral("ability"));
}

} // namespace kb
