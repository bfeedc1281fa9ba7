// The Credits page: the credits file read strictly (one flaw rejects it all and the page says
// so), the artists grouped with the first contact of each and sorted with the project's own
// last, which contacts become links and to where, and names shown as plain text.
#include "SettingsFixture.h"

#include "ui/settings/CreditsView.h"
#include "ui/settings/Form.h"
#include "ui/settings/Label.h"
#include "ui/settings/LinkButton.h"

#include <QTemporaryDir>

namespace kb::test {
namespace {

QByteArray entry(const QString& artist, const QString& contact = QStringLiteral("somewhere"),
    const QString& set = QStringLiteral("Set"))
{
    return QStringLiteral(R"({"artist": "%1", "contact": "%2", "set": "%3", "kind": "sprites", "license": "Free",
        "source": "a secret place", "parts": ["Idle", "Walk"]})")
        .arg(artist, contact, set)
        .toUtf8();
}

class CreditsTest : public SettingsTest {
protected:
    // A credits file of these bytes, for a page to read.
    QString file(const QByteArray& bytes)
    {
        const QString path = folder.filePath(QStringLiteral("credits-%1.json").arg(++files));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    static QStringList texts(const QWidget* page)
    {
        QStringList all;
        for (const Label* label : allOf<Label>(page))
            all << label->text();
        return all;
    }

    QTemporaryDir folder;
    int files = 0;
};

TEST_F(CreditsTest, AFileWithAnyFlawIsNotUsedAtAll)
{
    const QByteArray good = entry(QStringLiteral("Alice"));
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case rejected[] = {
        {"not JSON", "[{\"artist\": "},
        {"an object, not an array", "{\"artist\": \"Alice\"}"},
        {"an entry that is not an object", "[" + good + ", 3]"},
        {"a member missing",
            R"([{"artist": "A", "contact": "c", "set": "s", "kind": "k", "license": "l", "parts": []}])"},
        {"a number for a text",
            R"([{"artist": 7, "contact": "c", "set": "s", "kind": "k", "license": "l", "source": "x", "parts": []}])"},
        {"parts not a list",
            R"([{"artist": "A", "contact": "c", "set": "s", "kind": "k", "license": "l", "source": "x", "parts": "Idle"}])"},
        {"a part that is not text",
            R"([{"artist": "A", "contact": "c", "set": "s", "kind": "k", "license": "l", "source": "x", "parts": ["a", null]}])"},
        {"a null for a text",
            R"([{"artist": "A", "contact": null, "set": "s", "kind": "k", "license": "l", "source": "x", "parts": []}])"},
    };
    for (const Case& c : rejected) {
        SCOPED_TRACE(c.name);
        // One good entry before the flaw changes nothing.
        EXPECT_EQ(CreditsView::decode(c.bytes), std::nullopt);
        CreditsView page(file(c.bytes));
        EXPECT_TRUE(page.artists().empty());
        EXPECT_FALSE(page.problem()->isHidden());
        EXPECT_TRUE(page.findChildren<LinkButton*>().isEmpty());
    }

    // Members beyond the seven are ignored; an empty list is a file without artists.
    const QByteArray extra =
        R"([{"artist": "A", "contact": "c", "set": "s", "kind": "k", "license": "l", "source": "x", "parts": [], "year": 2024}])";
    ASSERT_TRUE(CreditsView::decode(extra));
    EXPECT_EQ(CreditsView::decode(extra)->front().artist, QStringLiteral("A"));
    EXPECT_EQ(CreditsView::decode("[]"), std::optional(std::vector<CreditsView::Entry>()));
    CreditsView fine(file("[" + good + "]"));
    EXPECT_EQ(fine.artists().size(), 1u);
    EXPECT_TRUE(fine.problem()->isHidden());

    // A file that is not there cannot be read either.
    CreditsView missing(folder.filePath(QStringLiteral("none.json")));
    EXPECT_FALSE(missing.problem()->isHidden());
}

TEST_F(CreditsTest, ArtistsAreGroupedAndSortedWithTheProjectLast)
{
    const QByteArray bytes = "[" + entry(CreditsView::lastArtist, QStringLiteral("https://one.example/")) + ","
        + entry(QStringLiteral("bob"), QStringLiteral("https://bob.example/"), QStringLiteral("First")) + ","
        + entry(QStringLiteral("carol")) + "," + entry(QStringLiteral("Alice")) + ","
        + entry(QStringLiteral("bob"), QStringLiteral("https://other.example/"), QStringLiteral("Second")) + ","
        + entry(CreditsView::lastArtist.toUpper()) + "]";
    const std::vector<CreditsView::Artist> artists = CreditsView::group(*CreditsView::decode(bytes));
    QStringList names;
    for (const CreditsView::Artist& artist : artists)
        names << artist.name;
    // The project's name in other letters is just another artist.
    EXPECT_EQ(names, (QStringList {"Alice", "bob", "carol", CreditsView::lastArtist.toUpper(), CreditsView::lastArtist}));
    const CreditsView::Artist& bob = artists[1];
    EXPECT_EQ(bob.contact, QStringLiteral("https://bob.example/"));
    ASSERT_EQ(bob.entries.size(), 2u);
    EXPECT_EQ(bob.entries[0].set, QStringLiteral("First"));
    EXPECT_EQ(bob.entries[1].set, QStringLiteral("Second"));

    // On the page: bob's header links to his first contact only.
    CreditsView page(file(bytes));
    QStringList links;
    for (const LinkButton* link : page.findChildren<LinkButton*>())
        links << link->url().toString();
    EXPECT_TRUE(links.contains(QStringLiteral("https://bob.example/")));
    EXPECT_FALSE(links.contains(QStringLiteral("https://other.example/")));
}

TEST_F(CreditsTest, OnlyWebAddressesAndHandlesWithADotBecomeLinks)
{
    struct Case {
        const char* contact;
        std::optional<QString> url;
        QString text;
    };
    const QString profile = CreditsView::profilePrefix;
    const Case cases[] = {
        {"https://art.example/gallery", QStringLiteral("https://art.example/gallery"), QStringLiteral("art.example")},
        {" <http://art.example/> ", QStringLiteral("http://art.example/"), QStringLiteral("art.example")},
        {"https://bücher.example/", QStringLiteral("https://bücher.example/"), QStringLiteral("xn--bcher-kva.example")},
        {"@pixels.example.social", profile + QStringLiteral("pixels.example.social"), QStringLiteral("bsky.app")},
        {"@a/b?c#d.e", profile + QStringLiteral("a%2Fb%3Fc%23d.e"), QStringLiteral("bsky.app")},
        {"@pixels", std::nullopt, {}},
        {"Drawn by hand, with love.", std::nullopt, {}},
        {"javascript:alert(1).http", std::nullopt, {}},
        {"httpx://art.example/", std::nullopt, {}},
        {"http-ish text", std::nullopt, {}},
        {"https://art example/", std::nullopt, {}},
        {"\thttps://art.example/", std::nullopt, {}},
        {"", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contact);
        const std::optional<QUrl> url = CreditsView::link(QString::fromUtf8(c.contact));
        ASSERT_EQ(url.has_value(), c.url.has_value());
        if (!url)
            continue;
        EXPECT_EQ(*url, QUrl(*c.url));
        EXPECT_TRUE(url->scheme() == QLatin1String("https") || url->scheme() == QLatin1String("http"));
        EXPECT_EQ(CreditsView::linkText(*url), c.text);
    }
    EXPECT_EQ(CreditsView::linkText(QUrl(QStringLiteral("https:nowhere"))), QStringLiteral("Link"));
}

TEST_F(CreditsTest, NamesAndPartsAreShownAsTheyAreAndTheSourceNever)
{
    const QByteArray bytes = QByteArrayLiteral(R"([
        {"artist": "<b>Bold</b> & co", "contact": "https://art.example/", "set": "Night <i>set</i>", "kind": "sprites",
         "license": "CC0", "source": "https://hidden.example/source", "parts": []},
        {"artist": "<b>Bold</b> & co", "contact": "x", "set": "Day", "kind": "portraits", "license": "CC0",
         "source": "https://hidden.example/source", "parts": ["Idle", "Walk"]}])");
    CreditsView page(file(bytes));
    const QStringList shown = texts(&page);
    EXPECT_TRUE(shown.contains(QStringLiteral("<b>Bold</b> & co")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Night <i>set</i> · sprites")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Idle, Walk")));
    // The first entry has no parts: an empty second line.
    const int night = int(shown.indexOf(QStringLiteral("Night <i>set</i> · sprites")));
    ASSERT_GE(night, 0);
    EXPECT_EQ(shown.value(night + 1), QString());
    EXPECT_EQ(shown.value(night + 2), QStringLiteral("CC0"));
    for (const QString& text : shown)
        EXPECT_FALSE(text.contains(QStringLiteral("hidden.example"))) << text.toStdString();
    for (const Label* label : allOf<Label>(&page))
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST_F(CreditsTest, TheShippedFileCreditsTheProjectsOwnArt)
{
    CreditsView page;
    EXPECT_TRUE(page.problem()->isHidden());
    ASSERT_FALSE(page.artists().empty());
    EXPECT_EQ(page.artists().back().name, CreditsView::lastArtist);

    EXPECT_TRUE(page.introduction()->text().contains(QStringLiteral("the project's own pixel art")));
}

} // namespace
} // namespace kb::test
