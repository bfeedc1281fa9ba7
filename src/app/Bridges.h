#pragma once
// The records through which the dial and the settings window reach the companions without holding
// them (every closure keeps its own weak reference), the one-out rule of sending companions out from
// the dial, and the two providers every companion is given: the pointer's position and the point
// ball flights start and end at.
#include "platform/core/Geometry.h"
#include "ui/dial/PartyMember.h"
#include "ui/settings/PetControls.h"

#include <functional>
#include <memory>
#include <vector>

namespace kb {

class BallEffects;
class Companion;
class Pointer;
class Store;

using Party = std::vector<std::shared_ptr<Companion>>;
// Screen points to stage points.
using ToStage = std::function<Point(Point)>;

// The dial's view of one companion. Its toggle calls the companion back when it is out; otherwise
// it calls back every other companion that is out, writes the companion's store key under
// "party.out" and sends it out: at once when no other was out or busy with its ball, else 1.1 s
// later, and then only while it is still in its ball, "party.out" still names it and no other
// companion stands out or is coming out (each one still out is called back, and the send-out
// looks again 1.1 s later). So clicks however quick never leave two creatures out.
PartyMember partyMember(const std::shared_ptr<Companion>& companion, const Party& party, ToStage toStage,
    std::shared_ptr<BallEffects> fx, Store& store);

// The settings window's view of one companion.
PetControls petControls(const std::shared_ptr<Companion>& companion);

// The pointer's position as a stage point.
std::function<Point()> pointerProvider(Pointer& pointer, ToStage toStage);

} // namespace kb
