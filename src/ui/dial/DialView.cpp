#include "ui/dial/DialView.h"

#include "platform/layer/Animation.h"
#include "platform/layer/GradientLayer.h"
#include "platform/layer/Layer.h"
#include "platform/layer/ShapeLayer.h"
#include "platform/layer/TextLayer.h"
#include "platform/layer/Transaction.h"
#include "stage/Pixels.h"

#include <QFontDatabase>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kb {

namespace {

constexpr double kMidX = DialView::size.width / 2;
constexpr double kMaxY = DialView::size.height;
constexpr double kRingRadius = 114;
constexpr double kSlotReach = 27;
constexpr double kSlotSize = 46;
constexpr int kSlotCount = 6;
constexpr double kBarLength = 108;

// The name plate inside the ring and the creature's card at the bottom.
const Rect kPlate { kMidX - 74, kMaxY - 86, 148, 48 };
const Rect kCard { kMidX - 128, 6, 256, 102 };

const Color kPink = Color::rgb(1.0, 0.176, 0.333);
const Color kOrange = Color::rgb(1.0, 0.584, 0.0);
const Color kYellow = Color::rgb(1.0, 0.8, 0.0);

const QString kEggHint = QStringLiteral("Something is moving inside!\nClick it above to hatch it.");

// The system font at a size in points (one point is one pixel of the panel) and a weight.
QFont dialFont(double size, QFont::Weight weight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(int(std::lround(size)));
    font.setWeight(weight);
    return font;
}

// The desktop's fonts run wider than the ones the dial was drawn for: a line that would be cut off
// at the edges of its frame is set a little smaller, down to 8 points.
void setFitted(TextLayer& layer, const QString& value, QFont font, double width)
{
    while (font.pixelSize() > 8 && TextLayer::measure({ TextRun { value, font } }, { 0, 0 }).width > width)
        font.setPixelSize(font.pixelSize() - 1);
    layer.setFont(font);
    layer.setText(value);
}

std::shared_ptr<TextLayer> text(const QString& value, const QFont& font, Color color, TextAlignment alignment, Rect frame)
{
    auto layer = TextLayer::make();
    layer->setForegroundColor(color);
    layer->setAlignment(alignment);
    layer->setFrame(frame);
    if (value.contains(u'\n')) {
        // Laid out in the frame's width, so that the line break starts a line of its own.
        layer->setWrapped(true);
        layer->setFont(font);
        layer->setText(QString(value).replace(u'\n', QChar::LineSeparator));
    } else {
        setFitted(*layer, value, font, frame.width());
    }
    return layer;
}

bool hatchedAndOut(const PartyMember& member) { return member.isOut() && member.stats().stage != Stage::egg; }

} // namespace

DialView::DialView(std::vector<PartyMember> party)
    : m_party(std::move(party)), m_content(Layer::make()), m_name(TextLayer::make()), m_status(TextLayer::make())
{
    Transaction tx;
    tx.setDisableActions(true);
    build();
}

DialView::~DialView() = default;

// ---- Geometry ---------------------------------------------------------------------------------

Point DialView::slotCenter(int i)
{
    const double a = 1.12 * std::numbers::pi + i * 0.76 * std::numbers::pi / 5;
    return { kMidX + kRingRadius * std::cos(a), kMaxY + kRingRadius * std::sin(a) };
}

std::optional<int> DialView::slot(Point p)
{
    for (int i = 0; i < kSlotCount; ++i)
        if (slotCenter(i).distance(p) <= kSlotReach)
            return i;
    return std::nullopt;
}

QPainterPath DialView::glass()
{
    QPainterPath arc;
    constexpr int steps = 96;
    for (int k = 0; k <= steps; ++k) {
        const double a = (1.06 + 0.88 * k / steps) * std::numbers::pi;
        const QPointF at(kMidX + kRingRadius * std::cos(a), kMaxY + kRingRadius * std::sin(a));
        if (k == 0)
            arc.moveTo(at);
        else
            arc.lineTo(at);
    }
    QPainterPathStroker stroker;
    stroker.setWidth(64);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setMiterLimit(1);
    QPainterPath shape = stroker.createStroke(arc);
    shape.setFillRule(Qt::WindingFill);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(kPlate.minX(), kPlate.minY(), kPlate.width(), kPlate.height()), 20, 20);
    QPainterPath card;
    card.addRoundedRect(QRectF(kCard.minX(), kCard.minY(), kCard.width(), kCard.height()), 18, 18);
    QPainterPath stem;
    stem.addRect(QRectF(kMidX - 30, kCard.maxY() - 10, 60, (kMaxY - kRingRadius) - kCard.maxY() + 30));
    // One outline, so that the rim is drawn around the whole shape and not through it.
    return shape.united(plate).united(card).united(stem).simplified();
}

