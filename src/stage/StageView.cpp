#include "stage/StageView.h"

#include "platform/layer/Layer.h"
#include "stage/Pet.h"

namespace kb {

void StageView::addBody(Pet& pet) { layer()->addSublayer(pet.node); }

void StageView::place(Pet& pet, Point p) { pet.node->setPosition(p); }

bool StageView::shows(const Pet& pet) { return !pet.node->isHidden(); }

} // namespace kb
