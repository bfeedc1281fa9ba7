#pragma once
// The choice of the electric line's home region, bound to "region" ("norvale" when it holds
// nothing else); the regional third form comes from Tolune.
#include "platform/store/Store.h"
#include "ui/settings/Form.h"

class QComboBox;

namespace kb {

class RegionPicker : public FormRow {
public:
    explicit RegionPicker(QWidget* parent = nullptr);
    QComboBox* picker() const { return m_picker; }

private:
    void load();

    QComboBox* m_picker;
    Store::Observation m_observation;
};

} // namespace kb
