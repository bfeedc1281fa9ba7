#include "mind/AnimData.h"
#include "mind/Face.h"
#include "mind/Sheets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kb;

namespace {

QString fixtures() { return QStringLiteral(KINBLOOM_FIXTURES "/sheets"); }

QRgb rowColour(int row) { return qRgb(10 + 40 * row, 200, 100); }

// A strip image whose direction rows are filled in their own colours; `visibleRows` of each row
// (from its top) are opaque, the rest transparent.
QImage rows(int width, int rowHeight, int count, int visibleRows = -1)
{
    QImage image(width, rowHeight * count, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int r = 0; r < count; ++r)
        for (int y = 0; y < (visibleRows < 0 ? rowHeight : visibleRows); ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, r * rowHeight + y, rowColour(r));
    return image;
}

// Which direction row a strip was cut from, by its colour.
int rowOf(const Anim& anim)
{
    for (int r = 0; r < 8; ++r)
        if (anim.image.pixel(0, 0) == rowColour(r))
            return r;
    return -1;
}

// The fixture looks: their indexes copied next to strip images drawn here.
class SheetsReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"tiny-anim.xml", "three-anim.xml"})
            ASSERT_TRUE(QFile::copy(fixtures() + '/' + name, folder() + '/' + name));
        save(rows(6, 4, 4), "tiny-idle");
        save(rows(6, 4, 1), "tiny-hop");
        save(rows(3, 4, 3), "tiny-sleep");
        save(rows(3, 8, 1), "tiny-pose");
        save(rows(3, 4, 4, 2), "tiny-wake");
        save(rows(5, 5, 1), "tiny-eathold");
        save(rows(4, 4, 3), "three-idle");
    }
    void save(const QImage& image, const QString& name) { ASSERT_TRUE(image.save(folder() + '/' + name + ".png")); }
    QString folder() const { return dir.path(); }

    QTemporaryDir dir;
};

std::vector<int> ticksOf(const AnimData& data, const QString& name) { return data.find(name)->durations; }

} // namespace

