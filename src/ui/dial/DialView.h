#pragma once
// What the dial's panel shows, on the layer engine: a glass shape with a ring of six party slots
// hanging below its top edge, a name plate inside the ring, and a card for one creature with its
// portrait, a title line, three stat bars and a tray of items to drag onto the creatures.
//
// Built once per opening from the party members' closures, it shows their values at that moment;
// only the hover highlight and the plate's two lines change while it lives. Geometry is in the
// view's points: origin bottom-left, y up, bounds (0, 0, 316, 272).
#include "platform/core/Geometry.h"
#include "platform/layer/Color.h"
#include "stage/Item.h"
#include "ui/dial/PartyMember.h"

#include <QPainterPath>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kb {

class GradientLayer;
class Layer;
class TextLayer;

class DialView {
public:
    static constexpr Size size { 316, 272 };
    // The highlight of a hovered slot.
    static constexpr Color accent { 1.0, 0.85, 0.3, 1.0 };

    explicit DialView(std::vector<PartyMember> party);
    ~DialView();
    DialView(const DialView&) = delete;
    DialView& operator=(const DialView&) = delete;

    // Called with the slot index when a filled slot is clicked.
    std::function<void(int)> onPick;
    // Called with each screen point of an item drag, then with none when it ends.
    std::function<void(std::optional<Point>)> onDrag;

    // The root of everything drawn, with the view's bounds as its frame.
    const std::shared_ptr<Layer>& layer() const { return m_content; }
    // The glass shape: the ring band, the plate, the card and the stem joining them, as one outline.
    static QPainterPath glass();

    // The opening animation: the view fades in and the slots pop in one after another.
    void appear();
    // Shows the hover highlight and the plate's lines for `hovered`.
    void refresh(bool animated);
    // The slot under a point (empty slots too), and a slot's centre.
    static std::optional<int> slot(Point p);
    static Point slotCenter(int i);
    // The slot under the pointer, written by the dial's hover poll.
    std::optional<int> hovered;

    // The mouse in view points. A move after a press on a tray cell answers that cell's item, once
    // per press: the panel starts the drag.
    void mouseDown(Point p);
    void mouseUp(Point p);
    std::optional<Item> mouseDragged(Point p);

    // What is drawn, for the panel, the pictures and the tests.
    struct Slot {
        std::shared_ptr<Layer> container;
        std::shared_ptr<GradientLayer> disc;
        std::shared_ptr<Layer> picture; // none for an empty slot
        std::shared_ptr<Layer> badge;   // the ball, for a hatched creature in its ball
    };
    struct Bar {
        std::shared_ptr<TextLayer> label;
        std::shared_ptr<Layer> track;
        std::shared_ptr<Layer> fill;
    };
    struct Cell {
        Item item;
        Rect rect;
    };
    struct Card {
        std::shared_ptr<Layer> portrait;
        std::shared_ptr<TextLayer> title;
        std::shared_ptr<TextLayer> hint; // an egg's
        std::vector<Bar> bars;
    };
    const std::vector<Slot>& ring() const { return m_slots; }
    const TextLayer& name() const { return *m_name; }
    const TextLayer& status() const { return *m_status; }
    const Card& card() const { return m_card; }
    const std::vector<Cell>& items() const { return m_items; }

    // The pieces of the card, worked out from the values shown.
    static QString title(const PetStats& s);
    // A bar's fill width in points for a value (1 is full, anything below shows a 4 % stub).
    static double barWidth(double value);
    // The party member the card shows: the first one out that has hatched, else the first.
    static std::optional<size_t> cardMember(const std::vector<PartyMember>& party);
    // The items of the tray: the berries, and the evolution items that someone can use now.
    static std::vector<Item> trayItems(const std::vector<PartyMember>& party);

private:
    void build();
    Slot makeSlot(int i);
    void buildCard(const PetStats& s);

    const std::vector<PartyMember> m_party;
    std::vector<Cell> m_items;
    const std::shared_ptr<Layer> m_content;
    std::vector<Slot> m_slots;
    const std::shared_ptr<TextLayer> m_name;
    const std::shared_ptr<TextLayer> m_status;
    Card m_card;
    std::optional<Point> m_pressedAt;
};

} // namespace kb
