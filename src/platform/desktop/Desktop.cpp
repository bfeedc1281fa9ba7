#include "platform/desktop/Desktop.h"

namespace kb {

namespace {
Desktop* g_desktop = nullptr;
}

Desktop* Desktop::shared() { return g_desktop; }
void Desktop::setShared(Desktop* desktop) { g_desktop = desktop; }

} // namespace kb