double DialView::barWidth(double value)
{
    return value >= 1 ? kBarLength : kBarLength * std::max(value, 0.04);
}

QString DialView::title(const PetStats& s)
{
    QString line = s.name + u' ' + s.gender;
    if (s.shiny)
        line += QStringLiteral(" ★");
    if (s.glowpox == PetStats::Glowpox::infected)
        line += QStringLiteral(" · GLPX");
    line += QStringLiteral("  ·  Lv ") + QString::number(s.level);
    line += QStringLiteral("  ·  ") + QString::number(int(std::trunc(s.levelProgress * 100))) + u'%';
    return line;
}

std::optional<size_t> DialView::cardMember(const std::vector<PartyMember>& party)
{
    for (size_t i = 0; i < party.size(); ++i)
        if (hatchedAndOut(party[i]))
            return i;
    if (party.empty())
        return std::nullopt;
    return 0;
}

std::vector<Item> DialView::trayItems(const std::vector<PartyMember>& party)
{
    std::vector<Item> usable;
    for (const PartyMember& member : party) {
        const PetStats s = member.stats();
        if (s.canEvolve && s.evolveItem)
            usable.push_back(*s.evolveItem);
    }
    std::vector<Item> tray;
    for (Item item : kAllItems)
        if (isBerry(item) || std::find(usable.begin(), usable.end(), item) != usable.end())
            tray.push_back(item);
    return tray;
}

// ---- Building ---------------------------------------------------------------------------------

void DialView::build()
{
    m_content->setFrame({ 0, 0, size.width, size.height });

    // Where the desktop cannot blur what lies behind, the glass is a dark tint of its own.
    auto glassLayer = ShapeLayer::make();
    glassLayer->setFrame(m_content->bounds());
    glassLayer->setPath(glass());
    glassLayer->setFillColor(Color::rgb(0.11, 0.12, 0.14, 0.9));
    m_content->addSublayer(glassLayer);
    auto rim = ShapeLayer::make();
    rim->setFrame(m_content->bounds());
    rim->setPath(glass());
    rim->setFillColor(Color::black(0.22));
    rim->setStrokeColor(Color::white(1, 0.14));
    rim->setLineWidth(1);
    m_content->addSublayer(rim);

    for (int i = 0; i < kSlotCount; ++i)
        m_slots.push_back(makeSlot(i));

    // Their fonts come with their texts, in refresh.
    m_name->setForegroundColor(Color::white());
    m_name->setAlignment(TextAlignment::center);
    m_name->setFrame({ kPlate.minX(), kPlate.midY() + 2, kPlate.width(), 18 });
    m_status->setForegroundColor(Color::white(1, 0.62));
    m_status->setAlignment(TextAlignment::center);
    m_status->setFrame({ kPlate.minX(), kPlate.midY() - 13, kPlate.width(), 14 });
    m_content->addSublayer(m_name);
    m_content->addSublayer(m_status);

    if (const auto member = cardMember(m_party))
        buildCard(m_party[*member].stats());
    refresh(false);
}

