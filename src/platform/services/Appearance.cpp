#include "platform/services/Appearance.h"

namespace kb {

namespace {

class LightAppearance final : public Appearance {
public:
    bool dark() const override { return false; }
};

Appearance* g_shared = nullptr;

} // namespace

Appearance& Appearance::shared()
{
    static LightAppearance light;
    return g_shared ? *g_shared : light;
}

void Appearance::setShared(Appearance* appearance) { g_shared = appearance; }

} // namespace kb
