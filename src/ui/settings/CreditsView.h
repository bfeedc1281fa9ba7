#pragma once
// The Credits page: who drew the creatures, one section per artist from the credits file
// compiled into the program, then the other credits. The file is read each time the page is
// made; a file that breaks its form in any way (not an array, a member missing or of the wrong
// type) is not used at all, and the page says it could not be read.
#include <QScrollArea>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

class QLabel;

namespace kb {

class Label;

class CreditsView : public QScrollArea {
public:
    struct Entry {
        QString artist;
        QString contact;
        QString set;
        QString kind;
        QString license;
        QString source; // read, never shown
        QStringList parts;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    struct Artist {
        QString name;
        QString contact; // of the artist's first entry
        std::vector<Entry> entries;
    };

    // The group that comes after every other, whatever its letters: the project's own.
    static const QString lastArtist;
    // Where a handle such as "@name.example.social" leads.
    static const QString profilePrefix;

    // Reads the credits file at `path`, the compiled-in one unless given.
    explicit CreditsView(const QString& path = {}, QWidget* parent = nullptr);

    // The entries of a credits file; none when it breaks its form anywhere.
    static std::optional<std::vector<Entry>> decode(const QByteArray& json);
    // Entries grouped by artist in the page's order: the last artist after all others, the
    // others by their lower-cased names; each group's entries in file order.
    static std::vector<Artist> group(const std::vector<Entry>& entries);
    // Where a contact leads: a web address as it is (http and https only), a handle with a dot
    // to its profile; none for anything else.
    static std::optional<QUrl> link(const QString& contact);
    // The host of a link as the page shows it, "Link" when it has none.
    static QString linkText(const QUrl& url);

    const std::vector<Artist>& artists() const { return m_artists; }
    // Shown when the file could not be read.
    Label* problem() const { return m_problem; }
    QLabel* introduction() const { return m_introduction; }

private:
    std::vector<Artist> m_artists;
    Label* m_problem;
    QLabel* m_introduction;
};

} // namespace kb
