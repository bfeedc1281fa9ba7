#pragma once
// The "In routine" switch of a trick animation, bound to "move.<name>": on while the key is
// absent or holds something other than a Bool, written at once when switched, and following the
// key when something else changes it. The companion leaves a trick that is off out of what it
// chooses on its own.
#include "platform/store/Store.h"

#include <QWidget>

namespace kb {

class Switch;

class MoveToggle : public QWidget {
public:
    explicit MoveToggle(const QString& key, QWidget* parent = nullptr);

    // "move." followed by the animation's name.
    static QString keyFor(const QString& name) { return QStringLiteral("move.") + name; }

    const QString& key() const { return m_key; }
    bool allowed() const;
    Switch* control() const { return m_switch; }

private:
    void load();

    QString m_key;
    Switch* m_switch;
    Store::Observation m_observation;
};

} // namespace kb
