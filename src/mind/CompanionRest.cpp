// Rest: naps, the Focus doze, and sitting, the pause that ends nearly every activity and
// reaction.
#include "mind/Companion.h"
#include "stage/Pet.h"
#include "mind/Rest.h"
#include "platform/core/Random.h"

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

} // namespace kb
