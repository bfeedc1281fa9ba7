// The compiled-in looks: each loads, and each body and species role resolves to the animation its art
// means it to have.
#include "mind/Face.h"
#include "mind/Sheets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

using namespace kb;

namespace {

const Sheets::Roles ghostRoles {{"bask", {"Laying"}}, {"nap", {"EventSleep"}}, {"flinch", {"Cringe"}},
    {"wobble", {"LostBalance"}}, {"glide", {"Float"}}, {"peek", {"Head"}}, {"breathe", {"DeepBreath"}},
    {"throw", {"MultiStrike", "Attack"}}};

// Role field -> the animation the look is drawn to show there.
using Expected = std::map<QString, QString>;

const Expected electric {{"walk", "Walk"}, {"idle", "Idle"}, {"sleep", "Sleep"}, {"hop", "Hop"},
    {"charge", "Charge"}, {"shock", "Shock"}, {"pose", "Pose"}, {"hurt", "Hurt"}, {"crash", "HitGround"},
    {"eat", "Eat"}, {"faint", "Faint"}, {"wake", "Wake"}, {"nod", "Nod"}, {"leap", "LeapForth"},
    {"tumble", "Tumble"}, {"twirl", "Rotate"}, {"pain", "Pain"}, {"stretch", "DeepBreath"}, {"dance", "Double"}};

Expected with(Expected base, const Expected& changes)
{
    for (const auto& [role, name] : changes)
        base[role] = name;
    return base;
}

const Expected ghost = with(electric, {{"walk", "Float"}, {"hop", "Idle"}, {"shock", "Attack"}, {"crash", "Hurt"},
    {"eat", "Pose"}, {"leap", "Idle"}});

struct LookCase {
    QString form;
    Expected roles;
    bool canEat;
    bool ghostLine;
};

const std::vector<LookCase>& looks()
{
    static const std::vector<LookCase> cases {
        {"zibble", with(electric, {{"leap", "Hop"}, {"dance", "Idle"}}), true, false},
        {"zapkit", electric, true, false},
        {"boltkit", electric, true, false},
        {"boltkit-tolune", with(electric, {{"crash", "Hurt"}, {"leap", "Hop"}}), true, false},
        {"mistlet", ghost, false, true},
        {"spooklet", ghost, false, true},
        {"grimlet", with(ghost, {{"walk", "Walk"}, {"eat", "Eat"}}), true, true},
    };
    return cases;
}

const Anim& field(const Sheets& s, const QString& role)
{
    static const std::map<QString, Anim Sheets::*> fields {{"walk", &Sheets::walk}, {"idle", &Sheets::idle},
        {"sleep", &Sheets::sleep}, {"hop", &Sheets::hop}, {"charge", &Sheets::charge}, {"shock", &Sheets::shock},
        {"pose", &Sheets::pose}, {"hurt", &Sheets::hurt}, {"crash", &Sheets::crash}, {"eat", &Sheets::eat},
        {"faint", &Sheets::faint}, {"wake", &Sheets::wake}, {"nod", &Sheets::nod}, {"leap", &Sheets::leap},
        {"tumble", &Sheets::tumble}, {"twirl", &Sheets::twirl}, {"pain", &Sheets::pain},
        {"stretch", &Sheets::stretch}, {"dance", &Sheets::dance}};
    return s.*fields.at(role);
}

bool sameStrip(const Anim& a, const Anim& b)
{
    return a.image == b.image && a.frames.size() == b.frames.size() && a.duration == b.duration;
}

} // namespace

TEST(ArtLooks, EveryLookLoadsWithItsRolesAndPortraits)
{
    for (const LookCase& c : looks()) {
        for (const QString& look : {c.form, c.form + "-shiny"}) {
            SCOPED_TRACE(look.toStdString());
            const Sheets& s = Sheets::load(look, c.ghostLine ? ghostRoles : Sheets::Roles {});
            ASSERT_FALSE(s.idle.frames.empty());
            for (const auto& [role, name] : c.roles) {
                SCOPED_TRACE(role.toStdString());
                auto strip = s.anim(name);
                ASSERT_TRUE(strip) << name.toStdString();
                EXPECT_TRUE(sameStrip(field(s, role), *strip)) << "not " << name.toStdString();
            }
            EXPECT_EQ(s.canEat, c.canEat);
            ASSERT_TRUE(s.eatHold);
            // Every strip is cut from an image of eight direction rows, in whole frames.
            for (const auto& [name, anim] : s.all) {
                SCOPED_TRACE(name.toStdString());
                const AnimData::Info* entry = s.data.find(name);
                const AnimData::Info* source = s.data.find(entry->copyOf.value_or(name));
                EXPECT_EQ(s.directions(name).size(), 8u);
                EXPECT_EQ(anim.frameSize.width * double(source->durations.size()), anim.image.width());
                EXPECT_EQ(anim.frameSize.height, source->height);
            }
            // The gaze frames look down and up, so they differ from the side view and each other.
            EXPECT_NE(s.lookUp.image, s.lookDown.image);
            for (Face face : kAllFaces)
                EXPECT_EQ(faceImage(look, face).size(), QSize(40, 40)) << rawValue(face).toStdString();
        }
        // The hatched form's own happy portrait (the party's picture of it).
        EXPECT_FALSE(faceImage(c.form, Face::happy).isNull());
    }
}

