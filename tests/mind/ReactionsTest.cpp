// The rules behind the reactions to the computer and the outside commands.
#include "mind/Commands.h"
#include "mind/Reactions.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace kb;

namespace {

Time local(int day, int hour, int minute)
{
    return Time(QDateTime(QDate(2026, 6, day), QTime(hour, minute)).toMSecsSinceEpoch()) / 1000;
}

} // namespace

TEST(Reactions, WhatAPowerReportAsks)
{
    struct Case {
        const char* what;
        PowerFacts facts;
        PowerReaction expected;
    };
    const Case cases[] = {
        { "plugged in: the charger reaction, whatever the mood", { true, false, true, true, true }, PowerReaction::plugged },
        { "pulled out: a nod", { false, true, true, false, false }, PowerReaction::unplugged },
        { "the same mood: nothing", { false, false, false, false, false }, PowerReaction::none },
        { "the same fainted mood: nothing", { false, false, false, true, true }, PowerReaction::none },
        { "tired now: decide again", { false, false, true, false, false }, PowerReaction::rethink },
        { "flat now: faint", { false, false, true, true, false }, PowerReaction::faint },
        { "flat while down already: nothing", { false, false, true, true, true }, PowerReaction::none },
        { "no longer flat while down: get up", { false, false, true, false, true }, PowerReaction::recover },
    };
    for (const Case& k : cases)
        EXPECT_EQ(powerReaction(k.facts), k.expected) << k.what;
}

TEST(Reactions, TheDaysGreetingFromFiveOnceADay)
{
    struct Case {
        const char* what;
        std::optional<Time> greeted;
        Time now;
        bool due;
    };
    const Case cases[] = {
        { "never greeted, 4:59", std::nullopt, local(10, 4, 59), false },
        { "never greeted, 5:00", std::nullopt, local(10, 5, 0), true },
        { "greeted yesterday evening, 5:00", local(9, 23, 30), local(10, 5, 0), true },
        { "greeted this morning, noon", local(10, 5, 0), local(10, 12, 0), false },
        { "greeted at 0:10 today, 6:00", local(10, 0, 10), local(10, 6, 0), false },
        { "a greeting dated in the future", local(11, 8, 0), local(10, 8, 0), false },
    };
    for (const Case& k : cases)
        EXPECT_EQ(greetingDue(k.greeted, k.now), k.due) << k.what;

    EXPECT_EQ(dayGreeting(5), "Good morning!");
    EXPECT_EQ(dayGreeting(11), "Good morning!");
    EXPECT_EQ(dayGreeting(12), "Good afternoon!");
    EXPECT_EQ(dayGreeting(17), "Good afternoon!");
    EXPECT_EQ(dayGreeting(18), "Good evening!");
}

TEST(Reactions, TheBreakNoticeSaysWhatTheCreatureDoes)
{
    EXPECT_EQ(breakBody("Mistlet", true), "Mistlet wants you to take a few deep breaths with it.");
    EXPECT_EQ(breakBody("Zibble", false), "Zibble is stretching. Maybe you should too.");
}

TEST(Commands, WordsAreComparedExactly)
{
    const std::pair<const char*, Command> cases[] = {
        { "focus", Command::focus },
        { "unfocus", Command::unfocus },
        { "celebrate", Command::celebrate },
        { "pass", Command::celebrate },
        { "success", Command::celebrate },
        { "fail", Command::fail },
        { "failed", Command::fail },
        { "error", Command::fail },
        { "done", Command::done },
        { "finished", Command::done },
        { "hello", Command::greet },
        { "Focus", Command::greet },
        { "SUCCESS", Command::greet },
        { " done", Command::greet },
        { "", Command::greet },
    };
    for (const auto& [word, command] : cases)
        EXPECT_EQ(parseCommand(QString::fromUtf8(word)), command) << word;
}
