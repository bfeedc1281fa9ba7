#pragma once
// The desktop for tests: every answer is a public field that the test sets, every event is a call
// the test makes. Overlay windows record what was asked of them.
#include "platform/desktop/Desktop.h"
#include "platform/fake/FakeHotKey.h"

#include <vector>

namespace kb {

class FakeScreens final : public Screens {
public:
    std::optional<Screen> mainScreen = Screen{{0, 0, 1440, 900}, {0, 0, 1440, 875}};
    std::optional<Screen> main() const override { return mainScreen; }
    void change() { changed.notify(); }
};

class FakeWindowList final : public WindowList {
public:
    std::optional<std::vector<WindowInfo>> list = std::vector<WindowInfo>{};
    std::optional<FrontApp> front;
    std::optional<DockBar> dockBar;
    qint64 pid = 4242;
    mutable int reads = 0;

    std::optional<std::vector<WindowInfo>> windows() const override { ++reads; return list; }
    std::optional<FrontApp> frontApp() const override { return front; }
    std::optional<DockBar> dock() const override { return dockBar; }
    qint64 ownPid() const override { return pid; }
    std::optional<QString> title;
    std::optional<QString> frontTitle() const override { return title; }

    // A window of another program at `bounds` (screen points), put in front of the others.
    void addWindow(Rect bounds, qint64 owner = 100, QString appId = QStringLiteral("org.example.App"))
    {
        if (!list)
            list.emplace();
        list->insert(list->begin(), WindowInfo{quint32(list->size() + 1), owner, appId, bounds, false});
    }
    void activate(std::optional<FrontApp> app) { front = std::move(app); activated.notify(); }
    void switchDesktop() { desktopSwitched.notify(); }
    void changeApps() { appsChanged.notify(); }
    void changeDock(std::optional<DockBar> bar) { dockBar = bar; dockChanged.notify(); }
};

class FakePointer final : public Pointer {
public:
    Point at;
    unsigned held = 0;
    // What secondsUntouched answers; moving, pressing and releasing set it back to 0.
    Seconds untouched = 0;
    Point location() const override { return at; }
    unsigned buttons() const override { return held; }
    Seconds secondsUntouched() const override { return untouched; }
    Monitor monitor(std::function<void(PointerEvent)> fn) override;
    // False stands for a desktop that reports no pointer events, where hiding is refused.
    bool reporting = true;
    bool monitoring() const override { return reporting && !m_monitors.empty(); }
    Arrow picture = builtInArrow();
    Arrow arrow() const override { return picture; }

    // Moves the pointer and tells the monitors, as motion over another application would.
    void moveTo(Point p);
    void press(unsigned button = PointerButton::Left)
    {
        held |= button;
        untouched = 0;
    }
    // Presses the button and tells the monitors, as a press over any window would.
    void pressReported(unsigned button = PointerButton::Left)
    {
        press(button);
        send(PointerEvent::Pressed);
    }
    // Releases the button; a left release is reported to the monitors.
    void release(unsigned button = PointerButton::Left);
    void send(PointerEvent e);

    // What became of hide() and show(): a refused hide leaves the pointer shown.
    bool refuseHide = false;
    int hides = 0;
    int shows = 0;

protected:
    bool hideCursor() override
    {
        if (refuseHide)
            return false;
        ++hides;
        return true;
    }
    void showCursor() override { ++shows; }

private:
    Listeners<PointerEvent> m_monitors;
};

class FakeIconReader final : public DesktopIconReader {
public:
    std::optional<std::vector<DesktopIcon>> drawn;
    std::optional<std::vector<DesktopIcon>> saved;
    bool accessibilityOn = false;
    QString desktop = QStringLiteral("/home/user/Desktop");
    int drawnReads = 0;
    int savedReads = 0;
    int savedLookups = 0;

    std::optional<std::vector<DesktopIcon>> drawnIcons() override { ++drawnReads; return drawn; }
    std::optional<std::vector<DesktopIcon>> savedIcons() override { ++savedReads; return saved; }
    std::optional<DesktopIcon> savedIcon(const QString& fileName) override;
    bool trusted() override { return accessibilityOn; }
    QString desktopFolder() const override { return desktop; }
};

class FakeOverlayWindow final : public OverlayWindow {
public:
    explicit FakeOverlayWindow(Rect frame) : m_frame(frame) {}
    Rect frame() const override { return m_frame; }
    void show() override { shown = true; ++shows; }
    void hide() override { shown = false; ++hides; }
    void setLevel(Level l) override { m_level = l; ++levelWrites; }
    Level level() const override { return m_level; }
    void setInputArea(std::optional<Rect> area) override { m_area = area; ++inputWrites; }
    std::optional<Rect> inputArea() const override { return m_area; }
    void acceptDrops(const QString& itemType) override { dropType = itemType; }
    // Keeps the image it is handed until the next one, as the real window does.
    void present(const QImage& image, const QRegion& damage) override
    {
        lastImage = image;
        if (image.isNull())
            return; // the view let go of its buffer
        lastDamage = damage;
        ++frames;
    }
    void popUpMenu(QMenu* menu, std::optional<Point> at) override;

    bool shown = false;
    int shows = 0;
    int hides = 0;
    QString dropType;
    int levelWrites = 0;
    int inputWrites = 0;
    int frames = 0;
    QImage lastImage;
    std::vector<std::pair<QStringList, std::optional<Point>>> menus; // titles of each menu shown, and where
    QRegion lastDamage;

private:
    Rect m_frame;
    Level m_level = Level::Desktop;
    std::optional<Rect> m_area;
};

class FakeDesktop final : public Desktop {
public:
    FakeScreens fakeScreens;
    FakeWindowList fakeWindows;
    FakePointer fakePointer;
    FakeIconReader fakeIcons;
    FakeHotKey fakeHotKey;
    FakeFileManager fakeFiles;
    bool compositor = true;
    std::vector<FakeOverlayWindow*> overlays; // owned by whoever asked for them

    Screens& screens() override { return fakeScreens; }
    WindowList& windows() override { return fakeWindows; }
    Pointer& pointer() override { return fakePointer; }
    DesktopIconReader& icons() override { return fakeIcons; }
    HotKey& hotKey() override { return fakeHotKey; }
    FileManager& fileManager() override { return fakeFiles; }
    std::unique_ptr<OverlayWindow> makeOverlay(const Rect& frame) override;
    bool composited() override { return compositor; }
};

} // namespace kb
