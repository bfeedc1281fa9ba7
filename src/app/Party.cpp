#include "app/Party.h"

#include "mind/Companion.h"
#include "mind/StoreKeys.h"
#include "platform/layer/Layer.h"
#include "platform/store/Store.h"
#include "stage/Pet.h"
#include "stage/StageWindow.h"

namespace kb {

void keepOneOut(const Party& party, const Store& store)
{
    const std::optional<QString> named = store.string(StoreKeys::partyOut);
    std::shared_ptr<Companion> stays;
    for (const auto& c : party)
        if (c->isOut && named && c->store == *named) {
            stays = c;
            break;
        }
    for (const auto& c : party)
        if (!stays && c->isOut)
            stays = c;
    for (const auto& c : party) {
        if (c == stays || !c->isOut)
            continue;
        c->isOut = false;
        c->pet->node->setHidden(true);
    }
}

void placeBodies(StageWindow& stage, const Party& party, double width)
{
    const double n = double(party.size());
    for (size_t i = 0; i < party.size(); ++i)
        stage.add(*party[i]->pet, width * double(i + 1) / (n + 1));
}

} // namespace kb
