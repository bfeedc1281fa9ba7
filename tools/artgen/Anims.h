#pragma once
// What each animation does, as frames derived from the base poses.
#include "Frames.h"

namespace artgen {

// The frames of a named animation; empty for a name the generator does not know.
std::vector<Frame> framesOf(const QString& name, const Form& form);

// The pose held while eating from the hands.
Fx eatHoldPose();

} // namespace artgen