DialView::Slot DialView::makeSlot(int i)
{
    Slot slot;
    slot.container = Layer::make();
    slot.container->setBounds({ 0, 0, kSlotSize, kSlotSize });
    slot.container->setPosition(slotCenter(i));
    slot.disc = GradientLayer::make();
    slot.disc->setFrame(slot.container->bounds());
    slot.disc->setCornerRadius(kSlotSize / 2);
    slot.disc->setMasksToBounds(true);
    slot.container->addSublayer(slot.disc);

    if (size_t(i) < m_party.size()) {
        const PartyMember& member = m_party[size_t(i)];
        slot.disc->setColors({ Color::white(1, 0.2), Color::white(1, 0.06) });
        slot.disc->setBorderWidth(1);
        const Anim portrait = member.portrait();
        const bool egg = member.stats().stage == Stage::egg;
        const bool out = member.isOut();
        slot.picture = Layer::make();
        slot.picture->setContents(portrait.image);
        if (!portrait.frames.empty())
            slot.picture->setContentsRect(portrait.frames.front());
        slot.picture->setMagnificationFilter(Filter::nearest);
        slot.picture->setBounds({ 0, 0, portrait.frameSize.width * 1.3, portrait.frameSize.height * 1.3 });
        slot.picture->setPosition({ 27, 15 });
        slot.picture->setOpacity(out || egg ? 1 : 0.45);
        slot.disc->addSublayer(slot.picture);
        if (!out && !egg) {
            slot.badge = Layer::make();
            slot.badge->setContents(Pixels::zorbball());
            slot.badge->setMagnificationFilter(Filter::nearest);
            slot.badge->setFrame({ 31, -1, 16, 16 });
            slot.container->addSublayer(slot.badge);
        }
    } else {
        slot.disc->setColors({ Color::clear(), Color::clear() });
        auto dashes = ShapeLayer::make();
        dashes->setFrame(slot.container->bounds());
        QPainterPath circle;
        circle.addEllipse(QRectF(1, 1, kSlotSize - 2, kSlotSize - 2));
        dashes->setPath(circle);
        dashes->setFillColor(Color::clear());
        dashes->setStrokeColor(Color::white(1, 0.22));
        dashes->setLineWidth(1);
        dashes->setLineDashPattern({ 3, 4 });
        slot.container->addSublayer(dashes);
    }
    m_content->addSublayer(slot.container);
    return slot;
}

void DialView::buildCard(const PetStats& s)
{
    m_card.portrait = Layer::make();
    m_card.portrait->setContents(s.portrait);
    m_card.portrait->setMagnificationFilter(Filter::nearest);
    m_card.portrait->setFrame({ kCard.minX() + 12, kCard.maxY() - 58, 48, 48 });
    m_card.portrait->setCornerRadius(9);
    m_card.portrait->setMasksToBounds(true);
    m_content->addSublayer(m_card.portrait);

    const Rect titleFrame { kCard.minX() + 70, kCard.maxY() - 24, 180, 16 };
    if (s.stage == Stage::egg) {
        m_card.title = text(QStringLiteral("Egg"), dialFont(13, QFont::DemiBold), Color::white(), TextAlignment::left, titleFrame);
        m_card.hint = text(kEggHint, dialFont(10.5, QFont::Medium), Color::white(1, 0.65), TextAlignment::left,
            { kCard.minX() + 70, kCard.maxY() - 60, 180, 32 });
        m_content->addSublayer(m_card.title);
        m_content->addSublayer(m_card.hint);
        return;
    }

    m_card.title = text(title(s), dialFont(12.5, QFont::DemiBold), Color::white(), TextAlignment::left, titleFrame);
    m_content->addSublayer(m_card.title);

    const struct {
        const char* label;
        double value;
        Color color;
    } rows[] = {
        { "Friendship", s.friendship / 255, kPink },
        { "Belly", 1 - s.hunger, kOrange },
        { "Energy", s.energy, kYellow },
    };
    for (int r = 0; r < 3; ++r) {
        const double y = kCard.maxY() - 38 - 11 * r;
        Bar bar;
        bar.label = text(QString::fromLatin1(rows[r].label), dialFont(9, QFont::Medium), Color::white(1, 0.6),
            TextAlignment::left, { kCard.minX() + 70, y - 4, 60, 11 });
        bar.track = Layer::make();
        bar.track->setFrame({ kCard.minX() + 132, y, kBarLength, 4 });
        bar.track->setCornerRadius(2);
        bar.track->setBackgroundColor(Color::white(1, 0.12));
        bar.fill = Layer::make();
        bar.fill->setFrame({ 0, 0, barWidth(rows[r].value), 4 });
        bar.fill->setCornerRadius(2);
        bar.fill->setBackgroundColor(rows[r].color);
        bar.track->addSublayer(bar.fill);
        m_content->addSublayer(bar.track);
        m_content->addSublayer(bar.label);
        m_card.bars.push_back(bar);
    }

    const std::vector<Item> tray = trayItems(m_party);
    for (size_t k = 0; k < tray.size(); ++k) {
        const Rect frame { kCard.minX() + 12 + 32 * double(k), kCard.minY() + 8, 26, 26 };
        auto cell = Layer::make();
        cell->setFrame(frame);
        cell->setCornerRadius(8);
        cell->setBackgroundColor(Color::white(1, 0.1));
        auto picture = Layer::make();
        picture->setContents(itemImage(tray[k]));
        picture->setMagnificationFilter(Filter::nearest);
        picture->setFrame(cell->bounds().insetBy(4, 4));
        cell->addSublayer(picture);
        m_content->addSublayer(cell);
        m_items.push_back({ tray[k], frame });
    }
}

