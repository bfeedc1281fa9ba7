// The pranks: handprints patted across the screen, tickling the dock and tugging at the front
// window (which never moves: the creature only strains at it and tumbles back), and the closing
// laugh they and the Shadow Ball share.
#include "species/ghost/Grimlet.h"

#include "platform/core/Random.h"
#include "platform/layer/Layer.h"
#include "species/BallFX.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"

#include <algorithm>

namespace kb {

namespace {

// Handprints lie 16 art pixels apart, one every 0.35 s, zigzagging by 8 art pixels at hand height.
constexpr double kPrintStep = 16;
constexpr Seconds kPrintEvery = 0.35;
// The dock is tickled at least 30 art pixels in from its ends, so it must be twice that wide.
constexpr double kDockMargin = 30;

} // namespace

void Grimlet::prank(Done done)
{
    const double s = pet->scale;
    std::vector<std::function<void(Done)>> pranks { [this](Done next) { handprints(std::move(next)); } };
    // The dock only while no desktop icon stands about, where its middle is in sight.
    const auto dock = pet->dock();
    const bool iconsAbout = std::any_of(pet->ground.begin(), pet->ground.end(), [](const Ground& g) { return !g.solid; });
    if (dock && !iconsAbout && dock->span.length() >= 2 * kDockMargin * s
        && pet->isVisible({ (dock->span.lower + dock->span.upper) / 2, dock->y + 20 }))
        pranks.push_back([this, dock = *dock](Done next) { tickleDock(dock, std::move(next)); });
    if (const auto window = pet->frontWindow())
        pranks.push_back([this, window = *window](Done next) { tugWindow(window, std::move(next)); });
    energy -= 0.04;
    gainEXP(0.04);
    pranks[random.index(pranks.size())](std::move(done));
}

void Grimlet::handprints(Done done)
{
    const double s = pet->scale;
    const Span area = pet->walkArea;
    const Point p = cursor();
    const Point start = pet->isVisible(p) ? Point { inWalkArea(p.x - 80 * s), std::max(p.y - 40 * s, 60.0) } : pet->position();
    const double dir = start.x < (area.lower + area.upper) / 2 ? 1 : -1;
    const auto n = int(4 + random.integer(0, 2));
    // The row runs on past the walk area's ends; only the creature stays within them.
    std::vector<Point> prints;
    for (int i = 0; i < n; ++i)
        prints.push_back({ start.x + dir * i * kPrintStep * s, start.y + 18 * s + (i % 2 == 0 ? 4 : -4) * s });
    const Point end { inWalkArea(start.x + dir * n * kPrintStep * s), start.y };

    run({ [this, start](Done next) { go(start, 170, 1, std::move(next)); },
            [this, prints, end, dir, n](Done next) {
                BallFX* marks = overlay();
                if (!marks) {
                    next();
                    return;
                }
                feel(Face::joyous, QStringLiteral("Pat pat pat!"), std::nullopt, std::nullopt, 2.5);
                marks->stamp(Pixels::handprint(), prints, kPrintEvery, true);
                face(dir > 0);
                pet->play(firstOf("Strike", "Attack", a().walk), float(kForever), 1);
                pet->move(end, n * kPrintEvery, std::nullopt, std::nullopt, std::move(next));
            },
            [this](Done next) { cackle(std::move(next), std::nullopt); } },
        std::move(done));
}

void Grimlet::tickleDock(const Ground& dock, Done done)
{
    const double s = pet->scale;
    const Point spot { random.uniform(dock.span.lower + kDockMargin * s, dock.span.upper - kDockMargin * s), dock.y + 4 * s };
    run({ [this, spot](Done next) { go(spot, 160, 1, std::move(next)); },
            [this](Done next) {
                feel(Face::joyous, QStringLiteral("Tickle tickle!"), std::nullopt, std::nullopt, 2.5);
                pet->stars();
                playStep(firstOf("Swing", "Strike", a().shock), 3)(std::move(next));
            },
            [this](Done next) { cackle(std::move(next), std::nullopt); } },
        std::move(done));
}

void Grimlet::tugWindow(const Rect& window, Done done)
{
    const double s = pet->scale;
    const bool right = random.coin();
    // On the window's top edge, just inside the chosen corner; the window is only pulled at.
    const Point spot { right ? window.maxX() - 6 * s : window.minX() + 6 * s, window.maxY() - 2 * s };
    run({ [this, spot](Done next) { go(spot, 170, 1, std::move(next)); },
            [this, right](Done next) {
                face(right);
                feel(Face::determined, QStringLiteral("Nngh… come… here…!"), std::nullopt, std::nullopt, 3);
                playStep(firstOf("Pull", "Attack", a().shock), 3)(std::move(next));
            },
            [this](Done next) {
                feel(Face::dizzy, QStringLiteral("Oof! Too heavy."), std::nullopt, std::nullopt, 2.5);
                playStep(firstOf("TumbleBack", "Trip", a().hurt), 1)(std::move(next));
            } },
        std::move(done));
}

void Grimlet::cackle(Done next, std::optional<Moment> saying)
{
    if (!saying) {
        feel(Face::happy, std::nullopt, std::nullopt, std::nullopt, 2);
    } else if (const auto said = switchOn(Setting::chatter) ? line(*saying) : std::nullopt) {
        pet->showFace(image(Face::happy), said, stageName(stage), std::nullopt, 3);
    } else if (switchOn(Setting::faces)) {
        pet->showFace(image(Face::happy), std::nullopt, std::nullopt, std::nullopt, 2.5);
    }
    const auto lick = front(QStringLiteral("Lick"));
    const auto idle = lick ? std::nullopt : front(QStringLiteral("Idle"));
    playStep(lick ? *lick : idle ? *idle : a().pose, 1)(std::move(next));
}

} // namespace kb
