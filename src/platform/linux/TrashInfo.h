#pragma once
// The `.trashinfo` record of one trashed entry, and the names an entry may take in files/.
#include "platform/core/Time.h"

#include <QByteArray>

namespace kb {

struct TrashInfo {
    // Absolute for the home trash, relative to the volume's top directory for a volume trash.
    QByteArray path;
    Time deleted = 0;

    // "[Trash Info]", then `Path=` percent-encoded (slashes kept) and `DeletionDate=` in local time
    // as YYYY-MM-DDThh:mm:ss.
    QByteArray text() const;

    // The name tried at the given attempt (from 1) for an entry called `name`: the name itself,
    // then "stem.2.ext", "stem.3.ext"… The stem is shortened (never inside a UTF-8 sequence) so
    // that the name with ".trashinfo" after it is still a legal file name.
    static QByteArray nameFor(const QByteArray& name, int attempt);
};

} // namespace kb
