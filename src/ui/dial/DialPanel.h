#pragma once
// The dial's panel: a borderless window above the app windows that hosts the dial view's layers
// (a LayerView presenting into it), turns its mouse events into the view's, closes on Escape and
// carries a tray item away as a real drag.
//
// The drag offers only the program's own item type (the item's raw value in UTF-8, no text), so it
// can be dropped only on the program's own stage; its picture is the item at four times its size,
// pixel for pixel. While it runs, every pointer position goes to the view's onDrag, then none.
#include "platform/core/Geometry.h"
#include "stage/Item.h"
#include "ui/dial/PartyMember.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace kb {

class DialView;
class LayerView;
class OverlayWindow;
class Pointer;

class DialPanel final : public QWidget {
public:
    // `frame` is in screen points; the pointer reports the positions of a drag.
    DialPanel(std::vector<PartyMember> party, Rect frame, Pointer& pointer);
    ~DialPanel() override;

    DialView& view() const { return *m_view; }
    LayerView& layers() const { return *m_layers; }
    Rect frame() const { return m_frame; }

    // Puts the panel on screen in front, with the keyboard focus (for Escape).
    void present();
    // Open but out of sight: the state of an item drag.
    void makeInvisible();
    bool invisible() const { return m_invisible; }

    std::function<void()> onEscape;

    // The drag's picture: the item at four times its size, nearest-neighbour.
    static QPixmap dragPicture(Item item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Surface;
    Point viewPoint(const QMouseEvent* event) const;
    void drag(Item item);

    Rect m_frame;
    Pointer& m_pointer;
    QImage m_image;
    bool m_invisible = false;
    std::unique_ptr<Surface> m_surface;
    std::unique_ptr<LayerView> m_layers;
    std::unique_ptr<DialView> m_view;
};

} // namespace kb
