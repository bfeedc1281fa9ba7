#pragma once
// The stage's content: the root layer that holds every body's node, drawn by the layer renderer
// into the stage's overlay window. The renderer draws only while something changes or animates
// and hands over only the damaged part, which is all the window repaints.
#include "platform/core/Geometry.h"

#include <memory>

namespace kb {

class Layer;
class OverlayWindow;
class Pet;
class Renderer;

class StageView {
public:
    StageView(OverlayWindow& window, Size size);
    ~StageView();

    const std::shared_ptr<Layer>& layer() const { return m_root; }
    Renderer& renderer() { return *m_renderer; }
    // Adds the body's node above the bodies added before.
    void addBody(Pet& pet);

    // Puts the body's feet at p at once.
    static void place(Pet& pet, Point p);
    // False while the body's node is hidden (a creature in its ball).
    static bool shows(const Pet& pet);

private:
    std::shared_ptr<Layer> m_root;
    std::unique_ptr<Renderer> m_renderer;
};

} // namespace kb
