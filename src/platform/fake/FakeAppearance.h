#pragma once
// The desktop's appearance for tests: a test turns it dark or light.
#include "platform/services/Appearance.h"

namespace kb {

class FakeAppearance final : public Appearance {
public:
    bool dark() const override { return m_dark; }
    void setDark(bool dark)
    {
        if (dark == m_dark)
            return;
        m_dark = dark;
        changed.notify();
    }

private:
    bool m_dark = false;
};

} // namespace kb
