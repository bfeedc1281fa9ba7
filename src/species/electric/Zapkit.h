#pragma once
// The electric line (store key "pet"): an egg that hatches as a Zibble, grows into a Zapkit through
// friendship and into a Boltkit when a Zapkit of level 20 or more is given a Thunder Stone. A
// Boltkit evolved while the home region is Tolune takes the regional form "tolune" for good: it
// floats, surfs on the charge instead of soaking it up, and has a learnset of its own.
//
// The class keeps no state of its own: stage, form, experience and friendship are the companion's.
// Make it with Companion::make<Zapkit>(power, senses, store, random).
#include "mind/Companion.h"

namespace kb {

class Zapkit : public Companion {
public:
    Zapkit(Key key, Power& power, Senses& senses, Store& defaults, Random& random, Trash& trash = Trash::shared());

    // ---- Profile (Zapkit.cpp) ----------------------------------------------------------------
    QString sheetName(Stage stage, const std::optional<QString>& form, bool shiny) const override;
    Stage firstStage() const override;
    // "Tolunan Boltkit" for the floating form, else the stage's name.
    QString name() const override;
    // Surge Surfer for the floating form, Lightning Rod for every other.
    Ability ability() const override;
    bool abilityOnCharge() const override;
    QSet<QString> known() const override;
    std::vector<Move> learnset() const override;
    QSet<QString> signatureMoves() const override;
    // A Zapkit of level 20 or more, which a Thunder Stone evolves.
    bool canEvolve() const override;
    bool isTolunan() const override;
    bool floats() const override;
    double pettingFriendship() const override;
    double paceBoost() const override;
    // Lightning Rod while charging: energy refills by a tenth and hunger falls by a thirtieth per
    // minute, and the cycle's hunger increase is skipped.
    bool absorbsCharge(double minutes) override;
    // A Zibble with friendship 220 or more is offered its next form.
    void didLevelUp() override;
    void refreshMoves() override;
    void petted() override;
    // Takes the Thunder Stone only: it opens the evolution menu when the creature can evolve,
    // and gets a surprised look otherwise.
    bool use(Item item) override;
    Voice voice() const override;
    QString cry() const override;
    std::optional<Item> evolveItem() const override;
    QString evolutionName(Stage stage, const std::optional<QString>& form) const override;
    // The tricks of the sheet that the creature has the move for and the user left switched on.
    QStringList unlockedMoves() const override;

    // ---- Reactions (ZapkitReactions.cpp) -------------------------------------------------------
    // Draws in the power with a spark show, once it knows Spark; a dozing creature sleeps on.
    void chargerPlugged() override;
    // Cheers with sparks, more of them once it knows Discharge.
    void celebrateHook() override;

    // ---- Developer demos (ZapkitDemos.cpp) -----------------------------------------------------
    // "float" (the floating form only: one float anywhere on the screen, then its own decisions),
    // "stone" (a Thunder Stone 2 s later) and "evolve" (a Zibble's next level with the friendship
    // that earns its next form). Only "float" takes the creature over.
    bool startDemo(const QString& name) override;

    // ---- Bolt attack (ZapkitAttack.cpp) -------------------------------------------------------
    // Strikes each file's icon with a bolt (from the sky with Thunder when the icon is unknown),
    // the file going to the Trash as the bolt lands, then a victory lap once any file went.
    void attack(const std::vector<OfferedFile>& files, const QHash<QUrl, Point>& points) override;
};

} // namespace kb
