#include "stage/Bubble.h"
#include "stage/Pixels.h"

#include <gtest/gtest.h>

using namespace kb;

TEST(Bubble, BoxPortraitAndThoughtStandWhereTheyShould)
{
    const DialogLayout layout = dialogLayout({99.2, 29.5}, 3);
    EXPECT_EQ(layout.box, Rect(-64, 84, 128, 56));
    EXPECT_EQ(layout.line, Rect(3.5, 3.5, 121, 49));
    EXPECT_EQ(layout.caption, Rect(14, 14, 102, 32));
    EXPECT_EQ(layout.arrow, Rect(58, 2, 12, 10));

    // A 40-pixel face makes a 60-point portrait.
    EXPECT_EQ(portraitCentre(60, std::nullopt, 3), (Point {0, 108})); // bottom edge 78 above the feet
    EXPECT_EQ(portraitCentre(60, layout.box, 3), (Point {-34, 172}));
    EXPECT_EQ(thoughtCentre({0, 108}, 60), (Point {28, 136}));

    EXPECT_EQ(thoughtIconFactor(Pixels::sparkle()), 4);
    EXPECT_EQ(thoughtIconFactor(Pixels::bolt()), 2);
    EXPECT_EQ(thoughtIconFactor(QImage(21, 3, QImage::Format_ARGB32_Premultiplied)), 0);
}

TEST(Bubble, TypingTakesThreeHundredthsPerCharacterAndNeverMoreThanNineTenths)
{
    struct Case {
        int characters;
        double total;
    };
    for (Case c : {Case {10, 0.3}, Case {30, 0.9}, Case {90, 0.9}, Case {0, 0}}) {
        const QString text = QString("Zap: ") + QString(c.characters, 'a');
        const auto steps = typingSteps(text, 5);
        ASSERT_EQ(int(steps.size()), c.characters + 1);
        EXPECT_EQ(steps.front().at, 0);
        EXPECT_EQ(steps.front().length, 5); // the speaker prefix at once
        EXPECT_NEAR(steps.back().at, c.total, 1e-9);
        EXPECT_EQ(steps.back().length, text.size());
    }
}

TEST(Bubble, TypingNeverCutsInsideACharacter)
{
    // An emoji outside the basic plane, a flag (two surrogate pairs), a family joined by zero-width
    // joiners, and an e with a combining accent.
    const QString caption = QString::fromUtf8("a\xF0\x9F\x98\x80" "b\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"
                                              "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9" "e\xCC\x81");
    const auto steps = typingSteps(caption, 0);
    std::vector<int> lengths;
    for (const TypingStep& step : steps)
        lengths.push_back(step.length);
    EXPECT_EQ(lengths, (std::vector<int> {0, 1, 3, 4, 8, 13, 15}));
    for (const TypingStep& step : steps) {
        if (step.length > 0) {
            EXPECT_FALSE(caption.at(step.length - 1).isHighSurrogate());
        }
    }
}

TEST(Bubble, TypingTimeCountsUnitsNotCharacters)
{
    // Each character shows when its last UTF-16 unit is due, so the whole caption takes as long as
    // its units: a flag of four units waits four units' time after the letter before it.
    const QString caption = QString::fromUtf8("Zib: a\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7" "b");
    const auto steps = typingSteps(caption, 5);
    ASSERT_EQ(steps.size(), 4u);
    for (const TypingStep& step : steps)
        EXPECT_NEAR(step.at, 0.03 * (step.length - 5), 1e-9) << step.length;
    EXPECT_NEAR(steps.back().at, 6 * 0.03, 1e-9);

    // Ten emoji are 20 units: 0.6 s of typing, not 10 x 0.03 s.
    const auto emoji = typingSteps(QString::fromUtf8("\xF0\x9F\x98\x80").repeated(10), 0);
    ASSERT_EQ(emoji.size(), 11u);
    EXPECT_NEAR(emoji.back().at, 0.6, 1e-9);
}
