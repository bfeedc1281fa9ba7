#pragma once
// Installed applications for tests: the list the test sets, in the order it sets it; find()
// also knows the hidden ones.
#include "platform/services/Applications.h"

namespace kb {

class FakeApplications final : public Applications {
public:
    std::vector<AppEntry> listed;
    std::vector<AppEntry> unlisted; // installed, but no menu shows them

    std::vector<AppEntry> all() override { return listed; }
    std::optional<AppEntry> find(const QString& id) override
    {
        for (const auto* list : {&listed, &unlisted})
            for (const AppEntry& app : *list)
                if (app.id == id)
                    return app;
        return std::nullopt;
    }
};

} // namespace kb
