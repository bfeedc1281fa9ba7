#pragma once
// The animation index of one sheet: for every animation its frame height, the ticks of its frames and
// the animation whose strip it reuses. Read from the "<sheet>-anim.xml" resource of the art folder.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kb {

struct AnimData {
    struct Info {
        int height = 0;              // frame height in image pixels; 0 when the index gives none
        std::vector<int> durations;  // ticks of 1/60 s per frame, left to right
        std::optional<QString> copyOf;
    };

    QHash<QString, Info> anims;
    QStringList order; // names in document order; a repeated name is listed again

    AnimData() = default;
    // The index of a sheet name in `folder` (the compiled-in art unless given); missing or unreadable:
    // the empty index.
    explicit AnimData(const QString& sheet, const QString& folder = {});

    static AnimData parse(const QByteArray& xml);
    const Info* find(const QString& name) const;
};

} // namespace kb
