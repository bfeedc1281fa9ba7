#pragma once
// The chooser behind "Add App…": a modal list of the installed applications (the ones a menu
// shows, from their desktop files), with their icons and names, from which the user picks one
// or more. Nothing picked is ever started.
#include "platform/services/Applications.h"

#include <QDialog>
#include <QIcon>
#include <QStringList>

#include <optional>

class QListWidget;
class QPushButton;

namespace kb {

// The icon a desktop file names (a theme name or an absolute path); null when there is none.
QIcon entryIcon(const AppEntry& app);

class AppPicker : public QDialog {
public:
    explicit AppPicker(std::vector<AppEntry> apps, QWidget* parent = nullptr);

    // The ids of the chosen applications, top to bottom.
    QStringList chosen() const;
    QListWidget* list() const { return m_list; }
    QPushButton* addButton() const { return m_add; }

    // Runs the chooser over the installed applications; none when the user cancels.
    static std::optional<QStringList> choose(QWidget* parent);

private:
    QListWidget* m_list;
    QPushButton* m_add;
};

} // namespace kb
