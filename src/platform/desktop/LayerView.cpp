#include "platform/desktop/LayerView.h"

#include "platform/desktop/OverlayWindow.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Renderer.h"

#include <QImage>
#include <QRegion>

namespace kb {

LayerView::LayerView(OverlayWindow& window) : m_window(window), m_root(Layer::make())
{
    const Size size = window.frame().size;
    m_root->setBounds({0, 0, size.width, size.height});
    m_root->setAnchorPoint({0, 0});
    m_root->setPosition({0, 0});
    m_renderer = std::make_unique<Renderer>(m_root, size, 1, [&window](QSize pixels) { return window.makeBuffer(pixels); });
    m_renderer->onFrame = [&window](const QImage& image, const QRegion& damage) { window.present(image, damage); };
    m_renderer->setNeedsFrame();
}

LayerView::~LayerView()
{
    // The window keeps the renderer's buffer, which goes with the renderer.
    m_window.present(QImage(), QRegion());
}

} // namespace kb
