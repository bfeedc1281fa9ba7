#pragma once
// The hot key and the file manager for tests: the test says whether a grab is refused, presses
// the chord, and answers a selection read when it likes.
#include "platform/desktop/FileManager.h"
#include "platform/desktop/HotKey.h"

#include <vector>

namespace kb {

class FakeHotKey final : public HotKey {
public:
    bool refuse = false;
    int grabs = 0;
    int releases = 0;

    bool grab() override
    {
        ++grabs;
        m_grabbed = !refuse;
        return m_grabbed;
    }
    void release() override
    {
        ++releases;
        m_grabbed = false;
    }
    bool grabbed() const override { return m_grabbed; }
    // The user presses the chord (it reaches the program only while grabbed).
    void press()
    {
        if (m_grabbed && onPress)
            onPress();
    }

private:
    bool m_grabbed = false;
};

class FakeFileManager final : public FileManager {
public:
    qint64 owner = 0;
    std::vector<std::function<void(FileSelection)>> reads;

    qint64 desktopOwner() const override { return owner; }
    void readSelection(std::function<void(FileSelection)> done) override { reads.push_back(std::move(done)); }
};

} // namespace kb
