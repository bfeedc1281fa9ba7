#include "ui/settings/EvolutionPage.h"

#include "mind/StoreKeys.h"
#include "platform/store/Store.h"
#include "ui/settings/Arrow.h"
#include "ui/settings/Fact.h"
#include "ui/settings/Form.h"
#include "ui/settings/Label.h"
#include "ui/settings/Palette.h"
#include "ui/settings/StageChip.h"
#include "ui/settings/StatsSection.h"

#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace kb {

namespace {

// The line's chips and arrows, centred in one row.
class LineRow : public FormRow {
public:
    LineRow()
    {
        row()->setContentsMargins(10, 10, 10, 10);
        row()->setSpacing(6);
        row()->addStretch(1);
    }
    void add(QWidget* item) { row()->insertWidget(row()->count() - 1, item, 0, Qt::AlignVCenter); }
    void add(QLayout* item) { row()->insertLayout(row()->count() - 1, item); }
    void end() { row()->addStretch(1); }
};

QString level(int level, int of) { return QStringLiteral("Lv %1 / %2").arg(level).arg(of); }

// A button whose words are red: what it does cannot be undone.
class DestructiveButton : public QPushButton {
public:
    explicit DestructiveButton(const QString& text) : QPushButton(text) { paint(); }

protected:
    void changeEvent(QEvent* event) override
    {
        QPushButton::changeEvent(event);
        if (event->type() == QEvent::PaletteChange)
            paint();
    }

private:
    void paint()
    {
        QPalette red = palette();
        red.setColor(QPalette::ButtonText, isDark(red) ? QColor(0xff, 0x6b, 0x5f) : QColor(0xd1, 0x2f, 0x24));
        if (red.color(QPalette::ButtonText) != palette().color(QPalette::ButtonText))
            setPalette(red);
    }
};

} // namespace

EvolutionPage::EvolutionPage(const PetStats& s, bool ghost, std::function<void()> restart, QWidget* parent)
    : GuidePage(parent), m_s(s), m_ghost(ghost), m_restart(std::move(restart))
{
    add(ghost ? ghostLine() : zibbleLine());

    m_zorbdex = new FormSection(encyclopediaHeader(s));
    m_card = new Fact(QStringLiteral("book.closed"), {}, {});
    m_zorbdex->addRow(m_card);
    add(m_zorbdex);

    auto* over = new FormSection;
    auto* row = new FormRow;
    m_restartButton = new DestructiveButton(QStringLiteral("Start over with a new Egg…"));
    row->row()->addWidget(m_restartButton);
    row->row()->addStretch(1);
    over->addRow(row);
    add(over);
    connect(m_restartButton, &QPushButton::clicked, this, [this] { askToRestart(); });

    setStats(s);
}

FormSection* EvolutionPage::ghostLine()
{
    auto* section = new FormSection;
    auto* line = new LineRow;
    const Stage current = m_s.stage;
    m_chips = {new StageChip(Stage::egg, current, false, std::nullopt, stageLine(Stage::grimlet)),
        new StageChip(Stage::mistlet, current), new StageChip(Stage::spooklet, current),
        new StageChip(Stage::grimlet, current)};
    line->add(m_chips[0]);
    line->add(new Arrow(QStringLiteral("Hatch")));
    line->add(m_chips[1]);
    line->add(new Arrow(QStringLiteral("Lv %1").arg(ghostEvolveLevel)));
    line->add(m_chips[2]);
    line->add(new Arrow(QStringLiteral("Linking Cord")));
    line->add(m_chips[3]);
    line->end();
    section->addRow(line);
    add(section);

    auto* how = new FormSection(QStringLiteral("How it evolves"));
    m_facts = {new Fact(QStringLiteral("oval.portrait"), QStringLiteral("Egg → Mistlet"),
                   QStringLiteral("Click the Egg in the panel dial.")),
        new Fact(QStringLiteral("arrow.up.circle"), QStringLiteral("Mistlet → Spooklet"),
            QStringLiteral("Reaching Lv %1, as in the games. It asks you first: Evolve or Not Now.").arg(ghostEvolveLevel)),
        new Fact(QStringLiteral("link"), QStringLiteral("Spooklet → Grimlet"),
            QStringLiteral("In the games Spooklet evolves when traded. Here: drag the Linking Cord from the dial's tray "
                           "onto it (it appears there once it's a Spooklet)."))};
    for (Fact* fact : m_facts)
        how->addRow(fact);
    return how;
}

