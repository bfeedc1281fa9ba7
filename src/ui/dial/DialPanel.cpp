#include "ui/dial/DialPanel.h"

#include "platform/desktop/LayerView.h"
#include "platform/desktop/OverlayWindow.h"
#include "platform/desktop/Pointer.h"
#include "platform/layer/Layer.h"
#include "stage/Pixels.h"
#include "ui/dial/DialPlacement.h"
#include "ui/dial/DialView.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>

namespace kb {

// What the layer view presents into: the panel's own picture.
class DialPanel::Surface final : public OverlayWindow {
public:
    explicit Surface(DialPanel& panel) : m_panel(panel) {}
    Rect frame() const override { return m_panel.m_frame; }
    void show() override {}
    void hide() override {}
    void setLevel(Level) override {}
    Level level() const override { return Level::Floating; }
    void setInputArea(std::optional<Rect>) override {}
    std::optional<Rect> inputArea() const override { return Rect { 0, 0, m_panel.m_frame.width(), m_panel.m_frame.height() }; }
    void acceptDrops(const QString&) override {}
    void present(const QImage& image, const QRegion& damage) override
    {
        m_panel.m_image = image;
        m_panel.update(damage);
    }
    void popUpMenu(QMenu* menu, std::optional<Point>) override { delete menu; }

private:
    DialPanel& m_panel;
};

DialPanel::DialPanel(std::vector<PartyMember> party, Rect frame, Pointer& pointer)
    : m_frame(frame), m_pointer(pointer)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(toQt(frame));

    m_surface = std::make_unique<Surface>(*this);
    m_layers = std::make_unique<LayerView>(*m_surface);
    m_view = std::make_unique<DialView>(std::move(party));
    m_layers->layer()->addSublayer(m_view->layer());

    // The window is the glass shape, also where nothing blends transparent windows.
    const QPainterPath flipped = QTransform(1, 0, 0, -1, 0, DialView::size.height).map(DialView::glass());
    setMask(QRegion(flipped.toFillPolygon().toPolygon()));
}

DialPanel::~DialPanel() = default;

void DialPanel::present()
{
    show();
    raise();
    activateWindow();
}

void DialPanel::makeInvisible()
{
    if (m_invisible)
        return;
    m_invisible = true;
    setWindowOpacity(0);
    // Where no compositing manager honours the opacity, out of the screen's way.
    move(-10 * width(), -10 * height());
}

QPixmap DialPanel::dragPicture(Item item) { return QPixmap::fromImage(Pixels::scaled(itemImage(item), 4)); }

Point DialPanel::viewPoint(const QMouseEvent* event) const
{
    const QPointF p = event->position();
    return { p.x(), DialView::size.height - p.y() };
}

void DialPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : event->region()) {
        if (m_image.isNull())
            painter.fillRect(r, Qt::transparent);
        else
            painter.drawImage(r, m_image, r);
    }
}

void DialPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_view->mouseDown(viewPoint(event));
}

void DialPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_view->mouseUp(viewPoint(event));
}

void DialPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (const auto item = m_view->mouseDragged(viewPoint(event)))
        drag(*item);
}

void DialPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && onEscape) {
        onEscape();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DialPanel::drag(Item item)
{
    auto* drag = new QDrag(this);
    drag->setMimeData(itemMimeData(item));
    const QPixmap picture = dragPicture(item);
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));

    // The drag runs its own event loop; the pointer's monitor still reports from it.
    QPointer<DialPanel> self(this);
    auto report = [self](std::optional<Point> p) {
        if (self && self->m_view->onDrag)
            self->m_view->onDrag(p);
    };
    report(m_pointer.location());
    Pointer::Monitor motion = m_pointer.monitor([this, report](PointerEvent e) {
        if (e == PointerEvent::Moved || e == PointerEvent::LeftDragged)
            report(m_pointer.location());
    });
    drag->exec(Qt::CopyAction);
    motion.reset();
    report(std::nullopt);
}

} // namespace kb
