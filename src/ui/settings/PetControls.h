#pragma once
// The settings window's view of one companion, keyed by its store key. The window never holds a
// companion: every closure reaches it through a weak reference of its own, and answers an empty
// list (or does nothing) once it is gone. The delegate builds one per companion, in party order,
// each time the window is asked for.
#include "mind/Brain.h"
#include "mind/PetStats.h"
#include "stage/Anim.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace kb {

struct PetControls {
    QString id;
    std::function<PetStats()> stats;
    // Every named animation of the current look, in the order of its index.
    std::function<std::vector<std::pair<QString, Anim>>()> animations;
    // One strip per direction row of the named animation.
    std::function<std::vector<Anim>(const QString& name)> directions;
    // The names of the companion's trick animations.
    std::function<QStringList()> playful;
    // Plays the named animation now when the companion is out and free.
    std::function<void(const QString& name)> perform;
    std::function<void()> restart;
    // The last decision, for the explainer.
    std::function<Why()> why;
};

} // namespace kb