// The floating form rides its cloud: when the body faints or tumbles, the cloud under it stays as it
// was, level, at the bottom of every frame.
TEST(ArtLooks, AFloatingFormsCloudStaysLevelWhenItsBodyTipsOver)
{
    const Sheets& s = Sheets::load("boltkit-tolune");
    for (const char* name : {"Faint", "Tumble"}) {
        SCOPED_TRACE(name);
        auto strip = s.anim(name);
        ASSERT_TRUE(strip);
        QImage image = strip->image.convertToFormat(QImage::Format_ARGB32);
        int w = strip->frameSize.width, frames = image.width() / w;
        ASSERT_GT(frames, 2);
        // The bottom rows of the figure in one frame, counted up from its lowest visible row.
        auto bottom = [&](int frame) {
            int lowest = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < w; ++x)
                    if (qAlpha(image.pixel(frame * w + x, y)) > 25)
                        lowest = y;
            return image.copy(frame * w, lowest - 3, w, 4);
        };
        for (int f = 1; f < frames; ++f)
            EXPECT_EQ(bottom(f), bottom(0)) << "frame " << f;
    }
}

TEST(ArtLooks, GhostLineHasItsRolesAndTrickStrips)
{
    for (QString form : {"mistlet", "spooklet", "grimlet"}) {
        SCOPED_TRACE(form.toStdString());
        const Sheets& s = Sheets::load(form, ghostRoles);
        const std::map<QString, QString> roles {{"bask", "Laying"}, {"nap", "EventSleep"}, {"flinch", "Cringe"},
            {"wobble", "LostBalance"}, {"glide", "Float"}, {"peek", "Head"}, {"breathe", "DeepBreath"},
            {"throw", "MultiStrike"}};
        for (const auto& [role, name] : roles)
            EXPECT_EQ(s.roleName(role), name);
        for (const char* name : {"Lick", "Sink", "Rotate", "Tumble", "TumbleBack", "Double"})
            EXPECT_TRUE(s.anim(name)) << name;
        // Only the forms with arms or sleeves strike, swing and trip; only the grown one pulls.
        bool hands = form != "mistlet";
        for (const char* name : {"Strike", "Swing", "Trip", "Twirl"})
            EXPECT_EQ(bool(s.anim(name)), hands) << name;
        EXPECT_EQ(bool(s.anim("Pull")), form == "grimlet");
        // The first direction row of Lick is the one the screen lick and the berry lick play.
        EXPECT_TRUE(Sheets::sheet(form, s.data, "Lick", 0, std::nullopt));
    }
}

TEST(ArtLooks, ElectricLineHasNoGhostStrips)
{
    for (QString form : {"zibble", "zapkit", "boltkit", "boltkit-tolune"}) {
        const Sheets& s = Sheets::load(form);
        for (const char* name : {"Lick", "Pull", "Sink", "Head", "Float"})
            EXPECT_FALSE(s.anim(name)) << form.toStdString() << " " << name;
    }
}

