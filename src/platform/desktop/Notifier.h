#pragma once
// A desktop event several parts listen to (the stage, the hot key, the companions). A listener
// stays subscribed while it holds the token.
#include "platform/core/Listeners.h"

namespace kb {

using Notifier = Listeners<>;

} // namespace kb
