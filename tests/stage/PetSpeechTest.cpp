#include "PetFixture.h"

#include "platform/layer/Renderer.h"
#include "stage/Bubble.h"
#include "stage/Pixels.h"

#include <QRegularExpression>

using namespace kb;
using kb::test::PetTest;

namespace {

QImage face(int side = 40)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::darkCyan);
    return image;
}

QString shown(const Pet& pet)
{
    return pet.caption->text();
}

// How many pixel rows, from the first to the last that holds ink, the caption layer draws.
int inkHeight(const Pet& pet)
{
    const QImage image = Renderer::renderToImage(*pet.caption, pet.caption->frame());
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

} // namespace

using PetSpeech = PetTest;

TEST_F(PetSpeech, APortraitAloneStandsOverTheFeetAndHidesAfterItsTime)
{
    pet->showFace(face(), std::nullopt, std::nullopt, std::nullopt, 2);
    EXPECT_EQ(pet->bubble->opacity(), 1);
    EXPECT_EQ(pet->dialog->opacity(), 0);
    EXPECT_EQ(pet->thought->opacity(), 0);
    EXPECT_EQ(pet->bubble->frame(), Rect(-30, 78, 60, 60)); // bottom edge 26 art pixels up
    EXPECT_EQ(pet->bubbleLine->frame(), Rect(3, 3, 54, 54));
    EXPECT_NE(pet->bubble->animation("pop"), nullptr);

    loop.advance(1.999);
    EXPECT_EQ(pet->bubble->opacity(), 1);
    loop.advance(0.002);
    EXPECT_EQ(pet->bubble->opacity(), 0);
    EXPECT_EQ(pet->dialog->opacity(), 0);
    // The hide is the implicit fade, not a jump.
    EXPECT_GT(pet->bubble->presentation().opacity, 0.5);
    loop.advance(0.3);
    EXPECT_EQ(pet->bubble->presentation().opacity, 0);
}

TEST_F(PetSpeech, TheCaptionTypesAfterTheSpeakersNameInItsColours)
{
    pet->showFace(face(), QString("Hello mate"), QString("Zib"), std::nullopt, 1);
    EXPECT_EQ(pet->dialog->opacity(), 1);
    loop.drain();
    ASSERT_EQ(pet->caption->runs().size(), 1u);
    EXPECT_EQ(pet->caption->runs()[0].text, "Zib: ");
    EXPECT_EQ(pet->caption->runs()[0].color, Color::fromQColor(Pet::speakerCyan()));
    loop.advance(0.031);
    EXPECT_EQ(shown(*pet), "Zib: H");
    ASSERT_EQ(pet->caption->runs().size(), 2u);
    EXPECT_EQ(pet->caption->runs()[1].color, Color::white());
    loop.advance(0.27);
    EXPECT_EQ(shown(*pet), "Zib: Hello mate");

    // Ten characters type in 0.3 s; everything goes 1 s after that.
    loop.advance(0.99);
    EXPECT_EQ(pet->dialog->opacity(), 1);
    loop.advance(0.02);
    EXPECT_EQ(pet->dialog->opacity(), 0);
    EXPECT_EQ(pet->bubble->opacity(), 0);
}

TEST_F(PetSpeech, TheBoxFitsItsTextAndThePortraitStandsOnIt)
{
    pet->showFace(face(), QString("Hi"), std::nullopt, std::nullopt, 1);
    const Rect box = pet->dialog->frame();
    EXPECT_EQ(box.minY(), 84);
    EXPECT_EQ(box.midX(), 0);
    EXPECT_EQ(pet->bubble->frame(), Rect(box.minX(), box.maxY() + 2, 60, 60));
    EXPECT_EQ(pet->caption->frame(), Rect(14, 14, box.width() - 26, box.height() - 24));
    EXPECT_NE(pet->dialogArrow->animation("blink"), nullptr);

    const double oneLine = box.height();
    pet->showFace(face(), QString(120, 'w').replace(QRegularExpression("(w{9})"), "\\1 "), std::nullopt,
        std::nullopt, 1);
    EXPECT_LE(pet->dialog->frame().width(), kCaptionMaxWidth + 28 + 1);
    EXPECT_GT(pet->dialog->frame().height(), oneLine + 10); // wrapped onto more lines
}

