// The switches: their groups and defaults, the move of renamed trick keys, the apps to stay behind.
#include "platform/core/VirtualLoop.h"
#include "platform/store/JsonStore.h"
#include "platform/store/MemoryStore.h"
#include "mind/Setting.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

using namespace kb;

TEST(SettingCases, KeysAndGroupsInDeclarationOrder)
{
    // The switches of each group, in the order the General page and the onboarding show them.
    const std::map<Setting::Group::Case, QStringList> byGroup = {
        {Setting::Group::where, {"overApps"}},
        {Setting::Group::moving, {"greetings", "exploreFiles"}},
        {Setting::Group::deleting, {"thunderbolt", "downloadsGuard"}},
        {Setting::Group::care, {"relationship", "faces", "hunger", "chatter"}},
        {Setting::Group::mac, {"music", "awayNaps", "hideOnCamera", "heat", "wifi", "breakReminder"}},
        {Setting::Group::notifications, {"notifications"}},
    };
    const QStringList order = {"relationship", "faces",       "greetings",     "hunger",
                               "exploreFiles", "music",       "awayNaps",      "hideOnCamera",
                               "heat",         "wifi",        "thunderbolt",   "breakReminder",
                               "overApps",     "notifications", "downloadsGuard", "chatter"};
    QStringList keys;
    std::map<Setting::Group::Case, QStringList> grouped;
    for (Setting s : Setting::allCases()) {
        keys.append(rawValue(s));
        grouped[s.group()].append(rawValue(s));
        EXPECT_EQ(parseSetting(rawValue(s)), s);
        EXPECT_FALSE(s.title().isEmpty());
        EXPECT_FALSE(s.detail().isEmpty());
    }
    EXPECT_EQ(keys, order);
    const QSet<Setting> asQtSet(Setting::allCases().begin(), Setting::allCases().end());
    const std::unordered_set<Setting> asStdSet(Setting::allCases().begin(), Setting::allCases().end());
    EXPECT_EQ(asQtSet.size(), 16);
    EXPECT_EQ(asStdSet.size(), 16u);
    EXPECT_EQ(grouped, byGroup);

    EXPECT_EQ(parseSetting(QStringLiteral("Thunderbolt")), std::nullopt);
    EXPECT_EQ(parseSetting(QString()), std::nullopt);
    QStringList titles;
    for (Setting::Group g : Setting::Group::allCases())
        titles.append(rawValue(g));
    EXPECT_EQ(titles, (QStringList{"Where they can go", "Moving around", "Deleting files", "Care and feelings",
                                   "Your computer", "Notifications"}));
    EXPECT_EQ(parseSettingGroup(QStringLiteral("Your computer")), Setting::Group(Setting::Group::mac));
    EXPECT_EQ(parseSettingGroup(QStringLiteral("your computer")), std::nullopt);
}

TEST(SettingDefaults, AnEmptyStoreReadsEverySwitchOnButBreakRemindersAndStoresNothing)
{
    VirtualLoop loop;
    MemoryStore store;
    Setting::registerDefaults(store);
    for (Setting s : Setting::allCases()) {
        SCOPED_TRACE(qPrintable(rawValue(s)));
        EXPECT_EQ(store.boolean(rawValue(s)), s != Setting::breakReminder);
    }
    EXPECT_EQ(store.integer(QStringLiteral("breakMinutes")), 60);
    EXPECT_TRUE(Setting::behindApps(store).isEmpty());
    EXPECT_TRUE(store.stored().isEmpty());
}

TEST(SettingDefaults, ASwitchTurnedOffStaysOffAfterARestart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.json"));
    VirtualLoop loop;
    {
        JsonStore store(path);
        Setting::registerDefaults(store);
        store.set(rawValue(Setting::faces), false);
        store.set(rawValue(Setting::breakReminder), true);
    }
    JsonStore store(path);
    Setting::registerDefaults(store);
    EXPECT_EQ(store.boolean(QStringLiteral("faces")), false);
    EXPECT_EQ(store.boolean(QStringLiteral("breakReminder")), true);
    EXPECT_EQ(store.boolean(QStringLiteral("hunger")), true);
    EXPECT_FALSE(store.contains(QStringLiteral("hunger")));
}

TEST(SettingDefaults, RenamedTrickKeysMoveOnceAndNeverTurnATrickOffByMistake)
{
    struct Case {
        const char* what;
        QVariantMap before;
        QVariantMap after;
    };
    const auto key = [](const char* name) { return QStringLiteral("move.") + QString::fromLatin1(name); };
    const std::vector<Case> cases = {
        {"nothing stored", {}, {}},
        {"old key only, off", {{key("Stretch"), false}}, {{key("DeepBreath"), false}}},
        {"old key only, on", {{key("Somersault"), true}}, {{key("Tumble"), true}}},
        {"old off, new on: the new one stays", {{key("Twirl"), false}, {key("Rotate"), true}}, {{key("Rotate"), true}}},
        {"new key only", {{key("Tumble"), false}}, {{key("Tumble"), false}}},
        {"old key not a Bool counts as on", {{key("Dance"), QStringLiteral("no")}}, {}},
        {"old key a number counts as on", {{key("Dance"), 0}}, {}},
        {"old key not a Bool, new off", {{key("Dance"), 1.5}, {key("Double"), false}}, {{key("Double"), false}}},
        {"other trick keys untouched", {{key("Lick"), false}, {key("Stretch"), true}},
         {{key("Lick"), false}, {key("DeepBreath"), true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualLoop loop;
        MemoryStore store;
        for (auto it = c.before.begin(); it != c.before.end(); ++it)
            store.set(it.key(), it.value());
        Setting::registerDefaults(store);
        EXPECT_EQ(store.stored(), c.after);
        Setting::registerDefaults(store);
        EXPECT_EQ(store.stored(), c.after) << "a second start changes nothing";
    }
}

TEST(SettingBehindApps, ReadsOneIdentifierPerLineInStoredOrder)
{
    struct Case {
        const char* what;
        std::optional<QVariant> stored;
        QStringList apps;
    };
    const std::vector<Case> cases = {
        {"absent", std::nullopt, {}},
        {"empty", QStringLiteral(""), {}},
        {"empty lines and a final line feed", QStringLiteral("org.gnome.Totem\n\nfirefox\n"), {"org.gnome.Totem", "firefox"}},
        {"stored order", QStringLiteral("b\na"), {"b", "a"}},
        {"spaces are kept", QStringLiteral(" vlc \nmpv"), {" vlc ", "mpv"}},
        {"not a string", QVariantList{QStringLiteral("vlc")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualLoop loop;
        MemoryStore store;
        Setting::registerDefaults(store);
        if (c.stored)
            store.set(QStringLiteral("behindApps"), *c.stored);
        EXPECT_EQ(Setting::behindApps(store), c.apps);
    }
}

TEST(SettingBehindApps, ReadsTheSharedStoreByDefault)
{
    VirtualLoop loop;
    MemoryStore store;
    Store::setShared(&store);
    store.set(QStringLiteral("behindApps"), QStringLiteral("vlc"));
    EXPECT_EQ(Setting::behindApps(), QStringList{QStringLiteral("vlc")});
    Store::setShared(nullptr);
}
