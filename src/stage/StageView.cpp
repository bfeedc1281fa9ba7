#include "stage/StageView.h"

#include "platform/desktop/OverlayWindow.h"
#include "platform/layer/Layer.h"
#include "platform/layer/Renderer.h"
#include "stage/Pet.h"

namespace kb {

StageView::StageView(OverlayWindow& window, Size size) : m_root(Layer::make())
{
    m_root->setBounds({0, 0, size.width, size.height});
    m_root->setAnchorPoint({0, 0});
    m_root->setPosition({0, 0});
    m_renderer = std::make_unique<Renderer>(m_root, size, 1);
    OverlayWindow* target = &window;
    m_renderer->onFrame = [target](const QImage& image, const QRegion& damage) { target->present(image, damage); };
    m_renderer->setNeedsFrame();
}

StageView::~StageView() = default;

void StageView::addBody(Pet& pet) { m_root->addSublayer(pet.node); }

void StageView::place(Pet& pet, Point p) { pet.node->setPosition(p); }

bool StageView::shows(const Pet& pet) { return !pet.node->isHidden(); }

} // namespace kb
