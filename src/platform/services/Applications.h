#pragma once
// The applications installed for the user, as their desktop files describe them: the id the
// window list knows them by (the desktop-file id), the name to show and the icon. Only read,
// never started.
#include <QString>

#include <optional>
#include <vector>

namespace kb {

struct AppEntry {
    QString id;   // the desktop-file id, "org.gnome.Nautilus" for org.gnome.Nautilus.desktop
    QString name; // as shown to the user
    QString icon; // an icon-theme name or an absolute path; empty when the entry names none
    friend bool operator==(const AppEntry&, const AppEntry&) = default;
};

class Applications {
public:
    virtual ~Applications() = default;

    // The applications a menu would list, sorted by name.
    virtual std::vector<AppEntry> all() = 0;
    // The installed application with this id (also one a menu would not list); none when there
    // is none.
    virtual std::optional<AppEntry> find(const QString& id) = 0;

    // The program's applications; none until a backend is installed.
    static Applications& shared();
    static void setShared(Applications* applications);
};

} // namespace kb
