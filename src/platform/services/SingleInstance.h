#pragma once
// One running Kinbloom per user. The first start becomes the running instance; a later start
// hands the URLs it was opened with to that one and ends, and without URLs it just ends.
#include <QStringList>

#include <functional>

namespace kb {

class SingleInstance {
public:
    enum class Claim {
        first,          // this process is the running instance now (its own URLs are its to handle)
        handedOver,     // another instance runs and took this start's URLs
        alreadyRunning, // another instance runs; there was nothing to hand over
    };

    // At most this many URLs travel in one hand-over, each at most kLongestUrl characters;
    // a hand-over with more, or longer, ones is refused whole.
    static constexpr qsizetype kMostUrls = 16;
    static constexpr qsizetype kLongestUrl = 2048;

    virtual ~SingleInstance() = default;

    // Becomes the running instance, or hands `urls` to the one that runs. Waits for the answer:
    // it is meant for the start of the program, before anything else runs.
    virtual Claim claim(const QStringList& urls) = 0;

    // In the running instance: URLs a later start handed over, on the main loop.
    std::function<void(const QStringList& urls)> onOpen;
};

} // namespace kb
