#pragma once
// A small live preview of one animation: its strips (one per direction) played one after the
// other, each for at least 1.2 seconds of passes, over and over, enlarged without smoothing and
// standing on its feet near the bottom of a 120 × 110 box. It is made once from the strips and
// plays on the main loop while it is on screen.
#include "platform/core/Loop.h"
#include "stage/Anim.h"

#include <QWidget>

#include <vector>

namespace kb {

class AnimPreview : public QWidget {
public:
    static constexpr int boxWidth = 120;
    static constexpr int boxHeight = 110;
    // Where the feet stand, from the box's left and bottom edges.
    static constexpr double feetX = 60;
    static constexpr double feetY = 22;

    // One value of the loop: a strip and one of its frame rectangles.
    struct Value {
        size_t strip = 0;
        Rect frame;
    };

    explicit AnimPreview(std::vector<Anim> directions, QWidget* parent = nullptr);
    ~AnimPreview() override;

    // The passes of a strip before the next one starts: enough to cover 1.2 s, at least one,
    // counting a strip shorter than 0.05 s as 0.05 s.
    static int passes(double duration);
    // Image pixels to points: what fits 110 points high, at most 2.
    static double scale(double frameHeight);
    // The strip whose feet set where the creature stands: the third, or the last of fewer.
    static size_t anchorStrip(size_t count);

    // The strips kept (those with frames), in order.
    const std::vector<Anim>& strips() const { return m_strips; }
    // Every value of one round of the loop, in order.
    const std::vector<Value>& values() const { return m_values; }
    // How long each value shows; zero when there is nothing to play.
    Seconds step() const { return m_step; }
    // The value on screen now.
    size_t shown() const { return m_shown; }
    // Where the frame is drawn, in the widget's coordinates.
    QRectF target() const { return m_target; }
    bool ticking() const { return m_timer.active(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void advance();

    std::vector<Anim> m_strips;
    std::vector<Value> m_values;
    Seconds m_step = 0;
    size_t m_shown = 0;
    QRectF m_target;
    TimerHandle m_timer;
};

} // namespace kb
