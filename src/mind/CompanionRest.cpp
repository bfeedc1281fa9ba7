// Rest: naps, the Focus doze, sitting (the pause that ends nearly every activity and
// reaction), and the quiet activities of the decision cycle: resting, sitting a while,
// daydreaming, yawning and basking.
#include "mind/Companion.h"
#include "stage/Pet.h"
#include "mind/Feeding.h"
#include "mind/Rest.h"
#include "stage/Pixels.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace kb {

void Companion::nap(Done done)
{
    const Seconds sleeping = sleepLength(localHour(now()), random);
    const auto role = a().role("nap");
    const Anim strip = role ? *role : a().sleep;
    run({ [this, strip, sleeping](Done next) {
             pet->play(strip, INFINITY, 1);
             pet->after(sleeping, next);
         },
            playStep(a().wake), playStep(a().stretch) },
        [this, done = std::move(done)] {
            energy = 1.0;
            speak(Moment::woke, Face::happy, std::nullopt, 3.0, 2.5);
            if (done)
                done();
        });
}

void Companion::quietDown()
{
    dozing = true;
    stop([this] { pet->play(a().sleep, INFINITY, 1); });
}

void Companion::sit(Seconds seconds, Done done)
{
    pet->hold(a().idle, 0);
    seatedAt = pet->token;
    gaze = Gaze::ahead;
    const Time start = now();
    // Kept seated while the pointer is watched, re-tested every 2 s, for at most 30 s.
    auto test = std::make_shared<std::function<void()>>();
    *test = [this, start, done = std::move(done), weakTest = std::weak_ptr(test)] {
        if (now() < watchingUntil && now() - start < kLongestWatchedSit) {
            if (auto again = weakTest.lock())
                pet->after(kSitRecheck, [again] { (*again)(); });
            return;
        }
        seatedAt.reset();
        if (done)
            done();
    };
    pet->after(seconds, [test] { (*test)(); });
}

void Companion::rest(Done done)
{
    energy = std::min(energy + 0.35, 1.0);
    sit(random.uniform(10, 18), std::move(done));
}

void Companion::sitAWhile(Done done)
{
    energy = std::min(energy + 0.03, 1.0);
    boredom = std::min(boredom + 0.12, 1.0);
    sit(random.uniform(5, 10), std::move(done));
}

void Companion::daydream(Done done)
{
    const auto berry = favouriteBerry(nature);
    const std::vector<QImage> thoughts { Pixels::heart(), Pixels::note(), Pixels::sparkle(), Pixels::bolt(),
        berry ? itemImage(*berry) : Pixels::azurelBerry() };
    feel(Face::happy, std::nullopt, std::nullopt, random.pick(thoughts), 3.0);
    sit(random.uniform(6, 10), std::move(done));
}

void Companion::yawn(Done done)
{
    feel(Face::sigh, std::nullopt, std::nullopt, Pixels::zzz(), 2.0);
    energy = std::min(energy + 0.05, 1.0);
    run({ playStep(a().stretch), sitStep(random.uniform(4, 6)) }, std::move(done));
}

void Companion::bask(Done done)
{
    feel(Face::happy, std::nullopt, std::nullopt, Pixels::sparkle(), 2.0);
    const auto role = a().role("bask");
    const Anim strip = role ? *role : a().sleep;
    const Seconds basking = random.uniform(15, 30);
    run({ [this, strip, basking](Done next) {
             pet->play(strip, INFINITY, 1);
             pet->after(basking, next);
         },
            [this](Done next) {
                energy = std::min(energy + 0.1, 1.0);
                playStep(a().wake)(next);
            } },
        std::move(done));
}

} // namespace kb