TEST_F(PetSpeech, TheBoxStaysWithinItsLimitsAndALongWordBreaksAnywhere)
{
    pet->showFace(face(), QString("Hi"), std::nullopt, std::nullopt, 1);
    const double oneLine = pet->dialog->frame().height();
    const double lineHeight = oneLine - 26;

    QString words;
    for (int i = 0; i < 40; ++i)
        words += QString("line %1 of a caption with words that wrap ").arg(i);
    struct Case {
        const char* what;
        QString caption;
    };
    const Case cases[] = {
        {"one 60-letter word", QString(60, 'm')},
        {"a 57-letter file name", QString("Quarterly_Report_Final_Version_Reviewed_By_Everyone_2.pdf")},
        {"40 lines of words", words},
        {"2,000 letters", QString("Wm").repeated(1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pet->showFace(face(), c.caption, std::nullopt, std::nullopt, 1);
        loop.advance(1); // typed out
        const Rect box = pet->dialog->frame();
        EXPECT_LE(box.width(), kCaptionMaxWidth + 28);
        EXPECT_LE(box.height(), kCaptionMaxHeight + 26);
        EXPECT_GT(box.height(), oneLine + 10);
        EXPECT_EQ(pet->caption->frame(), Rect(14, 14, box.width() - 26, box.height() - 24));
        // What does not fit one line is drawn on the next, not cut off at the box's edge.
        EXPECT_GT(inkHeight(*pet), lineHeight);
    }
}

TEST_F(PetSpeech, TypingAndHidingCountUnits)
{
    // Ten emoji: twenty units type in 0.6 s, and everything goes `duration` after that.
    pet->showFace(face(), QString::fromUtf8("\xF0\x9F\x98\x80").repeated(10), std::nullopt, std::nullopt, 1);
    loop.advance(0.59);
    EXPECT_EQ(shown(*pet).size(), 18);
    loop.advance(1.0);
    EXPECT_EQ(pet->dialog->opacity(), 1);
    loop.advance(0.02);
    EXPECT_EQ(pet->dialog->opacity(), 0);
}

TEST_F(PetSpeech, ANewerCallReplacesTheTypingAndTheHideOfAnOlderOne)
{
    pet->showFace(face(), QString("The first caption is long enough"), QString("A"), Pixels::note(), 1);
    loop.advance(0.1);
    const QString first = shown(*pet);
    EXPECT_EQ(pet->thought->opacity(), 1);
    pet->showFace(face(), QString("Second"), QString("B"), std::nullopt, 3);
    EXPECT_EQ(pet->thought->opacity(), 0); // no icon: the old one goes at once
    loop.advance(0.5);
    EXPECT_EQ(shown(*pet), "B: Second");
    loop.advance(1.5); // past the first call's hide time
    EXPECT_EQ(pet->bubble->opacity(), 1);
    EXPECT_EQ(pet->dialog->opacity(), 1);

    pet->showFace(face(), std::nullopt, std::nullopt, std::nullopt, 1);
    EXPECT_EQ(pet->dialog->opacity(), 0); // no caption: the old box goes at once
    EXPECT_NE(first, shown(*pet));
}

TEST_F(PetSpeech, ThoughtIconsSitInACircleAtThePortraitsCorner)
{
    struct Case {
        const QImage& icon;
        double side;
    };
    for (Case c : {Case {Pixels::sparkle(), 20}, Case {Pixels::bolt(), 10}}) {
        pet->showFace(face(), std::nullopt, std::nullopt, c.icon, 1);
        EXPECT_EQ(pet->thought->frame(), Rect(28 - 15, 136 - 15, 30, 30));
        EXPECT_EQ(pet->thought->cornerRadius(), 15);
        ASSERT_EQ(pet->thought->sublayers().size(), 1u); // the previous icon is gone
        const auto& icon = pet->thought->sublayers()[0];
        EXPECT_EQ(icon->bounds().width(), c.side);
        EXPECT_EQ(icon->position(), (Point {15, 15}));
        EXPECT_EQ(icon->magnificationFilter(), Filter::nearest);
    }
}

TEST_F(PetSpeech, CaptionsAreShownAsPlainTextAndNeverCutInsideACharacter)
{
    const QString name = QString::fromUtf8("<b>r\xC3\xA9sum\xC3\xA9</b> \xF0\x9F\x93\x84 &amp; x.pdf");
    pet->showFace(face(), name, QString("Zib"), std::nullopt, 1);
    for (int i = 0; i < 100; ++i) {
        loop.advance(0.01);
        const QString text = shown(*pet);
        ASSERT_FALSE(!text.isEmpty() && text.back().isHighSurrogate()) << i;
    }
    EXPECT_EQ(shown(*pet), "Zib: " + name);
}

TEST_F(PetSpeech, AnEmptyCaptionShowsTheNameAloneAndTakesNoTypingTime)
{
    pet->showFace(face(), QString(), QString("Zib"), std::nullopt, 1);
    loop.drain();
    EXPECT_EQ(pet->dialog->opacity(), 1);
    EXPECT_EQ(shown(*pet), "Zib: ");
    loop.advance(0.999);
    EXPECT_EQ(pet->dialog->opacity(), 1);
    loop.advance(0.002);
    EXPECT_EQ(pet->dialog->opacity(), 0);
}
