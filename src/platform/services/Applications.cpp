#include "platform/services/Applications.h"

namespace kb {

namespace {

class NoApplications final : public Applications {
public:
    std::vector<AppEntry> all() override { return {}; }
    std::optional<AppEntry> find(const QString&) override { return std::nullopt; }
};

Applications* g_shared = nullptr;

} // namespace

Applications& Applications::shared()
{
    static NoApplications none;
    return g_shared ? *g_shared : none;
}

void Applications::setShared(Applications* applications) { g_shared = applications; }

} // namespace kb
