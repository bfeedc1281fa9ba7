#include "platform/store/Store.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace kb {

namespace {
std::atomic<Store*> g_shared = nullptr;
}

Store& Store::shared()
{
    Store* store = g_shared.load();
    if (!store) {
        std::fputs("Kinbloom: no store was set up\n", stderr);
        std::abort();
    }
    return *store;
}

void Store::setShared(Store* store) { g_shared.store(store); }

} // namespace kb
