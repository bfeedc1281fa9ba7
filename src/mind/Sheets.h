#pragma once
// The sprite set of one sheet name: the body roles the mind plays, each resolved from its candidate
// animations, the still gaze frames, the held eating frame, every animation of the index by name, and
// the extra roles a species defines. Built once per look and never changed; the companion replaces it.
// A strip keeps only its own row of its image: each row is cut once and shared by every set, strip
// and layer that uses it, and what nothing uses any more is let go.
#include "mind/AnimData.h"
#include "stage/Anim.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace kb {

struct Sheets {
    using Roles = QHash<QString, QStringList>;

    Anim walk, idle, sleep, hop, charge, shock, pose, hurt, crash, eat, faint, wake, nod, leap, tumble, twirl,
        pain, stretch, dance;
    Anim lookUp;
    Anim lookDown;
    bool canEat = false;
    std::optional<Anim> eatHold;
    std::vector<std::pair<QString, Anim>> all;
    QString species;
    AnimData data;
    Roles roles;

    Sheets() = default;
    // Loads the set from `folder` (the compiled-in art unless given).
    Sheets(const QString& sheet, const Roles& roles, const QString& folder = {});

    // The compiled-in set of a sheet name, built on first request and shared afterwards.
    static const Sheets& load(const QString& sheet, const Roles& roles = {});

    // One direction row of one animation (its copy source's image, frame height and ticks).
    static std::optional<Anim> sheet(const QString& sheet, const AnimData& data, const QString& name, int row,
        std::optional<double> feet, const QString& folder = {});

    std::optional<Anim> role(const QString& role) const;
    std::optional<QString> roleName(const QString& role) const;
    std::optional<Anim> anim(const QString& name) const;
    // The animation's strips for up to eight directions, in row order.
    std::vector<Anim> directions(const QString& name) const;

    // Where the art lives: the compiled-in folder unless one is given, and its named images.
    // `registerResources` makes the compiled-in art (":/art/...") and ":/credits.json" readable; the
    // loaders here call it, anything else that reads them calls it first.
    static void registerResources();
    static QString artFolder();
    static QString resourcePath(const QString& folder, const QString& name, const QString& extension);
    // A named image, premultiplied; decoded unless someone still holds it, and kept no longer.
    static QImage namedImage(const QString& folder, const QString& name);

private:
    QString folder;
};

} // namespace kb
