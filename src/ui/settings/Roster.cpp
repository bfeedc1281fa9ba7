#include "ui/settings/Roster.h"

namespace kb {

const std::vector<Roster>& Roster::all()
{
    static const std::vector<Roster> party = {
        {QStringLiteral("pet"), QStringLiteral("Zapkit"), QStringLiteral("Electric"),
            QStringLiteral("Climbs your desktop, zaps files with Thunderbolt.")},
        {QStringLiteral("grimlet"), QStringLiteral("Grimlet"), QStringLiteral("Ghost / Poison"),
            QStringLiteral("Flies anywhere, sinks through windows, steals your cursor.")},
        {QStringLiteral("emberhowl"), QStringLiteral("Emberhowl"), QStringLiteral("Fire"), QStringLiteral("Coming soon.")},
        {QStringLiteral("skyrook"), QStringLiteral("Skyrook"), QStringLiteral("Normal / Flying"),
            QStringLiteral("Coming soon.")},
        {QStringLiteral("mindwisp"), QStringLiteral("Mindwisp"), QStringLiteral("Psychic"), QStringLiteral("Coming soon.")},
        {QStringLiteral("tidehorn"), QStringLiteral("Tidehorn"), QStringLiteral("Water / Ice"),
            QStringLiteral("Coming soon.")},
    };
    return party;
}

} // namespace kb
