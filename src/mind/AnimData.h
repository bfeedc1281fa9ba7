#pragma once
// The animation index of one sheet: for every animation its frame height, the ticks of its frames and
// the animation whose strip it reuses. Read from the "<sheet>-anim.xml" resource of the art folder.
#include <QByteArray>
#include <QHash>
#include <QSize>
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

        // Why strips cannot be cut for this entry from an image of `image` pixels: a tick count
        // outside 1 ... Anim::maxTicks, a negative frame height or one taller than the image, or
        // more frames than the image has columns. Nothing when they can. (A frame height of 0,
        // none given, makes the whole image one row.)
        std::optional<QString> problem(QSize image) const;
    };

    QHash<QString, Info> anims;
    QStringList order; // names in document order; a repeated name is listed again

    AnimData() = default;
    // The index of a sheet name in `folder` (the compiled-in art unless given); missing or unreadable:
    // the empty index.
    explicit AnimData(const QString& sheet, const QString& folder = {});

    // Numbers are read as written; one too large for an int reads as the largest of its sign, so
    // that the checks above see it for what it is.
    static AnimData parse(const QByteArray& xml);
    const Info* find(const QString& name) const;
};

} // namespace kb
