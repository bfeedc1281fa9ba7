#pragma once
// The installed applications from their desktop files in the XDG applications folders: the
// user's ($XDG_DATA_HOME/applications, ~/.local/share/applications by default) first, then each
// folder of $XDG_DATA_DIRS (/usr/local/share and /usr/share by default). An id found in an
// earlier folder hides the same id in later ones, as the menu specification says. Only the
// [Desktop Entry] keys Type, Name, Icon, NoDisplay and Hidden are read; nothing is ever run.
#include "platform/services/Applications.h"

#include <QByteArray>
#include <QStringList>

namespace kb {

class XdgApplications final : public Applications {
public:
    // `folders`: the applications folders in their order; the standard ones when not given.
    explicit XdgApplications(QStringList folders = standardFolders());

    std::vector<AppEntry> all() override;
    std::optional<AppEntry> find(const QString& id) override;

    static QStringList standardFolders();

    // One desktop file's entry. `listed` tells whether a menu would show it (no NoDisplay); none
    // when it is no application, has no name, or is Hidden (uninstalled for this user).
    struct Parsed {
        AppEntry app;
        bool listed = true;
    };
    static std::optional<Parsed> parse(const QByteArray& text, const QString& id);

private:
    QStringList m_folders;
};

} // namespace kb
