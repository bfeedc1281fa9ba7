#pragma once
// Notifications for tests: records what was registered, posted and removed, keeps what is shown
// as the desktop would, and lets a test answer a shown notice.
#include "platform/services/Notifications.h"

#include <QHash>

namespace kb {

class FakeNotifications final : public Notifications {
public:
    std::vector<NotificationCategory> categories;
    std::vector<Notification> posts;
    std::vector<QString> removals;
    QHash<QString, Notification> shown;

    void registerCategories(std::vector<NotificationCategory> list) override { categories = std::move(list); }
    void post(const Notification& notification) override
    {
        posts.push_back(notification);
        shown.insert(notification.identifier, notification);
    }
    void remove(const QString& identifier) override
    {
        removals.push_back(identifier);
        shown.remove(identifier);
    }

    // The user answers the notice shown under `identifier`; false when none is shown.
    bool answer(const QString& identifier, const QString& action)
    {
        const auto it = shown.constFind(identifier);
        if (it == shown.constEnd())
            return false;
        const QVariantMap payload = it->payload;
        if (onAnswer)
            onAnswer(identifier, action, payload);
        return true;
    }
};

} // namespace kb