TEST(SheetsIndex, ReadsNamesHeightsDurationsAndCopies)
{
    QFile file(fixtures() + "/reader-anim.xml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    AnimData data = AnimData::parse(file.readAll());

    // Document order, a repeated name listed twice; an "Anim" without a name takes the last one seen,
    // and a "Name" counts wherever it stands.
    EXPECT_EQ(data.order, (QStringList {"Walk", "Hop", "Hop", "Run", "Walk"}));
    ASSERT_TRUE(data.find("Walk"));
    EXPECT_EQ(data.find("Walk")->height, 5); // the later entry replaced the first
    EXPECT_EQ(ticksOf(data, "Walk"), std::vector<int> {2});
    EXPECT_EQ(data.find("Hop")->height, 7);
    EXPECT_TRUE(data.find("Hop")->durations.empty());
    EXPECT_EQ(data.find("Run")->copyOf, QString("Walk"));
    EXPECT_EQ(data.find("Deep"), nullptr);
}

TEST(SheetsIndex, NumbersThatAreNoNumbersFallBack)
{
    AnimData data = AnimData::parse(R"(<A><Anim><Name>One</Name><FrameHeight>+12</FrameHeight>
        <Duration>  8
        </Duration><Duration>x</Duration><Duration>1.5</Duration><Duration>-3</Duration></Anim>
        <Anim><Name>Two</Name><FrameHeight>tall</FrameHeight></Anim></A>)");
    EXPECT_EQ(data.find("One")->height, 12);
    EXPECT_EQ(ticksOf(data, "One"), (std::vector<int> {8, 1, 1, -3}));
    EXPECT_EQ(data.find("Two")->height, 0);
}

TEST(SheetsIndex, MissingOrBrokenIndexIsEmpty)
{
    EXPECT_TRUE(AnimData("nothing", fixtures()).order.isEmpty());
    AnimData broken = AnimData::parse("<A><Anim><Name>Idle</Name></Anim><Anim><Name>Cut");
    EXPECT_EQ(broken.order, QStringList {"Idle"});
}

TEST_F(SheetsReading, RolesTakeTheFirstCandidateWithAnImageFacingRight)
{
    Sheets s("tiny", {}, folder());
    EXPECT_EQ(s.species, "tiny");

    struct Case {
        const char* role;
        const Anim& anim;
        int row;
        double duration;
    };
    const Case cases[] = {
        {"idle (row 2 of four)", s.idle, 2, 18 / 60.0},
        {"walk copies idle", s.walk, 2, 18 / 60.0},
        {"hop has one row", s.hop, 0, 10 / 60.0},
        {"sleep has three rows", s.sleep, 2, 30 / 60.0},
        {"faint falls back to sleep", s.faint, 2, 30 / 60.0},
        {"shock without Shock, Shoot, Attack is idle", s.shock, 2, 18 / 60.0},
        {"eat without its image falls back to pose", s.eat, 0, 9 / 60.0},
        {"nod falls back to pose", s.nod, 0, 9 / 60.0},
        {"charge falls back to idle", s.charge, 2, 18 / 60.0},
        {"leap falls back to hop", s.leap, 0, 10 / 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        EXPECT_EQ(rowOf(c.anim), c.row);
        EXPECT_DOUBLE_EQ(c.anim.duration, c.duration);
    }
    // Idle's durations 12 and 6 give the entries 0, 0, 1; a copy keeps them and its frame height.
    EXPECT_EQ(s.walk.frames.size(), 3u);
    EXPECT_EQ(s.walk.frameSize, (Size {3, 4}));
    // A frame height that is no number makes the whole image one row.
    EXPECT_EQ(s.pose.image.height(), 8);
    EXPECT_FALSE(s.canEat);
}

TEST_F(SheetsReading, WakeStandsLikeIdle)
{
    Sheets s("tiny", {}, folder());
    EXPECT_EQ(s.idle.feet, 2);
    EXPECT_EQ(s.wake.feet, s.idle.feet);
    EXPECT_EQ(s.wake.height, 2);
    EXPECT_EQ(s.anim("Wake")->feet, 0); // measured where it is not placed as a role
}

TEST_F(SheetsReading, GazeFramesAreStillFramesOfIdle)
{
    Sheets tiny("tiny", {}, folder());
    EXPECT_EQ(rowOf(tiny.lookUp), 3);
    EXPECT_EQ(rowOf(tiny.lookDown), 1);
    EXPECT_EQ(tiny.lookUp.image.size(), QSize(3, 4));
    EXPECT_EQ(tiny.lookUp.frames.size(), 1u);
    EXPECT_DOUBLE_EQ(tiny.lookUp.duration, 12 / 60.0);

    // Three rows: no row 3, so looking up uses row 0; no durations: the whole width, 10 ticks.
    Sheets three("three", {}, folder());
    EXPECT_EQ(rowOf(three.idle), 2);
    EXPECT_EQ(rowOf(three.lookUp), 0);
    EXPECT_EQ(rowOf(three.lookDown), 1);
    EXPECT_EQ(three.lookUp.image.width(), 4);
    EXPECT_DOUBLE_EQ(three.lookUp.duration, 10 / 60.0);
    EXPECT_TRUE(three.idle.frames.empty());
}

TEST_F(SheetsReading, EatingFrameAndTheListOfAllAnimations)
{
    Sheets tiny("tiny", {}, folder());
    ASSERT_TRUE(tiny.eatHold);
    EXPECT_EQ(tiny.eatHold->image.size(), QSize(5, 5));
    EXPECT_DOUBLE_EQ(tiny.eatHold->duration, 10 / 60.0);
    EXPECT_FALSE(Sheets("three", {}, folder()).eatHold);

    // Every entry with an image, in index order; a copy of a copy finds no image of its own source.
    QStringList names;
    for (const auto& [name, anim] : tiny.all)
        names << name;
    EXPECT_EQ(names, (QStringList {"Idle", "Walk", "Hop", "Sleep", "Pose", "Wake"}));
    EXPECT_FALSE(tiny.anim("Run"));
    EXPECT_FALSE(tiny.anim("Eat"));
    EXPECT_EQ(rowOf(*tiny.anim("Walk")), 2);
}

TEST_F(SheetsReading, SpeciesRolesResolveByName)
{
    Sheets s("tiny", {{"nap", {"EventSleep", "Sleep"}}, {"peek", {"Head"}}}, folder());
    EXPECT_EQ(s.roleName("nap"), QString("Sleep"));
    EXPECT_EQ(s.role("nap")->duration, s.anim("Sleep")->duration);
    EXPECT_EQ(s.roleName("peek"), std::nullopt);
    EXPECT_FALSE(s.role("peek"));
    EXPECT_EQ(s.roleName("bask"), std::nullopt);
}

TEST_F(SheetsReading, DirectionsGiveEightRowsRepeatingRowZeroWhereMissing)
{
    Sheets s("tiny", {}, folder());
    std::vector<int> idle, hop;
    for (const Anim& a : s.directions("Idle"))
        idle.push_back(rowOf(a));
    for (const Anim& a : s.directions("Hop"))
        hop.push_back(rowOf(a));
    EXPECT_EQ(idle, (std::vector<int> {0, 1, 2, 3, 0, 0, 0, 0}));
    EXPECT_EQ(hop, std::vector<int>(8, 0));
    EXPECT_TRUE(s.directions("Eat").empty());
    EXPECT_TRUE(s.directions("Missing").empty());
    EXPECT_EQ(s.directions("Walk").size(), 8u);
}

TEST_F(SheetsReading, EachStripRowIsStoredOnceAndOnlyWhileSomethingHoldsIt)
{
    Sheets plain("tiny", {}, folder());
    Sheets ghostly("tiny", {{"nap", {"Sleep"}}}, folder());
    // Two sets of one look, a role and the list's entry, a copy and its source, and a later cut
    // of a held row: one copy of the pixels each.
    EXPECT_EQ(plain.sleep.image.constBits(), ghostly.sleep.image.constBits());
    EXPECT_EQ(plain.sleep.image.constBits(), ghostly.role("nap")->image.constBits());
    EXPECT_EQ(plain.idle.image.constBits(), plain.anim("Walk")->image.constBits());
    EXPECT_EQ(Sheets::sheet("tiny", plain.data, "Sleep", 2, std::nullopt, folder())->image.cacheKey(),
        plain.sleep.image.cacheKey());

    // Rows no set keeps (the gallery's) stay while they are held, and go when they are let go.
    const std::vector<Anim> shown = plain.directions("Idle");
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(plain.directions("Idle")[1].image.cacheKey(), shown[1].image.cacheKey());
    const qint64 letGo = ghostly.directions("Sleep")[1].image.cacheKey();
    EXPECT_NE(ghostly.directions("Sleep")[1].image.cacheKey(), letGo);
    EXPECT_EQ(rowOf(ghostly.directions("Sleep")[1]), 1);
}

TEST_F(SheetsReading, LookWithoutIndexHasNoIdle)
{
    Sheets s("nothing", {}, folder());
    EXPECT_TRUE(s.idle.frames.empty());
    EXPECT_TRUE(s.all.empty());
    EXPECT_FALSE(s.canEat);
    EXPECT_FALSE(s.eatHold);
}

TEST(SheetsFace, RawValuesInOrder)
{
    QStringList raw;
    for (Face f : kAllFaces)
        raw << rawValue(f);
    EXPECT_EQ(raw, (QStringList {"happy", "joyous", "angry", "crying", "pain", "dizzy", "worried", "surprised",
                       "sigh", "determined", "inspired"}));
    EXPECT_EQ(parseFace("sigh"), Face::sigh);
    EXPECT_EQ(parseFace("Sigh"), std::nullopt);
}
