#pragma once
// The first-run welcome guide. show() opens its one window, or brings it to the front; finishing
// its last page or closing it in any other way marks onboarding done ("onboarded" = true), which
// runs the closures queued in `whenDone` once, in order. Only the last page's button on a first
// run (again = false) then runs `finished`.
#include <functional>
#include <vector>

namespace kb {

class OnboardingView;

class Onboarding {
public:
    // Opens the window on its first page when there is none; otherwise only brings it forward,
    // and this call's `again` and `finished` are not used.
    static void show(bool again, std::function<void()> finished);

    // Work to do once onboarding is done; emptied when it runs.
    static inline std::vector<std::function<void()>> whenDone;

    // The open window, none while there is none.
    static OnboardingView* window();

private:
    friend class OnboardingView;
    static void markDone();
};

} // namespace kb
