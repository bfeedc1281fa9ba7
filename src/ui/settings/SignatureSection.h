#pragma once
// A creature line's own tricks on its page: the electric line's region and its three facts, or
// the ghost line's facts and the switches of its tricks (bound to "grimlet.<switch>", on while
// absent). Any other companion has no such section: it stays empty and hidden.
#include "ui/settings/Form.h"

namespace kb {

class SignatureSection : public FormSection {
public:
    // The section of the companion with this store key.
    explicit SignatureSection(const QString& id, QWidget* parent = nullptr);
    bool empty() const { return m_empty; }

private:
    bool m_empty = false;
};

} // namespace kb
