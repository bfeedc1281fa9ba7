#pragma once
// One move into the Trash, run on the Trash's worker thread: the checks that keep the user's
// files safe, the `.trashinfo` record, and the rename.
#include "platform/core/Time.h"
#include "platform/services/Trash.h"

#include <QByteArray>
#include <QString>

namespace kb {

// Where the Trash lives and what it must never take.
struct TrashPlaces {
    QString home;      // the home folder
    QString homeTrash; // the home trash (…/Trash)
    QString mountTable = QStringLiteral("/proc/self/mountinfo");

    // $HOME (else the home of the password database) and $XDG_DATA_HOME/Trash
    // (~/.local/share/Trash when the variable is unset, empty or not absolute).
    static TrashPlaces ofUser();
};

struct TrashMove {
    enum class Outcome {
        moved,
        refused,  // a path the Trash never takes
        changed,  // the entry is gone, or not the one offered
        noTrash,  // no trash could be used or written for its volume
        notMoved, // the rename failed (no permission, a read-only folder…)
    };

    QByteArray path;
    FileIdentity identity;
    Time deleted = 0;

    Outcome run(const TrashPlaces& places) const;
};

} // namespace kb