#ifdef KINBLOOM_ARTGEN
// The build refuses art that lacks what a look cannot be shown without: run the same check on a copy
// of the built art, whole and with one portrait removed.
TEST(ArtBuildCheck, FailsWhenAPortraitIsMissing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir built(KINBLOOM_ART_BUILD);
    for (const QString& name : built.entryList({"*-anim.xml", "*-idle.png", "*-face-*.png"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(built.filePath(name), dir.filePath(name)));
    QStringList forms = QString(KINBLOOM_ART_FORMS).split(' ');
    auto check = [&](QString* errors) {
        QProcess p;
        p.start(KINBLOOM_ARTGEN, QStringList {"--check", dir.path()} + forms);
        EXPECT_TRUE(p.waitForFinished(30000));
        *errors = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    QString errors;
    EXPECT_EQ(check(&errors), 0) << errors.toStdString();

    ASSERT_TRUE(QFile::remove(dir.filePath("spooklet-shiny-face-worried.png")));
    EXPECT_NE(check(&errors), 0);
    EXPECT_TRUE(errors.contains("spooklet-shiny-face-worried.png")) << errors.toStdString();

    // An index that no longer names the idle animation fails too.
    QFile index(dir.filePath("zibble-anim.xml"));
    ASSERT_TRUE(index.open(QIODevice::ReadWrite));
    QByteArray xml = index.readAll().replace("<Name>Idle</Name>", "<Name>Idol</Name>");
    index.resize(0);
    index.write(xml);
    index.close();
    EXPECT_NE(check(&errors), 0);
    EXPECT_TRUE(errors.contains("zibble-anim.xml")) << errors.toStdString();
}

// Two small forms drawn by the generator and then checked, the way the build does it.
class ArtFixture {
public:
    struct Look {
        QString name;
        QString plain, shiny; // the body colour of the form and of its shiny look
        bool tilts = true;    // whether its head turns to look up and down
    };

    // Draws the looks and runs the check on them; the check's messages go to `errors`.
    int build(const std::vector<Look>& looks, QString* errors)
    {
        QDir art(dir.filePath("art"));
        art.mkpath(".");
        QStringList names;
        for (const Look& l : looks) {
            QFile file(art.filePath(l.name + ".txt"));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(form(l).toUtf8());
            names << l.name;
        }
        QFile credits(dir.filePath("credits.json"));
        EXPECT_TRUE(credits.open(QIODevice::WriteOnly));
        credits.close();
        QString out = dir.filePath("out");
        QProcess draw;
        draw.start(KINBLOOM_ARTGEN, {art.path(), out, credits.fileName()});
        EXPECT_TRUE(draw.waitForFinished(30000));
        EXPECT_EQ(draw.exitCode(), 0) << draw.readAllStandardError().toStdString();
        QProcess check;
        check.start(KINBLOOM_ARTGEN, QStringList {"--check", out} + names);
        EXPECT_TRUE(check.waitForFinished(30000));
        *errors = QString::fromUtf8(check.readAllStandardError());
        return check.exitCode();
    }

private:
    // A round body with two eyes and a mouth, seen from the front and from the side.
    static QString form(const Look& l)
    {
        QString text = QStringLiteral("form %1 electric 1\ncolour b %2\nshiny b %3\nskin b\n").arg(l.name, l.plain, l.shiny);
        if (l.tilts)
            text += "head 7\n";
        return text + "faces happy joyous angry crying pain dizzy worried surprised sigh determined inspired\n"
                      "anims Idle\n"
                      "pose front\n..kkkkkk..\n.kbbbbbbk.\nkbbbbbbbbk\nkbwebbwebk\nkbeebbeebk\nkbeebbeebk\n"
                      "kbbbbbbbbk\nkbbbmmbbbk\n.kbbbbbbk.\n..kkkkkk..\nend\n"
                      "pose side\n..kkkkkk..\n.kbbbbbbk.\nkbbbbbbbbk\nkbbbbbwebk\nkbbbbbeebk\nkbbbbbeebk\n"
                      "kbbbbbbbbk\nkbbbbbbbmk\n.kbbbbbbk.\n..kkkkkk..\nend\n";
    }

    QTemporaryDir dir;
};

// A seated creature follows the pointer with its head: a look whose rows looking up and down only
// move its pupils fails the build, one whose head tilts passes.
TEST(ArtBuildCheck, FailsWhenALookOnlyMovesItsPupilsToLookUpAndDown)
{
    ArtFixture fixture;
    QString errors;
    EXPECT_NE(fixture.build({{"blob", "8090e0", "f0d060", true}, {"stiff", "e07090", "60c0a0", false}}, &errors), 0);
    for (const char* look : {"stiff-idle.png: looking down", "stiff-idle.png: looking up", "stiff-shiny-idle.png"})
        EXPECT_TRUE(errors.contains(look)) << look << "\n" << errors.toStdString();
    EXPECT_FALSE(errors.contains("blob")) << errors.toStdString();
}

// A shiny look must stand out: wearing its own plain colours or another form's, even slightly off,
// fails the build.
TEST(ArtBuildCheck, FailsWhenAShinyLookWearsAPlainLooksColours)
{
    struct Case {
        const char* why;
        const char* shiny; // blob's shiny colour; puff is plain e07090
        bool fails;
    };
    for (const Case& c : {Case {"its own plain colour", "8090e0", true}, Case {"the other form's", "e07090", true},
             Case {"nearly the other form's", "e47494", true}, Case {"a colour of its own", "f0d060", false}}) {
        SCOPED_TRACE(c.why);
        ArtFixture fixture;
        QString errors;
        int rc = fixture.build({{"blob", "8090e0", c.shiny}, {"puff", "e07090", "60c0a0"}}, &errors);
        EXPECT_EQ(rc != 0, c.fails) << errors.toStdString();
        EXPECT_EQ(errors.contains("blob-shiny: its main colour"), c.fails) << errors.toStdString();
        EXPECT_FALSE(errors.contains("puff-shiny")) << errors.toStdString();
    }
}
#endif
