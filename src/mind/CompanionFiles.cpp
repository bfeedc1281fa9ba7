// Files the creature is given for the Trash: the Downloads offers, the strikes of the hot key and
// of a notice's Delete button, the files dropped on it, and the bookkeeping of a file attack under
// way.
#include "mind/Companion.h"

#include "mind/FileStrikes.h"
#include "stage/Pet.h"
#include "stage/Pixels.h"

namespace kb {

namespace {

// How long the end of an attack waits for the Trash's last answers; a volume that answers later
// still gets its files moved, the creature only no longer waits to say so.
constexpr Seconds kAnswersAwaited = 5;

} // namespace

void Companion::offerZap(const std::vector<OfferedFile>& files, const QString& title, const QString& why)
{
    if (isFree() && !isFainted && switchOn(Setting::faces))
        pet->showFace(image(Face::surprised), std::nullopt, std::nullopt, Pixels::file(), 2.5);
    notify(title, why, zapSuffix(files, now()), QStringLiteral("zap"), false, offerPayload(files));
}

bool Companion::canActOnFiles() const
{
    return switchOn(Setting::thunderbolt) && isFree() && !isFainted && fx;
}

void Companion::strike(const std::vector<OfferedFile>& files, const QHash<QUrl, Point>& points)
{
    if (canActOnFiles()) {
        attack(files, points);
        return;
    }
    for (const OfferedFile& file : files)
        trash.moveToTrash(file, {});
}

void Companion::zap(const std::vector<OfferedFile>& files)
{
    if (canActOnFiles())
        attack(files, {});
}

// ---- A file attack under way --------------------------------------------------------------

std::shared_ptr<Companion::Volley> Companion::volley(const std::vector<OfferedFile>& files)
{
    auto v = std::make_shared<Volley>();
    v->waiting.assign(files.begin(), files.end());
    return v;
}

void Companion::trashOnInterrupt(const std::shared_ptr<Volley>& volley)
{
    if (volley->watching || volley->over)
        return;
    volley->watching = true;
    volley->outerInterrupt = pet->onInterrupt;
    // Holds the volley weakly: a finished attack has put the handler before it back. Once the
    // volley is over the handler puts that one back itself, so it copies what it needs first.
    pet->onInterrupt = [this, weak = std::weak_ptr(volley), outerInterrupt = volley->outerInterrupt] {
        Companion& self = *this;
        const auto v = weak.lock();
        const std::function<void()> outer = outerInterrupt;
        if (v && !v->over) {
            v->over = true;
            self.pet->onInterrupt = outer; // ends this closure: only locals from here on
            for (const OfferedFile& file : std::exchange(v->waiting, {}))
                self.trash.moveToTrash(file, {});
        }
        if (outer)
            outer();
    };
}

std::optional<OfferedFile> Companion::launch(Volley& volley)
{
    if (volley.waiting.empty())
        return std::nullopt;
    OfferedFile file = std::move(volley.waiting.front());
    volley.waiting.pop_front();
    return file;
}

void Companion::impact(const std::shared_ptr<Volley>& volley, const OfferedFile& file)
{
    ++volley->unanswered;
    trash.moveToTrash(file, [weak = weak_from_this(), volley](bool moved) {
        --volley->unanswered;
        if (moved)
            ++volley->moved;
        if (const auto self = weak.lock()) {
            if (moved)
                self->gainEXP(0.1);
            else if (self->switchOn(Setting::faces))
                self->pet->showFace(self->image(Face::sigh), std::nullopt, std::nullopt, std::nullopt, 2.5);
        }
        if (volley->unanswered == 0 && volley->whenAnswered)
            std::exchange(volley->whenAnswered, nullptr)();
    });
}

void Companion::close(const std::shared_ptr<Volley>& volley, std::function<void(bool anyMoved)> then)
{
    if (volley->watching && !volley->over)
        pet->onInterrupt = volley->outerInterrupt;
    volley->over = true;
    auto once = std::make_shared<std::function<void(bool)>>(std::move(then));
    const auto finish = [once](bool anyMoved) {
        if (*once)
            std::exchange(*once, nullptr)(anyMoved);
    };
    if (volley->unanswered == 0) {
        finish(volley->moved > 0);
        return;
    }
    // Only while the body goes on undisturbed, as every step of the attack.
    const int token = pet->token;
    volley->whenAnswered = [this, life = weak_from_this(), volley, token, finish] {
        if (!life.expired() && pet->token == token)
            finish(volley->moved > 0);
    };
    pet->after(kAnswersAwaited, [volley, finish] { finish(volley->moved > 0); });
}

} // namespace kb
