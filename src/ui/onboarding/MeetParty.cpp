#include "ui/onboarding/MeetParty.h"

#include "ui/onboarding/GroupPage.h"
#include "ui/onboarding/PointRow.h"
#include "ui/settings/Label.h"
#include "ui/settings/Roster.h"

#include <QVBoxLayout>

namespace kb {

MeetParty::MeetParty(QWidget* parent) : QWidget(parent)
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(18);
    page->addWidget(pageTitle(QStringLiteral("circle.grid.3x3.fill"), QStringLiteral("Meet your party")));
    page->addWidget(new Label(QStringLiteral("Each Zorblet starts as an Egg in the panel dial. Click it to hatch. "
                                             "Here's who's coming:"),
        TextStyle::title3, Tone::secondary));
    auto* roster = new QVBoxLayout;
    roster->setSpacing(10);
    for (const Roster& slot : Roster::all()) {
        const QString icon = slot.id == QLatin1String("pet") ? QStringLiteral("bolt.fill")
            : slot.id == QLatin1String("grimlet")            ? QStringLiteral("moon.stars.fill")
                                                             : QStringLiteral("lock");
        roster->addWidget(new PointRow(icon, slot.name + QStringLiteral(" \u00b7 ") + slot.type, slot.blurb));
    }
    page->addLayout(roster);
    page->addWidget(new Label(QStringLiteral("You'll find each one's guide, stats and its own switches in Settings, "
                                             "under its name."),
        TextStyle::callout, Tone::secondary));
}

} // namespace kb
