#pragma once
// The companions' notifications on the desktop: the categories their notices name, and each
// companion's closures for posting and withdrawing notices. The delegate calls both at start-up;
// the notification service must outlive the companions it is connected to.
namespace kb {

class Companion;
class Notifications;

// "evolve" (Evolve, Not Now) and "zap" (Delete, which deletes, and Keep).
void registerNotificationCategories(Notifications& notifications);

// Fills the companion's postNotice and removeNotice: a notice goes out under its identifier
// with its texts, category and sound, and its user info as the payload an answer brings back.
void connectNotices(Companion& companion, Notifications& notifications);

} // namespace kb
