#pragma once
// Accessibility for tests: the test says whether it is on; refreshes and the user's requests to
// switch it on are counted, and a request turns it on only when the test lets it.
#include "platform/services/Accessibility.h"

namespace kb {

class FakeAccessibility final : public Accessibility {
public:
    bool on = false;          // what the next refresh hears
    bool enableWorks = true;  // whether enable() turns it on
    int refreshes = 0;
    int enables = 0;

    bool enabled() const override { return m_heard; }
    void refresh() override
    {
        ++refreshes;
        hear(on);
    }
    void enable() override
    {
        ++enables;
        if (enableWorks)
            on = true;
    }

    // The answer arrives now, without a refresh.
    void hear(bool value)
    {
        if (value == m_heard)
            return;
        m_heard = value;
        changed.notify();
    }

private:
    bool m_heard = false;
};

} // namespace kb
