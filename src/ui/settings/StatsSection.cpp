#include "ui/settings/StatsSection.h"

#include "ui/settings/Bar.h"
#include "ui/settings/Label.h"
#include "ui/settings/Meter.h"
#include "ui/settings/Palette.h"
#include "ui/settings/Portrait.h"

#include <QPointer>

#include <cmath>

namespace kb {

namespace {

void setText(Label* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

QString itemLabel(Item item)
{
    switch (item) {
    case Item::azurel: return QStringLiteral("Azurel Berry");
    case Item::pinkum: return QStringLiteral("Pinkum Berry · sweet");
    case Item::scarlo: return QStringLiteral("Scarlo Berry · spicy");
    case Item::nodling: return QStringLiteral("Nodling Berry · dry");
    case Item::mintle: return QStringLiteral("Mintle Berry · bitter");
    case Item::frostpip: return QStringLiteral("Frostpip Berry · sour");
    case Item::thunderStone: return QStringLiteral("Thunder Stone");
    case Item::linkingCord: return QStringLiteral("Linking Cord");
    }
    return {};
}

qlonglong wholeCount(double value) { return std::isfinite(value) ? qlonglong(std::trunc(value)) : 0; }

QString growthRateName(GrowthRate rate)
{
    switch (rate) {
    case GrowthRate::erratic: return QStringLiteral("Erratic");
    case GrowthRate::fast: return QStringLiteral("Fast");
    case GrowthRate::mediumFast: return QStringLiteral("Medium Fast");
    case GrowthRate::mediumSlow: return QStringLiteral("Medium Slow");
    case GrowthRate::slow: return QStringLiteral("Slow");
    case GrowthRate::fluctuating: return QStringLiteral("Fluctuating");
    }
    return {};
}

StatsSection::StatsSection(PetControls controls, QWidget* parent)
    : FormSection({}, parent)
    , m_controls(std::move(controls))
    , m_portrait(new Portrait(64, Portrait::Shape::rounded, 10))
    , m_eggTitle(new Label(QStringLiteral("Egg"), TextStyle::title3))
    , m_eggHint(new Label(QStringLiteral("Something is moving inside! Click it in the panel dial to hatch it."),
          TextStyle::caption))
    , m_title(new Label({}, TextStyle::title3))
    , m_nature(new Label({}, TextStyle::caption, Tone::secondary))
    , m_exp(new Label({}, TextStyle::caption))
    , m_expBar(new Bar([](const QPalette& p) { return accent(p); }))
    , m_hint(new Label({}, TextStyle::caption))
    , m_friendship(new Meter({}, [](const QPalette& p) { return pink(p); }))
    , m_belly(new Meter(QStringLiteral("Belly"), [](const QPalette& p) { return orange(p); }))
    , m_energy(new Meter(QStringLiteral("Energy"), [](const QPalette& p) { return yellow(p); }))
{
    m_eggTitle->setStyle(TextStyle::title3, QFont::DemiBold);
    m_title->setStyle(TextStyle::title3, QFont::DemiBold);

    auto* header = new FormRow;
    header->row()->setContentsMargins(14, 12, 14, 12);
    header->row()->setSpacing(16);
    header->row()->addWidget(m_portrait, 0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(6);
    lines->addStretch(1);
    for (QWidget* line : {static_cast<QWidget*>(m_eggTitle), static_cast<QWidget*>(m_eggHint),
             static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_nature)})
        lines->addWidget(line);
    // The experience line and its bar come and go together.
    m_expBlock = new QWidget;
    auto* exp = new QVBoxLayout(m_expBlock);
    exp->setContentsMargins(0, 0, 0, 0);
    exp->setSpacing(3);
    exp->addWidget(m_exp);
    exp->addWidget(m_expBar);
    lines->addWidget(m_expBlock);
    lines->addWidget(m_hint);
    lines->addStretch(1);
    header->row()->addLayout(lines, 1);

    addRow(header);
    addRow(m_friendship);
    addRow(m_belly);
    addRow(m_energy);
    refresh();
}

StatsSection::~StatsSection() { m_timer.cancel(); }

QString StatsSection::headerLine(const PetStats& s)
{
    QString line = s.name + QLatin1Char(' ') + s.gender;
    if (s.shiny)
        line += QStringLiteral(" \u2605");
    return line + QStringLiteral("  \u00b7  Lv %1").arg(s.level);
}

QString StatsSection::natureLine(const PetStats& s)
{
    QString line = s.nature.name + QStringLiteral(" nature \u00b7 Ability: ") + s.ability.name + QStringLiteral(" \u00b7 ")
        + growthRateName(growthRate(s.stage)) + QStringLiteral(" growth");
    switch (s.glowpox) {
    case PetStats::Glowpox::none: break;
    case PetStats::Glowpox::infected: line += QStringLiteral(" \u00b7 Glowpox (EXP \u00d72)"); break;
    case PetStats::Glowpox::cured: line += QStringLiteral(" \u00b7 Glowpox cured"); break;
    }
    return line;
}

QString StatsSection::expLine(const PetStats& s, const QLocale& locale)
{
    return QStringLiteral("EXP ") + locale.toString(wholeCount(s.exp)) + QStringLiteral(" / ")
        + locale.toString(wholeCount(s.nextLevelEXP));
}

QString StatsSection::friendshipTitle(const PetStats& s)
{
    return QStringLiteral("Friendship  %1 / 255").arg(wholeCount(s.friendship));
}

QString StatsSection::evolveHint(const PetStats& s)
{
    if (!s.canEvolve || !s.evolveItem)
        return {};
    return QStringLiteral("Ready to evolve: drag the ") + itemLabel(*s.evolveItem)
        + QStringLiteral(" from the panel dial onto it.");
}

void StatsSection::refresh()
{
    if (!m_controls.stats)
        return;
    const PetStats s = m_controls.stats();
    const bool egg = s.stage == Stage::egg;
    m_portrait->setImage(s.portrait);
    m_eggTitle->setVisible(egg);
    m_eggHint->setVisible(egg);
    for (QWidget* line : std::initializer_list<QWidget*> {m_title, m_nature, m_expBlock})
        line->setVisible(!egg);
    if (!egg) {
        setText(m_title, headerLine(s));
        setText(m_nature, natureLine(s));
        setText(m_exp, expLine(s));
        m_expBar->setValue(s.levelProgress);
    }
    const QString hint = egg ? QString() : evolveHint(s);
    setText(m_hint, hint);
    m_hint->setVisible(!hint.isEmpty());
    m_friendship->set(friendshipTitle(s), s.friendship / 255);
    m_belly->set(QStringLiteral("Belly"), 1 - s.hunger);
    m_energy->set(QStringLiteral("Energy"), s.energy);
}

void StatsSection::showEvent(QShowEvent* event)
{
    FormSection::showEvent(event);
    refresh();
    m_timer.cancel();
    m_timer = Loop::main().every(interval, [self = QPointer<StatsSection>(this)] {
        if (self)
            self->refresh();
    });
}

void StatsSection::hideEvent(QHideEvent* event)
{
    FormSection::hideEvent(event);
    m_timer.cancel();
}

} // namespace kb
