#pragma once
// The desktop's notifications: what the companions post and what the user answers. A notice is
// posted under an identifier of our own; posting again under the same identifier replaces the
// one still shown, and its payload stays in memory here, so an answer carries it back without
// the desktop ever holding it.
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

namespace kb {

// One button of a category: the identifier an answer carries and the title the user reads.
struct NotificationAction {
    QString identifier;
    QString title;
    // Deletes something; desktops that have no such notion show it like the others.
    bool destructive = false;
    friend bool operator==(const NotificationAction&, const NotificationAction&) = default;
};

// A kind of notice and its buttons, in order; registered once at start-up.
struct NotificationCategory {
    QString name;
    std::vector<NotificationAction> actions;
    friend bool operator==(const NotificationCategory&, const NotificationCategory&) = default;
};

struct Notification {
    QString identifier;
    QString title;
    QString body;                   // plain text
    std::optional<QString> category; // the category's buttons; none for a notice without any
    bool sound = false;              // the desktop's sound for a new message
    QVariantMap payload;             // kept in memory, handed back with an answer
    friend bool operator==(const Notification&, const Notification&) = default;
};

class Notifications {
public:
    // The action of an answer when the user clicked the notice itself rather than a button.
    static inline const QString defaultAction = QStringLiteral("default");

    virtual ~Notifications() = default;

    // The categories the notices may name; a later call replaces the earlier set.
    virtual void registerCategories(std::vector<NotificationCategory> categories) = 0;
    // Shows one notice, replacing the one shown under the same identifier; returns at once.
    virtual void post(const Notification& notification) = 0;
    // Takes the notice shown under the identifier off the screen; nothing when there is none.
    virtual void remove(const QString& identifier) = 0;

    // The user answered a notice of this process: a button of its category (by the action's
    // identifier) or `defaultAction`. Dismissing a notice is no answer. Called on the main loop.
    std::function<void(const QString& identifier, const QString& action, const QVariantMap& payload)> onAnswer;
};

} // namespace kb
