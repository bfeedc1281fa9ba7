#include "ui/settings/SignatureSection.h"

#include "ui/settings/Fact.h"
#include "ui/settings/KeyToggle.h"
#include "ui/settings/Label.h"
#include "ui/settings/RegionPicker.h"

namespace kb {

namespace {

void electric(FormSection* section)
{
    section->header()->setText(QStringLiteral("Zapkit's own tricks"));
    section->addRow(new RegionPicker);
    section->addRow(new Fact(QStringLiteral("bolt"), QStringLiteral("Thunderbolt"),
        QStringLiteral("Its delete move: a bolt from its body to the file. With Thunder, files not on screen are "
                       "struck from the sky.")));
    section->addRow(new Fact(QStringLiteral("battery.100.bolt"), QStringLiteral("Lightning Rod"),
        QStringLiteral("While your computer is charging, it soaks up the power: its energy refills and it doesn't "
                       "get hungry.")));
    section->addRow(new Fact(QStringLiteral("wind"), QStringLiteral("Tolunan Boltkit"),
        QStringLiteral("Surge Surfer (surfs faster while charging), floats about in open air and teleports next to "
                       "your cursor.")));
}

KeyToggle* ghostToggle(const QString& id, const char* name, const QString& title, const QString& detail)
{
    return new KeyToggle(id + QLatin1Char('.') + QLatin1String(name), title, detail, true);
}

void ghost(FormSection* section, const QString& id)
{
    section->header()->setText(QStringLiteral("Grimlet's own tricks"));
    // These switches stand in the header, under its title, apart from the rows.
    auto* switches = new SectionBox;
    switches->addRow(ghostToggle(id, "licksScreen", QStringLiteral("Licks your screen"),
        QStringLiteral("Comes right up to the glass, licks it with its tongue (Lick) and leaves a wet smear that "
                       "drips and fades after a few seconds.")));
    switches->addRow(ghostToggle(id, "stealsCursor", QStringLiteral("Steals your cursor"),
        QStringLiteral("Grimlet only. When your mouse sits untouched for a minute and a half, it grabs your cursor "
                       "(a fake: the real one is just hidden), tugs it, and flies off with it. Touch the mouse or "
                       "trackpad and it's yours again at once: \"Peek-a-boo!\"")));
    switches->addRow(ghostToggle(id, "shadowTricks", QStringLiteral("Shadow tricks"),
        QStringLiteral("Bursts into shadow clones (\"Which one's the real me?\"), leaves a trail of them when it "
                       "flies far, and its own shadow runs off and swaps places with it.")));
    switches->addRow(ghostToggle(id, "pranks", QStringLiteral("Pranks"),
        QStringLiteral("Tickles your dock or panel, tries to drag your window away by its corner (it's too heavy), "
                       "or pats ghostly handprints across your screen that fade after a few seconds.")));
    switches->addRow(ghostToggle(id, "nightOwl", QStringLiteral("Ghost hour"),
        QStringLiteral("From 7 pm to 6 am, or whenever your computer is in dark mode, it glows a faint purple and "
                       "gets up to much more mischief (and naps less).")));
    section->addHeaderWidget(switches);

    section->addRow(new Fact(QStringLiteral("wind"), QStringLiteral("Levitate · free flight"),
        QStringLiteral("Flies anywhere on your screen in hopping arcs, hovers with its tongue out, and drifts back "
                       "down. Never falls when you drop it. Mistlet and Spooklet float everywhere; Grimlet walks "
                       "short hops on the floor too.")));
    section->addRow(new Fact(QStringLiteral("circle.dotted.circle"), QStringLiteral("Shadow Ball"),
        QStringLiteral("Its file delete: charges a Shadow Ball, throws it at the file's icon, the file is sucked "
                       "into the shadow (to the Trash), and it eats the wisp that's left.")));
    section->addRow(ghostToggle(id, "phaseThroughWindows", QStringLiteral("Sinks into your window"),
        QStringLiteral("Flies to the window you're working in, sinks into it, and pops its head up along an edge "
                       "with its tongue out. Only where it may be in front of your apps (never full-screen apps, "
                       "videos, YouTube or apps you listed in General).")));
    section->addRow(new Fact(QStringLiteral("link"), QStringLiteral("Linking Cord"),
        QStringLiteral("Spooklet evolves into Grimlet with a Linking Cord from the dial (in the games: by "
                       "trading).")));
    section->setFooter(QStringLiteral("Mistlet, Spooklet and Grimlet all lick; only Grimlet has the Pull to steal "
                                      "your cursor."));
}

} // namespace

SignatureSection::SignatureSection(const QString& id, QWidget* parent) : FormSection({}, parent)
{
    if (id == QLatin1String("pet"))
        electric(this);
    else if (id == QLatin1String("grimlet"))
        ghost(this, id);
    else
        m_empty = true;
    header()->setVisible(!m_empty);
    setVisible(!m_empty);
}

} // namespace kb
