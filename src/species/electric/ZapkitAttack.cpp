// The electric line's attack on files: a charge-up, then a bolt from the creature to each file's
// icon (or out of the sky), the file going to the Trash as the bolt lands.
#include "species/electric/Zapkit.h"

#include "platform/layer/Layer.h"
#include "platform/layer/Transaction.h"
#include "species/BallFX.h"
#include "stage/Pet.h"

namespace kb {

namespace {

constexpr Seconds kChargeUp = 0.5;
// How high above its target a bolt from the sky starts.
constexpr double kSky = 1200;

} // namespace

void Zapkit::attack(const std::vector<OfferedFile>& files, const QHash<QUrl, Point>& points)
{
    const std::shared_ptr<BallFX> overlay = std::dynamic_pointer_cast<BallFX>(fx);
    if (!overlay)
        return;
    const auto self = std::static_pointer_cast<Zapkit>(shared_from_this());
    const std::weak_ptr<Zapkit> weak = self;
    const std::shared_ptr<Volley> v = volley(files);

    // One file: the charge-up with its caption, then the bolt and the shock, then the next file.
    const Step one = [weak, v, points, overlay](Done next) {
        const auto c = weak.lock();
        if (!c || v->waiting.empty())
            return;
        Pet& pet = *c->pet;
        const OfferedFile& file = v->waiting.front();
        const Point p = pet.position();
        const double s = pet.scale;
        std::optional<Point> target = points.contains(file.url) ? std::optional(points.value(file.url))
                                                                : pet.iconCenter(file.url);
        Point start { p.x, p.y + 16 * s };
        if (!target) {
            target = Point { pet.facingRight ? p.x + 30 * s : p.x - 30 * s, p.y + 6 * s };
            if (c->known().contains(QStringLiteral("Thunder")))
                start = { target->x, target->y + kSky };
        }
        const Point to = *target;
        const bool thunderbolt = c->known().contains(QStringLiteral("Thunderbolt"));
        pet.showFace(c->image(Face::determined),
            thunderbolt ? QStringLiteral("Thunderbolt!") : QStringLiteral("Thunder Shock!"), std::nullopt,
            std::nullopt, 1.5);
        pet.facingRight = p.x <= to.x;
        Transaction::withoutActions([&] {
            pet.sprite->setTransform(to.x < p.x ? Transform::scale(-1, 1) : Transform::identity());
        });
        c->startChargeSparks(10);
        pet.play(c->a().charge, INFINITY, 1);
        pet.after(kChargeUp, [weak, v, overlay, start, to, thunderbolt, next] {
            const auto c = weak.lock();
            if (!c)
                return;
            const std::optional<OfferedFile> struck = c->launch(*v);
            c->stopChargeSparks();
            const Anim& shock = c->a().shock;
            c->pet->play(shock, 3, 1);
            c->pet->after(3 * shock.duration, next);
            if (!struck)
                return;
            // The bolt lands whatever happens to the creature now; its file goes even then.
            Trash& trash = c->trash;
            overlay->bolt(start, to, thunderbolt ? 2 : 1, [weak, v, file = *struck, &trash] {
                if (const auto c = weak.lock())
                    c->impact(v, file);
                else
                    trash.moveToTrash(file, {});
            });
        });
    };

    std::vector<Step> steps(files.size(), one);
    steps.push_back([weak, v](Done next) {
        if (const auto c = weak.lock())
            c->close(v, [weak, next](bool anyMoved) {
                const auto c = weak.lock();
                if (c && anyMoved)
                    c->victoryLap(next);
                else if (c)
                    next();
            });
    });
    stop([weak, steps = std::move(steps)] {
        if (const auto c = weak.lock())
            run(steps, c->again());
    });
    trashOnInterrupt(v);
}

} // namespace kb
