// Files given to a creature: the offers and ability notices it posts, and where a strike, a drop
// and the files of an attack go, by the creature's state.
#include "mind/FileStrikes.h"
#include "mind/MindFixture.h"
#include "mind/BallEffects.h"
#include "platform/fake/FakeTrash.h"
#include "stage/Pet.h"

using namespace kb;
using namespace kb::test;

namespace {

class NoEffects final : public BallEffects {
public:
    void recall(Pet&, std::function<void()>) override { }
    void release(Pet&, Point, Point, Point, std::function<void()>) override { }
    void hatch(Pet&, Point, Point, std::function<void()>) override { }
};

// A line whose attack only records what it was given.
class Striker : public Sparky {
public:
    using Sparky::Sparky;
    void attack(const std::vector<OfferedFile>& files, const QHash<QUrl, Point>& points) override
    {
        attacks.push_back({ files, points });
    }
    std::vector<std::pair<std::vector<OfferedFile>, QHash<QUrl, Point>>> attacks;
};

OfferedFile file(const QString& path, quint64 inode = 1)
{
    return { QUrl::fromLocalFile(path), { 7, inode, 10, 20 } };
}

class CompanionFiles : public MindTest {
protected:
    void SetUp() override
    {
        store.set("pet.stage", "zibble");
        store.setDate("pet.glowpox", 0);
        c = Companion::make<Striker>(power, senses, store, random, trash);
        c->fx = std::make_shared<NoEffects>();
        c->postNotice = [this](const Companion::Notice& n) { posted.push_back(n); };
    }

    FakeTrash trash;
    std::shared_ptr<Striker> c;
    std::vector<Companion::Notice> posted;
};

TEST_F(CompanionFiles, OffersAndTheAbilityNoticeByTheNotificationsSwitch)
{
    const std::vector<OfferedFile> one { file("/home/u/Downloads/big.iso") };
    const std::vector<OfferedFile> two { file("/home/u/Downloads/a.dmg", 1), file("/home/u/Downloads/b.dmg", 2) };
    loop.setWallClock(1700000000.25);
    struct Case {
        bool notifications;
        std::function<void()> send;
        std::optional<QString> identifier;
    };
    const std::vector<Case> cases {
        { true, [&] { c->announceAbility(); }, "pet.ability" },
        { false, [&] { c->announceAbility(); }, std::nullopt },
        { true, [&] { c->offerZap(one, "Big download", "It is big."); }, "pet.zap-/home/u/Downloads/big.iso" },
        { false, [&] { c->offerZap(one, "Big download", "It is big."); }, "pet.zap-/home/u/Downloads/big.iso" },
        { false, [&] { c->offerZap(two, "Installers", "Done with."); }, "pet.zap-batch-1700000000.25" },
    };
    for (const Case& each : cases) {
        posted.clear();
        store.set("notifications", each.notifications);
        each.send();
        ASSERT_EQ(posted.size(), each.identifier ? 1u : 0u) << each.identifier.value_or("none").toStdString();
        if (each.identifier) {
            EXPECT_EQ(posted[0].identifier, *each.identifier);
        }
    }

    // An offer names its files in order and carries each as it was recorded.
    const Companion::Notice& batch = posted.back();
    EXPECT_EQ(batch.category, QString("zap"));
    EXPECT_EQ(batch.title, "Installers");
    EXPECT_EQ(batch.body, "Done with.");
    EXPECT_EQ(batch.info.value("pet"), QVariant("pet"));
    EXPECT_EQ(batch.info.value("paths").toStringList(),
        QStringList({ "/home/u/Downloads/a.dmg", "/home/u/Downloads/b.dmg" }));
    const std::vector<OfferedFile> back = offeredFiles(batch.info);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].url, two[1].url);
    EXPECT_EQ(back[1].identity, two[1].identity);
    // Paths alone are no record of what was offered.
    EXPECT_TRUE(offeredFiles({ { "paths", QStringList { "/etc/passwd" } } }).empty());
}

TEST_F(CompanionFiles, TheAbilityIsToldOnlyOutAndHatchedAndAnOfferInTheBallHasNoFace)
{
    c->isOut = false;
    c->announceAbility();
    c->offerZap({ file("/d/x") }, "T", "W");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].identifier, "pet.zap-/d/x");
    EXPECT_NE(c->pet->bubble->opacity(), 1);

    c->isOut = true;
    c->stage = Stage::egg;
    c->announceAbility();
    EXPECT_EQ(posted.size(), 1u);

    c->stage = Stage::zibble;
    c->offerZap({ file("/d/x") }, "T", "W");
    loop.advance(0.1);
    EXPECT_EQ(c->pet->bubble->opacity(), 1) << "a free creature looks surprised at the offer";
}

TEST_F(CompanionFiles, StrikesAndDropsByTheCreaturesState)
{
    const std::vector<OfferedFile> files { file("/d/a", 1), file("/d/b", 2) };
    const QHash<QUrl, Point> points { { files[0].url, { 40, 700 } } };
    enum Outcome { attacked, trashedAtOnce, leftAlone };
    struct Case {
        const char* state;
        std::function<void()> set;
        Outcome strike;
        Outcome zap;
    };
    const std::vector<Case> cases {
        { "free", [] {}, attacked, attacked },
        { "thunderbolt off", [&] { store.set("thunderbolt", false); }, trashedAtOnce, leftAlone },
        { "held", [&] { c->held = true; }, trashedAtOnce, leftAlone },
        { "dozing", [&] { c->dozing = true; }, trashedAtOnce, leftAlone },
        { "fainted", [&] { c->isFainted = true; }, trashedAtOnce, leftAlone },
        { "ball busy", [&] { c->ballBusy = true; }, trashedAtOnce, leftAlone },
        { "in its ball", [&] { c->isOut = false; }, trashedAtOnce, leftAlone },
        { "no overlay", [&] { c->fx.reset(); }, trashedAtOnce, leftAlone },
    };
    for (const Case& each : cases) {
        for (const bool drop : { false, true }) {
            store.remove("thunderbolt");
            c->held = c->dozing = c->isFainted = c->ballBusy = false;
            c->isOut = true;
            c->fx = std::make_shared<NoEffects>();
            c->attacks.clear();
            trash.requests.clear();
            each.set();
            if (drop)
                c->pet->onZap(files); // the body's handler, as the stage calls it
            else
                c->strike(files, points);
            loop.advance(0.1);
            const Outcome expected = drop ? each.zap : each.strike;
            const std::string what = std::string(each.state) + (drop ? ", dropped" : ", struck");
            ASSERT_EQ(c->attacks.size(), expected == attacked ? 1u : 0u) << what;
            if (expected == attacked) {
                EXPECT_EQ(c->attacks[0].first.size(), 2u) << what;
                const QHash<QUrl, Point> given = drop ? QHash<QUrl, Point>() : points;
                EXPECT_EQ(c->attacks[0].second, given) << what;
            }
            ASSERT_EQ(trash.requests.size(), expected == trashedAtOnce ? 2u : 0u) << what;
            if (expected == trashedAtOnce) {
                EXPECT_EQ(trash.requests[1].path(), "/d/b") << what;
            }
        }
    }
}

} // namespace
