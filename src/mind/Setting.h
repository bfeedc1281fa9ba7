#pragma once
// The user's sixteen on/off switches. Each is a Bool in the store under its raw value (the case
// name), and every part of the program reads it from there directly. registerDefaults() runs once
// at start, before anything reads a key.
#include "platform/store/Store.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace kb {

class Setting {
public:
    // In declaration order, the order every list of switches is shown in.
    enum Case : uint8_t {
        relationship,
        faces,
        greetings,
        hunger,
        exploreFiles,
        music,
        awayNaps,
        hideOnCamera,
        heat,
        wifi,
        thunderbolt,
        breakReminder,
        overApps,
        notifications,
        downloadsGuard,
        chatter,
    };

    // The six groups of switches; the raw value is the group's title as shown.
    class Group {
    public:
        enum Case : uint8_t { where, moving, deleting, care, mac, notifications };

        constexpr Group(Case c) : m_case(c) {}
        constexpr operator Case() const { return m_case; }

        static const std::array<Group, 6>& allCases();

    private:
        Case m_case;
    };

    constexpr Setting(Case c) : m_case(c) {}
    constexpr operator Case() const { return m_case; }

    static const std::array<Setting, 16>& allCases();

    Group group() const;
    QString title() const;
    QString detail() const;
    // Every switch starts on except the break reminder.
    bool onByDefault() const;
    // The switch as stored; absent or of another type, its default.
    bool isOn(const Store& store = Store::shared()) const;

    // Registers every switch's default (all on but breakReminder) and "breakMinutes" = 60, then
    // moves the per-trick keys of four renamed animations to their new names.
    static void registerDefaults(Store& store = Store::shared());

    // The application identifiers of the apps the creatures stay behind ("behindApps": one per
    // line, empty lines dropped, in stored order, nothing trimmed).
    static QStringList behindApps(const Store& store = Store::shared());

private:
    Case m_case;
};

// The store key (the case name), and the switch of a key; any other string (also another spelling
// such as "Thunderbolt") is no switch.
QString rawValue(Setting setting);
std::optional<Setting> parseSetting(const QString& raw);
// A group's title as shown.
QString rawValue(Setting::Group group);
std::optional<Setting::Group> parseSettingGroup(const QString& raw);

inline size_t qHash(Setting s, size_t seed = 0) noexcept { return ::qHash(int(Setting::Case(s)), seed); }
inline size_t qHash(Setting::Group g, size_t seed = 0) noexcept
{
    return ::qHash(int(Setting::Group::Case(g)), seed);
}

} // namespace kb

template<>
struct std::hash<kb::Setting> {
    size_t operator()(kb::Setting s) const noexcept { return std::hash<int>()(int(kb::Setting::Case(s))); }
};

template<>
struct std::hash<kb::Setting::Group> {
    size_t operator()(kb::Setting::Group g) const noexcept
    {
        return std::hash<int>()(int(kb::Setting::Group::Case(g)));
    }
};
