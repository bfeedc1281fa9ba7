#include "ui/settings/CreditsView.h"

#include "mind/Sheets.h"
#include "ui/settings/Form.h"
#include "ui/settings/Label.h"
#include "ui/settings/LinkButton.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace kb {

const QString CreditsView::lastArtist = QStringLiteral("The Kinbloom team");
const QString CreditsView::profilePrefix = QStringLiteral("https://bsky.app/profile/");

namespace {

// A member that must be there and be a string.
bool text(const QJsonObject& object, const char* key, QString& out)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

bool texts(const QJsonObject& object, const char* key, QStringList& out)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isArray())
        return false;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString())
            return false;
        out << item.toString();
    }
    return true;
}

// The artist's name over its entries, with its link when its contact gives one.
FormSection* artistSection(const CreditsView::Artist& artist)
{
    auto* section = new FormSection;
    auto* header = new QHBoxLayout;
    header->setContentsMargins(6, 0, 6, 0);
    auto* name = new Label(artist.name, TextStyle::callout, Tone::secondary);
    name->setStyle(TextStyle::callout, QFont::DemiBold);
    header->addWidget(name, 1);
    if (const std::optional<QUrl> url = CreditsView::link(artist.contact)) {
        auto* link = new LinkButton(CreditsView::linkText(*url), *url);
        link->setFont(styleFont(TextStyle::caption));
        header->addWidget(link, 0, Qt::AlignVCenter);
    }
    // The name and the link stand in the header in place of the section's own title.
    auto* top = new QWidget;
    top->setLayout(header);
    section->addHeaderWidget(top);
    for (const CreditsView::Entry& entry : artist.entries) {
        auto* row = new FormRow;
        auto* lines = new QVBoxLayout;
        lines->setSpacing(2);
        auto* title = new Label(entry.set + QStringLiteral(" · ") + entry.kind, TextStyle::callout);
        title->setStyle(TextStyle::callout, QFont::Medium);
        lines->addWidget(title);
        lines->addWidget(new Label(entry.parts.join(QStringLiteral(", ")), TextStyle::caption, Tone::secondary));
        lines->addWidget(new Label(entry.license, TextStyle::caption2, Tone::tertiary));
        row->row()->addLayout(lines, 1);
        section->addRow(row);
    }
    return section;
}

} // namespace

CreditsView::CreditsView(const QString& path, QWidget* parent)
    : QScrollArea(parent), m_problem(new Label(QStringLiteral("The list of artists could not be read."),
                               TextStyle::callout, Tone::secondary))
{
    setUpPageScrolling(this);

    std::optional<std::vector<Entry>> entries;
    if (path.isEmpty())
        Sheets::registerResources();
    QFile file(path.isEmpty() ? QStringLiteral(":/credits.json") : path);
    if (file.open(QIODevice::ReadOnly))
        entries = decode(file.readAll());
    if (entries)
        m_artists = group(*entries);

    auto* form = new Form;
    form->setAutoFillBackground(false);
    auto* intro = new FormSection;
    auto* words = new FormRow;
    // Our own words, so the one piece of markup in them is ours too.
    auto* paragraph = m_introduction = new QLabel(QStringLiteral(
        "Every creature sprite and portrait in Kinbloom is **the project's own pixel art**, drawn as text in its "
        "sources and turned into pictures when it is built. Thank you to everyone below who drew them."));
    paragraph->setTextFormat(Qt::MarkdownText);
    paragraph->setWordWrap(true);
    paragraph->setFont(styleFont(TextStyle::body));
    words->row()->addWidget(paragraph, 1);
    intro->addRow(words);
    form->add(intro);

    if (!entries) {
        auto* trouble = new FormSection;
        auto* row = new FormRow;
        row->row()->addWidget(m_problem, 1);
        trouble->addRow(row);
        form->add(trouble);
    }
    for (const Artist& artist : m_artists)
        form->add(artistSection(artist));

    auto* also = new FormSection(QStringLiteral("Also"));
    for (const QString& line : {QStringLiteral("Learnsets, growth rates, natures and encyclopedia texts: written for "
                                               "Kinbloom."),
             QStringLiteral("Egg, berries, Thunder Stone, Zorb Ball, hearts and sparks: pixel art made for Kinbloom.")}) {
        auto* row = new FormRow;
        row->row()->addWidget(new Label(line, TextStyle::body), 1);
        also->addRow(row);
    }
    auto* notice = new FormRow;
    notice->row()->addWidget(new Label(QStringLiteral("Kinbloom is an independent project and not for sale; its "
                                                      "creatures, their names and their art are its own."),
                                 TextStyle::caption, Tone::secondary),
        1);
    also->addRow(notice);
    form->add(also);
    form->finish();
    setWidget(form);
}

std::optional<std::vector<CreditsView::Entry>> CreditsView::decode(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    std::vector<Entry> entries;
    for (const QJsonValue& item : document.array()) {
        if (!item.isObject())
            return std::nullopt;
        const QJsonObject object = item.toObject();
        Entry entry;
        if (!text(object, "artist", entry.artist) || !text(object, "contact", entry.contact)
            || !text(object, "set", entry.set) || !text(object, "kind", entry.kind)
            || !text(object, "license", entry.license) || !text(object, "source", entry.source)
            || !texts(object, "parts", entry.parts))
            return std::nullopt;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<CreditsView::Artist> CreditsView::group(const std::vector<Entry>& entries)
{
    std::vector<Artist> artists;
    for (const Entry& entry : entries) {
        auto found = std::find_if(artists.begin(), artists.end(), [&](const Artist& a) { return a.name == entry.artist; });
        if (found == artists.end()) {
            artists.push_back({entry.artist, entry.contact, {}});
            found = artists.end() - 1;
        }
        found->entries.push_back(entry);
    }
    std::stable_sort(artists.begin(), artists.end(), [](const Artist& a, const Artist& b) {
        const bool aLast = a.name == lastArtist;
        const bool bLast = b.name == lastArtist;
        if (aLast != bLast)
            return bLast;
        if (aLast)
            return false;
        return a.name.toLower() < b.name.toLower();
    });
    return artists;
}

std::optional<QUrl> CreditsView::link(const QString& contact)
{
    // Angle brackets and spaces around an address are trimmed; other white space stays.
    qsizetype from = 0;
    qsizetype to = contact.size();
    auto trimmed = [](QChar c) { return c == u'<' || c == u'>' || c == u' '; };
    while (from < to && trimmed(contact.at(from)))
        ++from;
    while (to > from && trimmed(contact.at(to - 1)))
        --to;
    const QString text = contact.mid(from, to - from);

    if (text.startsWith(QLatin1String("http"))) {
        const QUrl url(text, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            return std::nullopt;
        return url;
    }
    if (text.startsWith(u'@') && text.contains(u'.')) {
        // The handle is one escaped path segment of the profile address, whatever it holds.
        const QUrl url = QUrl::fromEncoded(profilePrefix.toUtf8() + QUrl::toPercentEncoding(text.mid(1)), QUrl::StrictMode);
        if (!url.isValid())
            return std::nullopt;
        return url;
    }
    return std::nullopt;
}

QString CreditsView::linkText(const QUrl& url)
{
    const QString host = url.host(QUrl::FullyEncoded);
    return host.isEmpty() ? QStringLiteral("Link") : host;
}

} // namespace kb
