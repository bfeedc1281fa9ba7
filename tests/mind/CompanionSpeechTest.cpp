#include "mind/MindFixture.h"
#include "platform/layer/Layer.h"
#include "platform/layer/TextLayer.h"
#include "stage/Pet.h"

using namespace kb;
using namespace kb::test;

using CompanionSpeech = MindTest;

TEST_F(CompanionSpeech, CompanionLinesUseTheSpeciesVoiceNameAndCry)
{
    auto pet = makeSparky();
    pet->stage = Stage::zapkit;
    // The base cry is the name.
    pet->voiceTable = { { Moment::hello, { "{cry}, {cry}!" } }, { Moment::playing, {} } };
    EXPECT_EQ(pet->line(Moment::hello), QString("Zapkit, Zapkit!"));
    pet->cryWord = "Zap";
    EXPECT_EQ(pet->line(Moment::hello), QString("Zap, Zap!"));
    EXPECT_EQ(pet->line(Moment::playing), std::nullopt);
    EXPECT_EQ(pet->line(Moment::morning), QString("Good morning! Ready for today?"));
    random.script({ 1 });
    EXPECT_EQ(pet->line(Moment::deleted), QString("All tidy now!"));
}

TEST_F(CompanionSpeech, ChatterAndFacesDecideWhatIsShown)
{
    struct Case {
        bool chatter;
        bool faces;
        Moment moment;
        std::optional<QString> caption;
        std::optional<QString> speaker;
        Seconds duration;
        bool shown;
    };
    const Case cases[] = {
        { true, true, Moment::morning, "Good morning! Ready for today?", "Zibble", 3.0, true },
        { true, false, Moment::morning, "Good morning! Ready for today?", "Zibble", 3.0, true },
        { false, true, Moment::morning, std::nullopt, std::nullopt, 2.5, true },
        { false, false, Moment::morning, std::nullopt, std::nullopt, 2.5, false },
        // A moment the species silenced speaks like chatter off.
        { true, true, Moment::playing, std::nullopt, std::nullopt, 2.5, true },
        { true, false, Moment::playing, std::nullopt, std::nullopt, 2.5, false },
    };
    auto pet = makeSparky();
    pet->stage = Stage::zibble;
    pet->voiceTable = { { Moment::playing, {} } };
    for (const auto& c : cases) {
        store.set("chatter", c.chatter);
        store.set("faces", c.faces);
        const auto u = pet->utterance(c.moment, 3.0, 2.5);
        EXPECT_EQ(u.caption, c.caption) << c.chatter << c.faces << int(c.moment);
        EXPECT_EQ(u.speaker, c.speaker) << c.chatter << c.faces << int(c.moment);
        EXPECT_EQ(u.duration, c.duration) << c.chatter << c.faces << int(c.moment);
        EXPECT_EQ(u.shown, c.shown) << c.chatter << c.faces << int(c.moment);
    }
}

TEST_F(CompanionSpeech, SpeakingShowsTheFaceAndTypesTheLineAfterTheName)
{
    store.set("pet.stage", "zibble");
    auto pet = makeSparky();
    pet->voiceTable = { { Moment::hello, { "Bzzt!" } } };
    pet->speak(Moment::hello, Face::joyous, std::nullopt, 3.0, 2.5);
    EXPECT_EQ(pet->pet->bubble->contents(), pet->image(Face::joyous));
    loop.advance(1.5);
    EXPECT_TRUE(pet->pet->caption->text().contains("Zibble")) << pet->pet->caption->text().toStdString();
    EXPECT_TRUE(pet->pet->caption->text().contains("Bzzt!")) << pet->pet->caption->text().toStdString();

    // Nothing at all with both switches off.
    loop.advance(10);
    store.set("chatter", false);
    store.set("faces", false);
    pet->pet->bubble->setContents({});
    pet->speak(Moment::hello, Face::angry, std::nullopt, 3.0, 2.5);
    EXPECT_TRUE(pet->pet->bubble->contents().isNull());
}
