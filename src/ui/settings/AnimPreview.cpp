#include "ui/settings/AnimPreview.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace kb {

namespace {

// A frame never shows for less than one tick of the animation indexes.
constexpr Seconds kShortestStep = 1 / Anim::ticksPerSecond;

} // namespace

AnimPreview::AnimPreview(std::vector<Anim> directions, QWidget* parent) : QWidget(parent)
{
    setFixedSize(boxWidth, boxHeight);
    // A strip without frames has nothing to show; the others play as if it were not there.
    for (Anim& strip : directions)
        if (!strip.frames.empty() && !strip.image.isNull() && strip.frameSize.height > 0)
            m_strips.push_back(std::move(strip));
    if (m_strips.empty())
        return;

    const Anim& first = m_strips.front();
    const Anim& anchor = m_strips[anchorStrip(m_strips.size())];
    const double s = scale(first.frameSize.height);
    const double width = first.frameSize.width * s;
    const double height = first.frameSize.height * s;
    // The share of the frame below the feet, as the anchor strip stands.
    const double below = anchor.feetAnchor().y;
    const double feet = boxHeight - feetY;
    m_target = QRectF(feetX - width / 2, feet - (1 - below) * height, width, height);

    for (size_t i = 0; i < m_strips.size(); ++i) {
        const Anim& strip = m_strips[i];
        for (int pass = 0, n = passes(strip.duration); pass < n; ++pass)
            for (const Rect& frame : strip.frames)
                m_values.push_back({i, frame});
    }
    // Every value shows as long as one of the first strip's; a strip that claims no time at all
    // still steps, one tick a value, rather than spinning.
    const double step = first.duration / double(first.frames.size());
    m_step = std::isfinite(step) ? std::max(step, kShortestStep) : kShortestStep;
}

AnimPreview::~AnimPreview() { m_timer.cancel(); }

int AnimPreview::passes(double duration)
{
    const double d = std::isnan(duration) ? 0.05 : std::max(duration, 0.05);
    // Just under a whole number of passes still counts as that number (1.2 / 0.3 is a hair over 4).
    return std::max(int(std::ceil(1.2 / d - 1e-9)), 1);
}

double AnimPreview::scale(double frameHeight) { return std::min(boxHeight / frameHeight, 2.0); }

size_t AnimPreview::anchorStrip(size_t count) { return std::min<size_t>(count, 3) - 1; }

void AnimPreview::advance()
{
    if (m_values.empty())
        return;
    m_shown = (m_shown + 1) % m_values.size();
    update();
}

void AnimPreview::paintEvent(QPaintEvent*)
{
    if (m_values.empty())
        return;
    const Value& value = m_values[m_shown];
    const QImage& image = m_strips[value.strip].image;
    const Rect& u = value.frame;
    // Unit rectangles have their origin at the bottom left; images start at the top row.
    const QRectF source(u.minX() * image.width(), (1 - u.maxY()) * image.height(), u.width() * image.width(),
        u.height() * image.height());
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(m_target, image, source);
}

void AnimPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_timer.cancel();
    if (m_values.size() < 2)
        return;
    m_timer = Loop::main().every(m_step, [self = QPointer<AnimPreview>(this)] {
        if (self)
            self->advance();
    });
}

void AnimPreview::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer.cancel();
}

} // namespace kb
