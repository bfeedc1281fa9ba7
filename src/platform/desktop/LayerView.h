#pragma once
// A layer tree shown in an overlay window: a root layer as large as the window, its origin at the
// window's bottom-left corner, drawn by the layer renderer, which hands the window its own buffer
// (never a copy) with the part of each frame that changed; a frame that changes no pixel is not
// handed over at all. Frames run only while something in the tree changes or animates, so an
// idle view costs no wake-ups. The stage, the effects overlay and the dial's panel each
// host one.
#include <memory>

namespace kb {

class Layer;
class OverlayWindow;
class Renderer;

class LayerView {
public:
    // Shows the tree in `window`, which must outlive the view.
    explicit LayerView(OverlayWindow& window);
    ~LayerView();
    LayerView(const LayerView&) = delete;
    LayerView& operator=(const LayerView&) = delete;

    // The root layer: add what the window shows to it, in window points (y up).
    const std::shared_ptr<Layer>& layer() const { return m_root; }
    Renderer& renderer() { return *m_renderer; }
    OverlayWindow& window() const { return m_window; }

private:
    OverlayWindow& m_window;
    std::shared_ptr<Layer> m_root;
    std::unique_ptr<Renderer> m_renderer;
};

} // namespace kb
