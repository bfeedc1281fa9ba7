#pragma once
// "Stays behind these apps": the applications the creatures stay behind, one row each in stored
// order with its icon and name (the bare id when it is not installed) and a remove button, then
// "Add App…". Bound to "behindApps" (desktop-file ids, one per line); greyed as a whole while
// "Walks over your apps" ("overApps") is off.
#include "platform/store/Store.h"
#include "ui/settings/Form.h"

#include <QStringList>

#include <functional>
#include <optional>

class QAbstractButton;
class QPushButton;

namespace kb {

class BehindApps : public FormSection {
public:
    explicit BehindApps(QWidget* parent = nullptr);

    // The ids of a stored value: split at line feeds, empty lines dropped, in order.
    static QStringList ids(const QString& raw);
    // The stored value after adding the chosen ids: those already listed before the choice are
    // dropped, the rest appended in order; blank lines go.
    static QString adding(const QString& raw, const QStringList& chosen);
    // The stored value without any line holding `id`; blank lines go.
    static QString removing(const QString& raw, const QString& id);

    // Asks the user for applications to add; none when cancelled. The application chooser
    // unless a test puts its own.
    std::function<std::optional<QStringList>(QWidget* parent)> choose;

    QPushButton* addButton() const { return m_add; }
    // The remove button of the row of each listed id, in order.
    std::vector<QAbstractButton*> removeButtons() const;

private:
    void load();
    void add();
    void remove(const QString& id);

    QPushButton* m_add;
    Store::Observation m_listObservation;
    Store::Observation m_overAppsObservation;
};

} // namespace kb
