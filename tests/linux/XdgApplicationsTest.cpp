// The installed applications read from desktop files in applications folders made here: what a
// desktop file must say to count, ids of files in subfolders, and which folder wins an id.
#include "platform/linux/XdgApplications.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace kb {
namespace {

class XdgApplicationsTest : public ::testing::Test {
protected:
    QString folder(const QString& name)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }
    void write(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir;
};

TEST(XdgApplicationsParse, OnlyAnApplicationWithANameCounts)
{
    struct Case {
        const char* name;
        const char* text;
        std::optional<XdgApplications::Parsed> result;
    };
    const QString id = QStringLiteral("org.example.App");
    auto app = [&](const char* name, const char* icon, bool listed = true) {
        return XdgApplications::Parsed {AppEntry {id, QString::fromUtf8(name), QString::fromUtf8(icon)}, listed};
    };
    const Case cases[] = {
        {"plain", "[Desktop Entry]\nType=Application\nName=Editor\nIcon=accessories-text-editor\nExec=editor %F\n",
            app("Editor", "accessories-text-editor")},
        {"spaces, comments, escapes and translations",
            "# a comment\n[Desktop Entry]\nName[de]=Bearbeiter\nName = Text\\sEditor\nType=Application\n",
            app("Text Editor", "")},
        {"kept out of menus", "[Desktop Entry]\nType=Application\nName=Helper\nNoDisplay=true\n", app("Helper", "", false)},
        {"hidden (uninstalled)", "[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\n", std::nullopt},
        {"a link", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org\n", std::nullopt},
        {"no name", "[Desktop Entry]\nType=Application\nExec=x\n", std::nullopt},
        {"keys of an action only",
            "[Desktop Entry]\nType=Application\nName=Player\n[Desktop Action play]\nName=Play\nIcon=other\n",
            app("Player", "")},
        {"another group first", "[Something]\nType=Application\nName=X\n[Desktop Entry]\nType=Application\nName=X\n",
            std::nullopt},
        {"not a desktop file", "\x7f" "ELF\x02\x01", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = XdgApplications::parse(QByteArray(c.text), id);
        ASSERT_EQ(parsed.has_value(), c.result.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->app, c.result->app);
            EXPECT_EQ(parsed->listed, c.result->listed);
        }
    }
}

TEST_F(XdgApplicationsTest, TheEarlierFolderWinsAnIdAndSubfoldersJoinTheirNamesWithADash)
{
    const QString user = folder(QStringLiteral("user/applications"));
    const QString system = folder(QStringLiteral("system/applications"));
    write(system + "/org.example.Editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\n");
    write(user + "/org.example.Editor.desktop", "[Desktop Entry]\nType=Application\nName=My Editor\n");
    write(system + "/org.example.Mail.desktop", "[Desktop Entry]\nType=Application\nName=Mail\n");
    write(user + "/org.example.Mail.desktop", "[Desktop Entry]\nType=Application\nName=Mail\nHidden=true\n");
    write(system + "/vendor/tool.desktop", "[Desktop Entry]\nType=Application\nName=Another Tool\nIcon=/icons/tool.png\n");
    write(system + "/org.example.Daemon.desktop", "[Desktop Entry]\nType=Application\nName=Daemon\nNoDisplay=true\n");
    write(system + "/notes.txt", "[Desktop Entry]\nType=Application\nName=Notes\n");

    XdgApplications apps({user, system, dir.filePath(QStringLiteral("missing/applications"))});
    std::vector<AppEntry> all = apps.all();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], (AppEntry {"vendor-tool", "Another Tool", "/icons/tool.png"}));
    EXPECT_EQ(all[1], (AppEntry {"org.example.Editor", "My Editor", ""}));

    EXPECT_EQ(apps.find(QStringLiteral("org.example.Editor"))->name, QStringLiteral("My Editor"));
    EXPECT_EQ(apps.find(QStringLiteral("vendor-tool"))->name, QStringLiteral("Another Tool"));
    EXPECT_EQ(apps.find(QStringLiteral("org.example.Daemon"))->name, QStringLiteral("Daemon"));
    EXPECT_FALSE(apps.find(QStringLiteral("org.example.Mail")));
    for (const char* odd : {"", "..", "vendor/tool", "../system/applications/org.example.Editor"})
        EXPECT_FALSE(apps.find(QString::fromUtf8(odd))) << odd;
}

// Sets environment variables for its life, then puts back what was there.
struct Environment {
    ~Environment()
    {
        for (const auto& [name, value] : saved)
            value ? qputenv(name, *value) : qunsetenv(name);
    }
    void set(const char* name, std::optional<QByteArray> value)
    {
        if (!saved.contains(name))
            saved[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        value ? qputenv(name, *value) : qunsetenv(name);
    }
    std::map<const char*, std::optional<QByteArray>> saved;
};

TEST(XdgApplicationsFolders, TheUsersFolderComesFirstAndRelativeFoldersAreIgnored)
{
    Environment env;
    env.set("XDG_DATA_HOME", "/home/u/.data");
    env.set("XDG_DATA_DIRS", "/opt/share:relative/share::/usr/share/");
    EXPECT_EQ(XdgApplications::standardFolders(),
        (QStringList {"/home/u/.data/applications", "/opt/share/applications", "/usr/share/applications"}));
    env.set("XDG_DATA_HOME", "relative");
    env.set("XDG_DATA_DIRS", std::nullopt);
    EXPECT_EQ(XdgApplications::standardFolders(),
        (QStringList {QDir::homePath() + "/.local/share/applications", "/usr/local/share/applications",
            "/usr/share/applications"}));
}

} // namespace
} // namespace kb