FormSection* EvolutionPage::zibbleLine()
{
    auto* section = new FormSection;
    auto* line = new LineRow;
    const Stage current = m_s.stage;
    m_chips = {new StageChip(Stage::egg, current), new StageChip(Stage::zibble, current),
        new StageChip(Stage::zapkit, current), new StageChip(Stage::boltkit, m_s.tolune ? Stage::zapkit : current),
        new StageChip(Stage::boltkit, current, true, m_s.tolune)};
    line->add(m_chips[0]);
    line->add(new Arrow(QStringLiteral("Hatch")));
    line->add(m_chips[1]);
    line->add(new Arrow(QStringLiteral("Friendship %1").arg(zibbleFriendship)));
    line->add(m_chips[2]);
    line->add(new Arrow(QStringLiteral("Thunder Stone")));
    auto* third = new QVBoxLayout;
    third->setSpacing(6);
    third->addWidget(m_chips[3], 0, Qt::AlignHCenter);
    third->addWidget(m_chips[4], 0, Qt::AlignHCenter);
    line->add(third);
    line->end();
    section->addRow(line);
    add(section);

    auto* how = new FormSection(QStringLiteral("How it evolves"));
    m_facts = {new Fact(QStringLiteral("oval.portrait"), QStringLiteral("Egg → Zibble"),
                   QStringLiteral("Click the Egg in the panel dial.")),
        new Fact(QStringLiteral("heart"), QStringLiteral("Zibble → Zapkit"),
            QStringLiteral("Levels up with friendship %1 or more, as in the games. It asks you first: Evolve or Not Now.")
                .arg(zibbleFriendship)),
        new Fact(QStringLiteral("bolt"), QStringLiteral("Zapkit → Boltkit"),
            QStringLiteral("Drag a Thunder Stone onto it, then choose Evolve. The stone appears in the dial's tray from "
                           "Lv %1.")
                .arg(stoneLevel)),
        new Fact(QStringLiteral("globe.asia.australia"), QStringLiteral("Region"),
            QStringLiteral("Norvale gives Boltkit, Tolune gives Tolunan Boltkit. Set it under Zorblet › Region."))};
    for (Fact* fact : m_facts)
        how->addRow(fact);
    return how;
}

std::vector<std::optional<QString>> EvolutionPage::values(const PetStats& s, bool ghost, Region region)
{
    if (ghost)
        return {std::nullopt,
            s.stage == Stage::mistlet ? std::optional(level(s.level, ghostEvolveLevel)) : std::nullopt,
            s.stage == Stage::spooklet ? std::optional(QStringLiteral("Ready!")) : std::nullopt};
    const qlonglong friendship = wholeCount(s.friendship);
    std::optional<QString> stone;
    if (s.stage == Stage::zapkit)
        stone = s.canEvolve ? QStringLiteral("Ready!") : level(s.level, stoneLevel);
    return {std::nullopt,
        s.stage == Stage::zibble ? std::optional(QStringLiteral("%1 / %2").arg(friendship).arg(zibbleFriendship))
                                 : std::nullopt,
        stone, region == Region::tolune ? QStringLiteral("Tolune") : QStringLiteral("Norvale")};
}

QString EvolutionPage::encyclopediaHeader(const PetStats& s) { return QStringLiteral("Zorbdex · ") + s.name; }

QString EvolutionPage::encyclopediaTitle(const PetStats& s)
{
    const Growth::Zorbdex card = Growth::zorbdex(s.stage, s.tolune);
    return QStringLiteral("The ") + card.genus + QStringLiteral(" · ") + card.type;
}

QString EvolutionPage::encyclopediaDetail(const PetStats& s)
{
    const Growth::Zorbdex card = Growth::zorbdex(s.stage, s.tolune);
    return card.entries.empty() ? QString() : card.entries.back().text;
}

QString EvolutionPage::restartMessage(const PetStats& s)
{
    return s.name + QStringLiteral(" (Lv %1) goes away for good, and a new Egg appears in the dial.").arg(s.level);
}

void EvolutionPage::setStats(const PetStats& s)
{
    m_s = s;
    if (m_ghost) {
        for (StageChip* chip : m_chips)
            chip->setCurrent(s.stage);
    } else {
        for (size_t i = 0; i < 3; ++i)
            m_chips[i]->setCurrent(s.stage);
        m_chips[3]->setCurrent(s.tolune ? Stage::zapkit : s.stage);
        m_chips[4]->setCurrent(s.stage);
        m_chips[4]->setReached(s.tolune);
    }
    const std::vector<std::optional<QString>> shown = values(s, m_ghost, currentRegion(Store::shared()));
    for (size_t i = 0; i < m_facts.size() && i < shown.size(); ++i)
        m_facts[i]->setValue(shown[i]);

    const bool egg = s.stage == Stage::egg;
    m_zorbdex->setVisible(!egg);
    if (!egg) {
        m_zorbdex->header()->setText(encyclopediaHeader(s));
        m_card->setTitle(encyclopediaTitle(s));
        m_card->setDetail(encyclopediaDetail(s));
    }
    if (m_confirm)
        m_confirm->setInformativeText(restartMessage(s));
}

void EvolutionPage::askToRestart()
{
    if (m_confirm)
        return;
    m_confirm = new QMessageBox(this);
    m_confirm->setAttribute(Qt::WA_WindowPropagation);
    m_confirm->setWindowTitle(QStringLiteral("Kinbloom"));
    m_confirm->setIcon(QMessageBox::Warning);
    m_confirm->setText(QStringLiteral("Start over with a new Egg?"));
    m_confirm->setInformativeText(restartMessage(m_s));
    // Set after the texts, so that both are shown as they are.
    m_confirm->setTextFormat(Qt::PlainText);
    QPushButton* start = m_confirm->addButton(QStringLiteral("Start Over"), QMessageBox::DestructiveRole);
    m_confirm->addButton(QMessageBox::Cancel);
    m_confirm->setDefaultButton(QMessageBox::Cancel);
    connect(m_confirm, &QMessageBox::finished, this, [this, start, box = QPointer<QMessageBox>(m_confirm)] {
        const bool confirmed = box && box->clickedButton() == start;
        if (box)
            box->deleteLater();
        m_confirm = nullptr;
        if (confirmed && m_restart)
            m_restart();
    });
    m_confirm->open();
}

} // namespace kb
