#pragma once
// A companion world for the mind's tests: the virtual loop, a map-backed store, the power and
// senses fields, a seeded random source, and a small electric-like species that records what
// construction asked of it.
#include "platform/services/Power.h"
#include "platform/services/Senses.h"
#include "mind/Companion.h"
#include "platform/store/MemoryStore.h"
#include "platform/core/Random.h"
#include "platform/core/VirtualLoop.h"

#include <gtest/gtest.h>

namespace kb::test {

class Sparky : public Companion {
public:
    Sparky(Key key, Power& power, Senses& senses, Store& store, Random& random, Trash& trash = Trash::shared())
        : Companion(key, QStringLiteral("pet"), power, senses, store, random, trash)
    {
    }

    QString sheetName(Stage s, const std::optional<QString>& f, bool sh) const override
    {
        sheetsAsked.push_back(s);
        return rawValue(s == Stage::egg ? Stage::zibble : s) + (f ? "-" + *f : QString()) + (sh ? "-shiny" : "");
    }
    Stage firstStage() const override { return Stage::zibble; }
    QHash<QString, QStringList> animRoles() const override { return { { "bask", { "Laying", "Idle" } } }; }
    QSet<QString> known() const override { return Growth::known(stage, level(), form == QStringLiteral("tolune")); }
    std::vector<Move> learnset() const override { return Growth::moves(); }
    QString cry() const override { return cryWord.isEmpty() ? Companion::cry() : cryWord; }
    Voice voice() const override { return voiceTable; }
    void refreshMoves() override
    {
        ++refreshes;
        knewAtRefresh = known();
    }
    void didLevelUp() override { ++levelUps; }

    mutable std::vector<Stage> sheetsAsked;
    int refreshes = 0;
    int levelUps = 0;
    QSet<QString> knewAtRefresh;
    QString cryWord;
    Voice voiceTable;
};

// The second line of the party, under its own store key.
class Ghosty : public Companion {
public:
    Ghosty(Key key, Power& power, Senses& senses, Store& store, Random& random)
        : Companion(key, QStringLiteral("grimlet"), power, senses, store, random)
    {
    }
    QString sheetName(Stage, const std::optional<QString>&, bool) const override { return "mistlet"; }
    Stage firstStage() const override { return Stage::mistlet; }
};

class MindTest : public ::testing::Test {
protected:
    std::shared_ptr<Sparky> makeSparky() { return Companion::make<Sparky>(power, senses, store, random); }

    VirtualLoop loop;
    MemoryStore store;
    Power power;
    Senses senses;
    Random random { 42 };
};

} // namespace kb::test
