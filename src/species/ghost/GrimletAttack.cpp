// The ghost line's attack on files: a Shadow Ball charged at the mouth and thrown at each file's
// icon, which it swallows as the file goes to the Trash, then flies back to be eaten.
#include "species/ghost/Grimlet.h"

#include "platform/layer/Layer.h"
#include "platform/layer/Transaction.h"
#include "platform/services/FileIcons.h"
#include "species/BallFX.h"
#include "stage/Pet.h"

namespace kb {

namespace {

constexpr Seconds kCharge = 0.9;
constexpr int kIconPixels = 56;

} // namespace

void Grimlet::attack(const std::vector<OfferedFile>& files, const QHash<QUrl, Point>& points)
{
    // Whatever trick runs ends here; the ghost stays where it floats.
    endTricksHere();

    const std::weak_ptr<Grimlet> weak = std::static_pointer_cast<Grimlet>(shared_from_this());
    const std::shared_ptr<Volley> v = volley(files);
    const Step one = [weak, v, points](Done next) {
        const auto c = weak.lock();
        if (!c || v->waiting.empty())
            return;
        const OfferedFile& file = v->waiting.front();
        const Point p = c->pet->position();
        const double s = c->pet->scale;
        std::optional<Point> target = points.contains(file.url) ? std::optional(points.value(file.url))
                                                                : c->pet->iconCenter(file.url);
        if (!target)
            target = Point { c->pet->facingRight ? p.x + 50 * s : p.x - 50 * s, p.y + 12 * s };
        c->shadowBall(*target, FileIcons::shared().icon(file.path(), kIconPixels), v, next);
    };
    std::vector<Step> steps(files.size(), one);
    // The closing laugh, with a line about the files that went.
    steps.push_back([weak, v](Done next) {
        if (const auto c = weak.lock())
            c->close(v, [weak, next](bool anyMoved) {
                const auto c = weak.lock();
                if (!c)
                    return;
                if (anyMoved)
                    c->cackle(next, Moment::deleted);
                else
                    next();
            });
    });
    run(std::move(steps), again());
    trashOnInterrupt(v);
}

void Grimlet::shadowBall(Point target, const QImage& icon, const std::shared_ptr<Volley>& volley, Done next)
{
    const std::shared_ptr<BallFX> overlay = std::dynamic_pointer_cast<BallFX>(fx);
    if (!overlay) {
        next();
        return;
    }
    const Point p = pet->position();
    const double s = pet->scale;
    pet->facingRight = p.x <= target.x;
    Transaction::withoutActions([&] {
        pet->sprite->setTransform(target.x < p.x ? Transform::scale(-1, 1) : Transform::identity());
    });
    pet->showFace(image(Face::determined), QStringLiteral("Shadow Ball!"), std::nullopt, std::nullopt, 1.6);
    pet->play(a().charge, INFINITY, 1);
    const Anim eat = a().anim(QStringLiteral("Eat")).value_or(a().anim(QStringLiteral("Lick")).value_or(a().idle));
    const Point start { pet->facingRight ? p.x + 13 * s : p.x - 13 * s, p.y + 14 * s };
    const std::optional<OfferedFile> file = volley ? launch(*volley) : std::nullopt;

    const std::weak_ptr<Grimlet> weak = std::static_pointer_cast<Grimlet>(shared_from_this());
    const auto mouth = [weak, target] {
        const auto c = weak.lock();
        if (!c)
            return target;
        const Point q = c->pet->position();
        const double s = c->pet->scale;
        return Point { c->pet->facingRight ? q.x + 6 * s : q.x - 6 * s, q.y + 16 * s };
    };
    const auto throwing = [weak] {
        const auto c = weak.lock();
        if (!c)
            return;
        const Anim pitch = c->a().role(QStringLiteral("throw")).value_or(c->a().shock);
        c->pet->play(pitch, 1);
        c->pet->after(pitch.duration, [weak] {
            if (const auto c = weak.lock())
                c->pet->play(c->a().idle, INFINITY, 1);
        });
    };
    // The ball lands whatever happens to the creature meanwhile; its file goes even then.
    const auto impact = [weak, volley, file, &trash = trash] {
        if (!file)
            return;
        if (const auto c = weak.lock())
            c->impact(volley, *file);
        else
            trash.moveToTrash(*file, {});
    };
    const auto eaten = [weak, eat, next] {
        const auto c = weak.lock();
        if (!c)
            return;
        c->pet->hearts();
        c->pet->play(eat, 2, 1);
        c->pet->after(2 * eat.duration, next);
    };
    overlay->shadowBall(start, kCharge, target, icon, mouth, throwing, impact, eaten);
}

} // namespace kb
