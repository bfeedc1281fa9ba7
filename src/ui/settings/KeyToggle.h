#pragma once
// A switch row bound to one Bool of the store: it shows the key's value (stored, else
// registered, else the fallback; a value of another type counts as the fallback), writes the
// key at once when the user switches it, and follows the key when something else changes it.
// Its label is a title with an explanation under it.
#include "platform/store/Store.h"
#include "ui/settings/Form.h"

namespace kb {

class Label;
class Switch;

class KeyToggle : public FormRow {
public:
    KeyToggle(const QString& key, const QString& title, const QString& detail, bool fallback = true,
        QWidget* parent = nullptr);

    const QString& key() const { return m_key; }
    bool isOn() const;
    Switch* control() const { return m_switch; }
    Label* title() const { return m_title; }
    Label* detail() const { return m_detail; }

private:
    void load();

    QString m_key;
    bool m_fallback;
    Label* m_title;
    Label* m_detail;
    Switch* m_switch;
    Store::Observation m_observation;
};

} // namespace kb
