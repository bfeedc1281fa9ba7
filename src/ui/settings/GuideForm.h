#pragma once
// One form of a line as the Moves page offers it: a stage, and for the electric line's third
// stage whether it is the regional form.
#include "mind/Growth.h"

#include <vector>

namespace kb {

struct GuideForm {
    Stage stage = Stage::egg;
    bool tolune = false;

    // "boltkit-tolune" for the regional form, else the stage's raw value.
    QString id() const;
    // "Tolunan Boltkit" for the regional form, else the stage's name.
    QString name() const;

    // The forms of a line in the order the page lists them.
    static std::vector<GuideForm> line(bool ghost);

    friend bool operator==(const GuideForm&, const GuideForm&) = default;
};

} // namespace kb
