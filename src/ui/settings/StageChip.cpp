#include "ui/settings/StageChip.h"

#include "mind/Face.h"
#include "stage/Pixels.h"
#include "ui/settings/GuideForm.h"
#include "ui/settings/Label.h"
#include "ui/settings/Palette.h"
#include "ui/settings/Portrait.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace kb {

namespace {

constexpr int kPortrait = 48;

// The portrait, sharp, in colour or grey and faint.
class Picture : public QWidget {
public:
    Picture() { setFixedSize(kPortrait, kPortrait); }

    void set(const QImage& image, bool reached)
    {
        m_image = reached ? image : StageChip::greyed(image);
        m_faint = !reached;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (m_faint)
            p.setOpacity(0.5);
        p.drawPixmap(0, 0, Portrait::render(m_image, kPortrait, Portrait::Shape::rounded, 8, devicePixelRatioF()));
    }

private:
    QImage m_image;
    bool m_faint = false;
};

int position(const std::vector<Stage>& line, Stage stage)
{
    const auto found = std::find(line.begin(), line.end(), stage);
    return found == line.end() ? 0 : int(found - line.begin());
}

} // namespace

StageChip::StageChip(Stage stage, Stage current, bool tolune, std::optional<bool> reached,
    std::optional<std::vector<Stage>> line, QWidget* parent)
    : QWidget(parent)
    , m_stage(stage)
    , m_current(current)
    , m_tolune(tolune)
    , m_reached(reached)
    , m_line(std::move(line))
    , m_picture(new Picture)
    , m_name(new Label(GuideForm{stage, tolune}.name(), TextStyle::caption))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 5);
    column->setSpacing(4);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    m_name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A long name takes two lines rather than widening the row of chips.
    m_name->setMaximumWidth(76);
    column->addWidget(m_name, 0, Qt::AlignHCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    restyle();
}

void StageChip::setCurrent(Stage current)
{
    if (current == m_current)
        return;
    m_current = current;
    restyle();
}

void StageChip::setReached(std::optional<bool> reached)
{
    if (reached == m_reached)
        return;
    m_reached = reached;
    restyle();
}

bool StageChip::isReached() const { return reached(m_stage, m_current, m_reached, m_line); }

bool StageChip::isHighlighted() const { return highlighted(m_stage, m_current, m_reached); }

bool StageChip::reached(Stage stage, Stage current, std::optional<bool> reached,
    const std::optional<std::vector<Stage>>& line)
{
    if (reached)
        return *reached;
    const std::vector<Stage> stages = line ? *line : stageLine(stage);
    return position(stages, current) >= position(stages, stage);
}

bool StageChip::highlighted(Stage stage, Stage current, std::optional<bool> reached)
{
    return stage == current && reached != false;
}

QImage StageChip::portrait(Stage stage, bool tolune)
{
    if (stage == Stage::egg)
        return Pixels::eggPortrait();
    return faceImage(GuideForm{stage, tolune}.id(), Face::happy);
}

QImage StageChip::greyed(const QImage& image)
{
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int g = qGray(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return grey;
}

void StageChip::restyle()
{
    const bool on = isHighlighted();
    static_cast<Picture*>(m_picture)->set(portrait(m_stage, m_tolune), isReached());
    m_name->setStyle(TextStyle::caption, on ? QFont::Bold : QFont::Normal);
    update();
}

void StageChip::paintEvent(QPaintEvent*)
{
    if (!isHighlighted())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(yellow(palette()), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
}

} // namespace kb
