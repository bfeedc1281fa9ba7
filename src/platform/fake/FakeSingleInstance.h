#pragma once
// The single instance for tests: the test says how a claim ends and hands URLs over by hand.
#include "platform/services/SingleInstance.h"

#include <vector>

namespace kb {

class FakeSingleInstance final : public SingleInstance {
public:
    Claim answer = Claim::first;
    std::vector<QStringList> claims;

    Claim claim(const QStringList& urls) override
    {
        claims.push_back(urls);
        return answer;
    }
    // A later start hands these over.
    void open(const QStringList& urls)
    {
        if (onOpen)
            onOpen(urls);
    }
};

} // namespace kb
