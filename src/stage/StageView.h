#pragma once
// The stage's content: a layer view over the stage's overlay window whose root holds every
// body's node, later bodies above earlier ones.
#include "platform/core/Geometry.h"
#include "platform/desktop/LayerView.h"

namespace kb {

class Pet;

class StageView : public LayerView {
public:
    explicit StageView(OverlayWindow& window) : LayerView(window) {}

    // Adds the body's node above the bodies added before.
    void addBody(Pet& pet);

    // Puts the body's feet at p at once.
    static void place(Pet& pet, Point p);
    // False while the body's node is hidden (a creature in its ball).
    static bool shows(const Pet& pet);
};

} // namespace kb
