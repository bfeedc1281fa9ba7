#include "app/Notices.h"

#include "mind/Companion.h"
#include "platform/services/Notifications.h"

namespace kb {

void registerNotificationCategories(Notifications& notifications)
{
    notifications.registerCategories({
        { QStringLiteral("evolve"),
            { { QStringLiteral("evolve"), QStringLiteral("Evolve") }, { QStringLiteral("later"), QStringLiteral("Not Now") } } },
        { QStringLiteral("zap"),
            { { QStringLiteral("zap"), QStringLiteral("Delete"), true }, { QStringLiteral("keep"), QStringLiteral("Keep") } } },
    });
}

void connectNotices(Companion& companion, Notifications& notifications)
{
    // The bodies stay plain text; the backend escapes them for a server that reads markup.
    companion.postNotice = [&notifications](const Companion::Notice& notice) {
        notifications.post({ notice.identifier, notice.title, notice.body, notice.category, notice.sound, notice.info });
    };
    companion.removeNotice = [&notifications](const QString& identifier) { notifications.remove(identifier); };
}

} // namespace kb
