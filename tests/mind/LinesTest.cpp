#include "mind/Lines.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

using namespace kb;

TEST(LinesDefaults, EveryMomentHasItsLinesInOrder)
{
    struct Case {
        Moment moment;
        QStringList lines;
    };
    const Case cases[] = {
        { Moment::curious, { "Hm? What's that? What's that?", "Ooh? What's this?", "Who's there?" } },
        { Moment::recognized, { "Oh! It's you! ♥", "It's you! Hello!", "Hehe, I knew it was you!" } },
        { Moment::pettedSleepy, { "Mm… so sleepy…", "That's nice… zzz…" } },
        { Moment::ateDisliked, { "…Bleh. Thanks, I guess.", "Not my favourite… but thank you." } },
        { Moment::hot, { "It's so hot in here…", "Phew… your computer's burning up." } },
        { Moment::hello, { "Hi there!", "Hello, partner!" } },
        { Moment::playing, { "Watch this!", "Hehe, this is fun!" } },
        { Moment::morning, { "Good morning! Ready for today?" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(defaultLines(c.moment), c.lines) << int(c.moment);
    ASSERT_EQ(allMoments().size(), 27u);
    for (Moment m : allMoments()) {
        EXPECT_FALSE(defaultLines(m).isEmpty()) << int(m);
        for (const QString& line : defaultLines(m))
            EXPECT_FALSE(line.contains('{')) << line.toStdString();
    }
}

TEST(LinesChoice, PicksFromTheVoiceOrTheDefaultsAndFillsPlaceholders)
{
    const Voice voice {
        { Moment::hello, { "{cry}! {cry}!", "I'm {name}!" } },
        { Moment::playing, {} },
        { Moment::deleted, { "{name} says {cry}" } },
    };
    struct Case {
        Moment moment;
        double draw; // the scripted index of the pick
        std::optional<QString> expected;
    };
    const Case cases[] = {
        { Moment::hello, 0, "Zap! Zap!" },
        { Moment::hello, 1, "I'm Zapkit!" },
        { Moment::playing, 0, std::nullopt },       // an empty entry silences the moment
        { Moment::deleted, 0, "Zapkit says Zap" },
        { Moment::ate, 1, "Munch munch… delicious!" }, // no entry: the defaults
        { Moment::morning, 0, "Good morning! Ready for today?" },
    };
    Random random(1);
    for (const auto& c : cases) {
        random.script({ c.draw });
        EXPECT_EQ(pickLine(voice, c.moment, "Zapkit", "Zap", random), c.expected) << int(c.moment);
    }
}

TEST(LinesChoice, NameIsFilledBeforeCry)
{
    Random random(1);
    const Voice voice { { Moment::hello, { "{name}" } } };
    // A name that itself holds the cry placeholder gets it filled by the second pass.
    EXPECT_EQ(pickLine(voice, Moment::hello, "Mr {cry}", "Boo", random), QString("Mr Boo"));
    // A cry that holds the name placeholder stays as it is.
    const Voice cryFirst { { Moment::hello, { "{cry}" } } };
    EXPECT_EQ(pickLine(cryFirst, Moment::hello, "Boo", "{name}", random), QString("{name}"));
}

TEST(LinesChoice, TheDefaultsComeBackUnchangedWithoutAVoice)
{
    Random random(7);
    for (int i = 0; i < 20; ++i) {
        const auto line = pickLine({}, Moment::hello, "Zibble", "Zibble", random);
        ASSERT_TRUE(line);
        EXPECT_TRUE(defaultLines(Moment::hello).contains(*line));
    }
}
