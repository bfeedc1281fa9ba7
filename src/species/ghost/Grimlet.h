#pragma once
// The ghost line (store key "grimlet"): an egg that hatches as a Mistlet, becomes a Spooklet at
// level 25 and a Grimlet when a Spooklet is given a Linking Cord. It floats instead of walking,
// glows purple in the ghost hour (the evening, the night, and all day on a dark desktop) and its
// tricks each have a switch of their own (GrimletLine::switches).
//
// Make it with Companion::make<Grimlet>(power, senses, store, random).
#include "mind/Companion.h"

#include <functional>
#include <memory>
#include <vector>

namespace kb {

class Layer;

class Grimlet : public Companion {
public:
    Grimlet(Key key, Power& power, Senses& senses, Store& defaults, Random& random, Trash& trash = Trash::shared());

    // Seconds since the user last moved, clicked or scrolled the mouse (keys do not count): the
    // desktop's pointer unless another source is handed in; 0 without a desktop.
    std::function<Seconds()> secondsUntouched;

    // Silhouettes that clones and shadow gags leave on the stage; every stop and interrupt
    // removes them.
    std::vector<std::shared_ptr<Layer>> shades;
    // The ghost-hour glow is on; not kept across launches, the first decision brings it back.
    bool glowing = false;

    // One of the line's switches by its full key: on unless it holds the Bool false.
    static bool isOn(const Store& store, const QString& key);
    // Whether it is the ghost hour now, by the store's developer key, the local hour and the
    // desktop's appearance.
    static bool isGhostHour(const Store& store);

    // ---- Profile (Grimlet.cpp) ---------------------------------------------------------------
    QHash<QString, QStringList> animRoles() const override;
    QString sheetName(Stage stage, const std::optional<QString>& form, bool shiny) const override;
    Stage firstStage() const override;
    Ability ability() const override;
    QSet<QString> known() const override;
    std::vector<Move> learnset() const override;
    QSet<QString> signatureMoves() const override;
    // A Spooklet, which a Linking Cord evolves.
    bool canEvolve() const override;
    bool floats() const override;
    // A Mistlet of level 25 or more is offered its next form.
    void didLevelUp() override;
    // Takes the Linking Cord only: it opens the evolution menu for a Spooklet, and gets a
    // surprised look at any other stage.
    bool use(Item item) override;
    std::optional<Nibble> nibble() const override;
    Voice voice() const override;
    QString cry() const override;
    std::optional<Item> evolveItem() const override;
    QStringList playful() const override;

    // ---- Decisions and the ghost hour (GrimletMind.cpp) --------------------------------------
    // Sets the ghost's flags of a decision and turns the glow on or off with the ghost hour.
    void fill(Mind& mind) override;
    // Clears what the tricks leave about, then stops as every creature does.
    void stop(std::function<void()> then) override;

    // ---- Shadow Ball attack (GrimletAttack.cpp) -----------------------------------------------
    // Throws a Shadow Ball at each file's icon, the file going to the Trash as the ball swallows
    // the icon, then laughs once any file went.
    void attack(const std::vector<OfferedFile>& files, const QHash<QUrl, Point>& points) override;
    // One ball at `target` swallowing `icon`, for the next file of `volley` (none: nothing goes
    // to the Trash); `next` once the creature has eaten the ball.
    void shadowBall(Point target, const QImage& icon, const std::shared_ptr<Volley>& volley, Done next);

private:
    // The line's switch of a field ("licksScreen"), read now.
    bool on(const QString& field) const;
    // Fades the purple glow in or out; the first glow after ten hours greets the night.
    void nightGlow(bool on);
    // What an interrupt of the body ends: the shades and the zoom of a glide.
    void tearDownTricks();
    void clearShades();
};

} // namespace kb
