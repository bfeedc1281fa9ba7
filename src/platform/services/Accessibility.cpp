#include "platform/services/Accessibility.h"

namespace kb {

namespace {

class NoAccessibility final : public Accessibility {
public:
    bool enabled() const override { return false; }
    void refresh() override {}
    void enable() override {}
};

Accessibility* g_shared = nullptr;

} // namespace

Accessibility& Accessibility::shared()
{
    static NoAccessibility none;
    return g_shared ? *g_shared : none;
}

void Accessibility::setShared(Accessibility* accessibility) { g_shared = accessibility; }

} // namespace kb