// ---- Hover and opening ------------------------------------------------------------------------

void DialView::refresh(bool animated)
{
    {
        Transaction tx;
        tx.setAnimationDuration(animated ? 0.18 : 0);
        for (size_t i = 0; i < m_party.size() && i < m_slots.size(); ++i) {
            const bool lit = hovered == int(i);
            m_slots[i].disc->setBorderColor(lit ? accent : Color::white(1, 0.16));
            m_slots[i].disc->setBorderWidth(lit ? 2 : 1);
        }
    }
    for (size_t i = 0; i < m_party.size() && i < m_slots.size(); ++i) {
        Layer& container = *m_slots[i].container;
        const double s = hovered == int(i) ? 1.16 : 1.0;
        if (!animated) {
            Transaction::withoutActions([&] { container.setTransform(Transform::scale(s)); });
            continue;
        }
        SpringAnimation spring("transform.scale", container.presentation().transform.scaleX, s);
        spring.damping = 14;
        spring.initialVelocity = 6;
        Transaction::withoutActions([&] { container.setTransform(Transform::scale(s)); });
        container.addAnimation(spring, "hover");
    }

    QString name;
    QString status;
    if (!hovered) {
        name = QStringLiteral("Party");
        const bool egg = !m_party.empty() && m_party.front().stats().stage == Stage::egg;
        status = egg ? QString::number(m_party.size()) + QStringLiteral(" of 6") : QStringLiteral("Drag a berry onto it");
    } else if (*hovered < 0 || size_t(*hovered) >= m_party.size()) {
        name = QStringLiteral("Empty slot");
        status = QStringLiteral("More Zorblet soon");
    } else {
        const PartyMember& member = m_party[size_t(*hovered)];
        const PetStats s = member.stats();
        name = s.name;
        status = s.stage == Stage::egg ? QStringLiteral("Something's moving · click to hatch")
            : member.isOut()          ? QStringLiteral("Out · click to return")
                                      : QStringLiteral("In its ball · click to send out");
    }
    setFitted(*m_name, name, dialFont(14, QFont::DemiBold), kPlate.width() - 8);
    setFitted(*m_status, status, dialFont(10.5, QFont::Medium), kPlate.width() - 8);
}

void DialView::appear()
{
    m_content->addAnimation(BasicAnimation("opacity", 0.0, std::nullopt, 0.16), "appear");
    for (size_t i = 0; i < m_slots.size(); ++i) {
        SpringAnimation pop("transform.scale", 0.4, 1.0);
        pop.damping = 12;
        pop.beginTime = mediaTime() + 0.03 * double(i);
        pop.fillMode = FillMode::backwards;
        m_slots[i].container->addAnimation(pop, "appear");
    }
}

// ---- The mouse --------------------------------------------------------------------------------

void DialView::mouseDown(Point p) { m_pressedAt = p; }

void DialView::mouseUp(Point p)
{
    const auto i = slot(p);
    if (i && size_t(*i) < m_party.size() && onPick)
        onPick(*i);
}

std::optional<Item> DialView::mouseDragged(Point)
{
    if (!m_pressedAt)
        return std::nullopt;
    // The press decides, not where the pointer is now: a drag starts at once, with no threshold.
    for (const Cell& cell : m_items) {
        if (cell.rect.contains(*m_pressedAt)) {
            m_pressedAt.reset();
            return cell.item;
        }
    }
    return std::nullopt;
}

} // namespace kb
