#include "mind/Setting.h"

#include "mind/StoreKeys.h"

#include <QVariantMap>

namespace kb {

namespace {

struct SwitchText {
    const char* key;
    Setting::Group::Case group;
    const char* title;
    const char* detail;
};

// Indexed by Setting::Case.
const SwitchText kSwitches[16] = {
    {"relationship", Setting::Group::care, "Feelings & friendship",
     "Affection and friendship XP; cries when dropped too much. Off: always cheerful."},
    {"faces", Setting::Group::care, "Emotion portraits", "Shows a portrait bubble when it feels something."},
    {"greetings", Setting::Group::moving, "Greets your cursor",
     "Turns to you with hearts when your cursor comes close."},
    {"hunger", Setting::Group::care, "Gets hungry",
     "About every half hour it comes and asks you for a berry: drag one onto it from the panel dial."},
    {"exploreFiles", Setting::Group::moving, "Climbs desktop files",
     "Now and then climbs onto the files on your desktop."},
    {"music", Setting::Group::mac, "Dances to music",
     "Dances, twirls and rolls now and then while your music player or Spotify is playing."},
    {"awayNaps", Setting::Group::mac, "Naps while you're away",
     "Curls up when you leave the computer for 5 minutes; wakes up glad when you're back."},
    {"hideOnCamera", Setting::Group::mac, "Hides during video calls",
     "Goes back into its Zorb Ball while your camera is on, and comes back out after."},
    {"heat", Setting::Group::mac, "Feels the heat",
     "Sweats and slows down when your computer runs hot; faints if it overheats."},
    {"wifi", Setting::Group::mac, "Notices Wi-Fi drops",
     "Looks worried when you lose the internet, cheers up when it's back."},
    {"thunderbolt", Setting::Group::deleting, "Delete animation",
     "Select files in your file manager and press Super+Alt+Delete (or Alt-drop a file on a Zorblet): "
     "the one out on your desktop deletes them with its move (Zapkit's Thunderbolt) into the Trash."},
    {"breakReminder", Setting::Group::mac, "Break reminders",
     "After a long stretch of non-stop use it stretches and suggests a break."},
    {"overApps", Setting::Group::where, "Walks over your apps",
     "Stays in front of app windows. Goes behind them for full-screen windows and videos, YouTube, and "
     "the apps listed below. Off: only on the desktop."},
    {"notifications", Setting::Group::notifications, "Notifications",
     "Tells you when it levels up, gets hungry, its ability activates, or is ready to evolve (Evolve or "
     "Not Now right from the notification)."},
    {"downloadsGuard", Setting::Group::deleting, "Downloads guard",
     "Spots big downloads, duplicate copies and installers you're done with, and offers to delete them "
     "into the Trash (a notification: Delete or Keep). Asks once per file."},
    {"chatter", Setting::Group::care, "Talks to you",
     "Says what it's thinking in a little speech bubble, in its own voice: \"What's that? What's that?\" "
     "when your cursor comes close, \"Oh, it's you! ♥\" when it sees it's you, \"I'm full!\" after a "
     "berry."},
};

// Indexed by Setting::Group::Case.
const char* const kGroupTitles[6] = {
    "Where they can go", "Moving around", "Deleting files", "Care and feelings", "Your computer", "Notifications",
};

// Tricks whose animations were renamed: their "move." keys move to the new names once.
struct MovedTrick {
    const char* from;
    const char* to;
};
const MovedTrick kMovedTricks[] = {
    {"Stretch", "DeepBreath"},
    {"Twirl", "Rotate"},
    {"Somersault", "Tumble"},
    {"Dance", "Double"},
};

void moveTrick(Store& store, const MovedTrick& trick)
{
    const QString from = StoreKeys::trickSwitch(QString::fromLatin1(trick.from));
    const QString to = StoreKeys::trickSwitch(QString::fromLatin1(trick.to));
    if (!store.contains(from))
        return;
    // Only a real Bool says the trick was switched off. A trick key of any other type counts as on,
    // and so does an absent one: such a value is not carried over, so it cannot turn the trick off.
    if (!store.contains(to))
        if (const std::optional<bool> on = store.boolean(from))
            store.set(to, *on);
    store.remove(from);
}

} // namespace

QString rawValue(Setting::Group group) { return QString::fromUtf8(kGroupTitles[Setting::Group::Case(group)]); }

std::optional<Setting::Group> parseSettingGroup(const QString& raw)
{
    for (Setting::Group g : Setting::Group::allCases())
        if (rawValue(g) == raw)
            return g;
    return std::nullopt;
}

const std::array<Setting::Group, 6>& Setting::Group::allCases()
{
    static const std::array<Group, 6> all = {where, moving, deleting, care, mac, notifications};
    return all;
}

QString rawValue(Setting setting) { return QString::fromLatin1(kSwitches[Setting::Case(setting)].key); }

std::optional<Setting> parseSetting(const QString& raw)
{
    for (Setting s : Setting::allCases())
        if (rawValue(s) == raw)
            return s;
    return std::nullopt;
}

const std::array<Setting, 16>& Setting::allCases()
{
    static const std::array<Setting, 16> all = {
        relationship, faces,    greetings, hunger,      exploreFiles,  music,          awayNaps, hideOnCamera,
        heat,         wifi,     thunderbolt, breakReminder, overApps, notifications, downloadsGuard, chatter,
    };
    return all;
}

Setting::Group Setting::group() const { return kSwitches[m_case].group; }

QString Setting::title() const { return QString::fromUtf8(kSwitches[m_case].title); }

QString Setting::detail() const { return QString::fromUtf8(kSwitches[m_case].detail); }

bool Setting::onByDefault() const { return m_case != breakReminder; }

bool Setting::isOn(const Store& store) const { return store.boolean(rawValue(*this)).value_or(onByDefault()); }

void Setting::registerDefaults(Store& store)
{
    QVariantMap defaults;
    for (Setting s : allCases())
        defaults.insert(rawValue(s), s.onByDefault());
    defaults.insert(StoreKeys::breakMinutes, qlonglong(60));
    store.registerDefaults(defaults);

    for (const MovedTrick& trick : kMovedTricks)
        moveTrick(store, trick);
}

QStringList Setting::behindApps(const Store& store)
{
    return store.string(StoreKeys::behindApps).value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace kb
