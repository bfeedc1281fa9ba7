#include "ui/settings/GrowthPage.h"

#include "ui/settings/Fact.h"
#include "ui/settings/Form.h"
#include "ui/settings/LabeledRow.h"
#include "ui/settings/Label.h"
#include "ui/settings/StatsSection.h"

#include <charconv>

namespace kb {

namespace {

struct Line {
    const char* label;
    const char* value;
};

const Line kBonus[] = {
    {"Petting (once per 15 min)", "3 %"},
    {"A berry", "8 %"},
    {"A berry it likes", "15 %"},
    {"Playing", "4 %"},
    {"Exploring a file", "3 %"},
    {"Zapping a file", "10 %"},
    {"Dev hook: celebrate", "5 %"},
};

const Line kFriendship[] = {
    {"Hatching", "starts at 120"},
    {"Petting, once per 15 min", "+2 (+3 with Nuzzle)"},
    {"A berry", "+2 (liked +4, disliked +1)"},
    {"Levelling up", "+2"},
    {"Full", "belly over 85 % (a berry fills ~⅓)"},
    {"Hungry 8 h while you're on", "−10"},
    {"Coming back after being away", "+1"},
    {"Dropped hard", "−10"},
};

qlonglong levelHundred(GrowthRate rate) { return wholeCount(expForLevel(rate, 100)); }

FormSection* table(const QString& header, const Line* lines, size_t count)
{
    auto* section = new FormSection(header);
    for (size_t i = 0; i < count; ++i)
        section->addRow(new LabeledRow(QString::fromUtf8(lines[i].label), QString::fromUtf8(lines[i].value)));
    return section;
}

} // namespace

GrowthPage::GrowthPage(const PetStats& s, QWidget* parent) : GuidePage(parent)
{
    auto* levels = new FormSection(QStringLiteral("Levels"));
    m_levels = new Fact(QStringLiteral("chart.line.uptrend.xyaxis"), QStringLiteral("Real levels, 1 to 100"), {});
    levels->addRow(m_levels);
    levels->addRow(new Fact(QStringLiteral("clock"), QStringLiteral("Earned by spending time together"),
        QStringLiteral("Up to 2 % of a level per minute while it's out and awake (about 50 min a level). Slower when "
                       "friendship is low; half speed when tired or on low battery.")));
    levels->addRow(new Fact(QStringLiteral("pause.circle"), QStringLiteral("No EXP while…"),
        QStringLiteral("it's in its ball, napping because you're away, or still an Egg.")));
    add(levels);

    m_bonus = table(QStringLiteral("Bonus EXP (share of a level)"), kBonus, std::size(kBonus));
    add(m_bonus);
    m_friendship = table(friendshipHeader(s), kFriendship, std::size(kFriendship));
    add(m_friendship);

    auto* rates = new FormSection(QStringLiteral("Growth rates"));
    for (GrowthRate rate : kAllGrowthRates) {
        auto* row = new LabeledRow(growthRateName(rate), pace(rate));
        row->setSubtitle(curveTotal(rate));
        row->value()->setTone(Tone::secondary);
        m_rates.push_back(row);
        rates->addRow(row);
    }
    add(rates);
    setStats(s);
}

QString GrowthPage::curveDetail(GrowthRate rate, const QLocale& locale)
{
    return growthRateName(rate) + QStringLiteral(" growth: Lv 100 takes ") + locale.toString(levelHundred(rate))
        + QStringLiteral(" EXP in total, as in the games.");
}

std::optional<QString> GrowthPage::levelValue(const PetStats& s)
{
    if (s.stage == Stage::egg)
        return std::nullopt;
    return QStringLiteral("Lv %1").arg(s.level);
}

QString GrowthPage::friendshipHeader(const PetStats& s)
{
    return QStringLiteral("Friendship · %1 / 255").arg(wholeCount(s.friendship));
}

QString GrowthPage::curveTotal(GrowthRate rate, const QLocale& locale)
{
    return QStringLiteral("Lv 100 at ") + locale.toString(levelHundred(rate)) + QStringLiteral(" EXP");
}

QString GrowthPage::pace(GrowthRate rate)
{
    // As C's "%.2g" writes it (two significant digits, no trailing zeros), in any locale.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, 1000000.0 / double(levelHundred(rate)),
        std::chars_format::general, 2).ptr;
    return QString::fromLatin1(digits, end - digits) + QStringLiteral("× pace");
}

void GrowthPage::setStats(const PetStats& s)
{
    const GrowthRate own = growthRate(s.stage);
    m_levels->setDetail(curveDetail(own));
    m_levels->setValue(levelValue(s));
    m_friendship->header()->setText(friendshipHeader(s));
    for (size_t i = 0; i < m_rates.size(); ++i)
        m_rates[i]->setBold(kAllGrowthRates[i] == own);
}

} // namespace kb
