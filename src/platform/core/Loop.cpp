#include "platform/core/Loop.h"

#include <cstdio>
#include <cstdlib>

namespace kb {

namespace {
Loop* g_main = nullptr;
}

void TimerHandle::cancel()
{
    if (!m_state || m_state->cancelled)
        return;
    m_state->cancelled = true;
    if (auto fn = std::move(m_state->onCancel))
        fn();
}

bool TimerHandle::active() const { return m_state && !m_state->cancelled && !m_state->done; }

Loop::Loop() : m_previous(g_main) { g_main = this; }

Loop::~Loop()
{
    if (g_main == this)
        g_main = m_previous;
}

Loop& Loop::main()
{
    if (!g_main) {
        std::fputs("Kinbloom: no main loop was created\n", stderr);
        std::abort();
    }
    return *g_main;
}

bool Loop::hasMain() { return g_main != nullptr; }

} // namespace kb
