#include "mind/Lines.h"

#include "platform/core/Random.h"

namespace kb {

const std::array<Moment, kMomentCount>& allMoments()
{
    static const auto moments = [] {
        std::array<Moment, kMomentCount> list {};
        for (int i = 0; i < kMomentCount; ++i)
            list[size_t(i)] = Moment(i);
        return list;
    }();
    return moments;
}

const QStringList& defaultLines(Moment moment)
{
    static const std::array<QStringList, kMomentCount> lines {
        /* curious */ QStringList { "Hm? What's that? What's that?", "Ooh? What's this?", "Who's there?" },
        /* recognized */ QStringList { QString::fromUtf8("Oh! It's you! ♥"), "It's you! Hello!", "Hehe, I knew it was you!" },
        /* startled */ QStringList { "Eek! You scared me!", "Whoa! Not so fast!" },
        /* petted */ QStringList { "Hehe, that tickles!", QString::fromUtf8("More, more! ♥"), "I like you too!" },
        /* pettedSleepy */ QStringList { QString::fromUtf8("Mm… so sleepy…"), QString::fromUtf8("That's nice… zzz…") },
        /* pickedUp */ QStringList { "Wheee! Up we go!", "Look how high I am!" },
        /* pickedUpWorried */ QStringList { "Careful! Don't drop me again!", "Hold on tight, okay?" },
        /* droppedHard */ QStringList { QString::fromUtf8("Ow ow ow… that really hurt…"), "Why'd you drop me?!" },
        /* dizzy */ QStringList { QString::fromUtf8("The world is spinning…"), QString::fromUtf8("Whoa… everything's going round…") },
        /* askBerry */ QStringList { QString::fromUtf8("I'm hungry… got a berry?"), "My tummy's rumbling!" },
        /* ateFavourite */ QStringList { "My favourite!! You're the best!", "This one's the best kind!" },
        /* ate */ QStringList { "Yum! That hit the spot!", QString::fromUtf8("Munch munch… delicious!") },
        /* ateDisliked */ QStringList { QString::fromUtf8("…Bleh. Thanks, I guess."), QString::fromUtf8("Not my favourite… but thank you.") },
        /* full */ QStringList { "I'm full! I couldn't eat another bite.", "I'm stuffed! Maybe later?" },
        /* woke */ QStringList { QString::fromUtf8("Mm… that was a good nap!"), "*yawn* What did I miss?" },
        /* userBack */ QStringList { "You're back! I missed you!", "Welcome back!" },
        /* itemNear */ QStringList { "Ooh! Is that for me?", "Is that a berry?!" },
        /* offline */ QStringList { "Huh? The internet's gone…", QString::fromUtf8("Uh oh… we're offline.") },
        /* online */ QStringList { "Phew, it's back!", "The internet's back!" },
        /* hot */ QStringList { QString::fromUtf8("It's so hot in here…"), QString::fromUtf8("Phew… your computer's burning up.") },
        /* deleted */ QStringList { "Gone! Did you see that?", "All tidy now!" },
        /* celebrate */ QStringList { "We did it! Woohoo!", "Great job, partner!" },
        /* failed */ QStringList { QString::fromUtf8("Ugh… let's try again."), QString::fromUtf8("Oof… that didn't work.") },
        /* done */ QStringList { "All done! Great work!", "Finished! Nice one!" },
        /* hello */ QStringList { "Hi there!", "Hello, partner!" },
        /* playing */ QStringList { "Watch this!", "Hehe, this is fun!" },
        /* morning */ QStringList { "Good morning! Ready for today?" },
    };
    return lines[size_t(moment)];
}

std::optional<QString> pickLine(const Voice& voice, Moment moment, const QString& name, const QString& cry, Random& random)
{
    const auto entry = voice.find(moment);
    const QStringList& candidates = entry != voice.end() ? entry->second : defaultLines(moment);
    if (candidates.isEmpty())
        return std::nullopt;
    QString line = candidates[qsizetype(random.index(size_t(candidates.size())))];
    line.replace(QLatin1String("{name}"), name);
    line.replace(QLatin1String("{cry}"), cry);
    return line;
}

} // namespace kb
