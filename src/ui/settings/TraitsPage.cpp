#include "ui/settings/TraitsPage.h"

#include "mind/Feeding.h"
#include "ui/settings/Disclosure.h"
#include "ui/settings/Fact.h"
#include "ui/settings/Form.h"
#include "ui/settings/LabeledRow.h"
#include "ui/settings/Label.h"

namespace kb {

namespace {

// The flavour of the berries a stat likes, as a title ("Spicy").
QString flavourTitle(Nature::Stat stat)
{
    QString name = rawValue(flavour(stat));
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

} // namespace

TraitsPage::TraitsPage(const PetStats& s, bool ghost, QWidget* parent) : GuidePage(parent)
{
    auto* yours = new FormSection(QStringLiteral("Yours"));
    m_yours = {new Fact(QStringLiteral("bolt.circle"), {}, {}),
        new Fact(QStringLiteral("person.2"), QStringLiteral("Gender"),
            QStringLiteral("50 % ♂ / 50 % ♀, set when it hatches.")),
        new Fact(QStringLiteral("sparkles"), QStringLiteral("Shiny"), shinyDetail()),
        new Fact(QStringLiteral("cross.case"), QStringLiteral("Glowpox"),
            QStringLiteral("Rare (about 1 in 21,845). Doubles EXP for 1–4 days, then it's cured for good."))};
    for (Fact* fact : m_yours)
        yours->addRow(fact);
    add(yours);

    m_natureSection = new FormSection(natureHeader(s));
    m_nature = new Fact(QStringLiteral("theatermasks"), {}, {});
    m_natureSection->addRow(m_nature);
    m_natureSection->addRow(new Fact(QStringLiteral("leaf"), QStringLiteral("Berry flavours"),
        QStringLiteral("Scarlo spicy · Frostpip sour · Pinkum sweet · Nodling dry · Mintle bitter · Azurel any")));
    m_natures = new Disclosure(QStringLiteral("All 25 natures"));
    for (const Nature& nature : Nature::all()) {
        auto* row = new LabeledRow(nature.name, nature.effect());
        row->setSubtitle(natureLine(nature));
        row->value()->setStyle(TextStyle::caption);
        m_natureRows.push_back(row);
        m_natures->addRow(row);
    }
    m_natureSection->addRow(m_natures);
    add(m_natureSection);

    if (!ghost) {
        m_tolunan = new FormSection(QStringLiteral("Tolunan Boltkit"));
        m_tolunan->addRow(new Fact(QStringLiteral("wind"), QStringLiteral("Surge Surfer"),
            QStringLiteral("While your computer is charging, it surfs around 50 % faster.")));
        m_tolunan->addRow(new Fact(QStringLiteral("sparkle"), QStringLiteral("Psychic"),
            QStringLiteral("Floats about in open air and teleports next to your cursor now and then.")));
        add(m_tolunan);
    }
    setStats(s);
}

QString TraitsPage::genderValue(const PetStats& s) { return s.stage == Stage::egg ? QStringLiteral("?") : s.gender; }

QString TraitsPage::shinyValue(const PetStats& s)
{
    if (s.stage == Stage::egg)
        return QStringLiteral("?");
    return s.shiny ? QStringLiteral("Yes ★") : QStringLiteral("No");
}

QString TraitsPage::shinyDetail(const QLocale& locale)
{
    return QStringLiteral("1 in ") + locale.toString(4096)
        + QStringLiteral(" Eggs. Different colours, stars at hatching, ★ by its name.");
}

QString TraitsPage::glowpoxValue(const PetStats& s)
{
    switch (s.glowpox) {
    case PetStats::Glowpox::none: return QStringLiteral("Never");
    case PetStats::Glowpox::infected: return QStringLiteral("Active · EXP ×2");
    case PetStats::Glowpox::cured: return QStringLiteral("Cured");
    }
    return {};
}

QString TraitsPage::natureHeader(const PetStats& s)
{
    return QStringLiteral("Nature · ") + (s.stage == Stage::egg ? QStringLiteral("set when it hatches") : s.nature.name);
}

QString TraitsPage::natureDetail(const Nature& nature)
{
    QString detail = nature.effect();
    if (nature.up)
        detail += QStringLiteral(" Likes ") + rawValue(flavour(*nature.up)) + QStringLiteral(" berries");
    if (nature.down)
        detail += QStringLiteral(", dislikes ") + rawValue(flavour(*nature.down)) + QStringLiteral(".");
    return detail;
}

QString TraitsPage::natureLine(const Nature& nature)
{
    if (!nature.up || !nature.down)
        return QStringLiteral("Neutral");
    return QStringLiteral("+") + rawValue(*nature.up) + QStringLiteral(" −") + rawValue(*nature.down)
        + QStringLiteral(" · likes ") + flavourTitle(*nature.up);
}

void TraitsPage::setStats(const PetStats& s)
{
    const bool hatched = s.stage != Stage::egg;
    m_yours[0]->setTitle(QStringLiteral("Ability · ") + s.ability.name);
    m_yours[0]->setDetail(s.ability.effect);
    m_yours[1]->setValue(genderValue(s));
    m_yours[2]->setValue(shinyValue(s));
    m_yours[3]->setValue(glowpoxValue(s));

    m_natureSection->header()->setText(natureHeader(s));
    m_nature->setVisible(hatched);
    if (hatched) {
        m_nature->setTitle(s.nature.name);
        m_nature->setDetail(natureDetail(s.nature));
    }
    for (size_t i = 0; i < m_natureRows.size(); ++i)
        m_natureRows[i]->setBold(hatched && Nature::all()[i] == s.nature);
}

} // namespace kb
