// The store's rules, in memory: typed reads, the registration layer, observation, threads.
#include "platform/core/Log.h"
#include "platform/core/VirtualLoop.h"
#include "platform/store/MemoryStore.h"

#include <QPoint>
#include <QStringList>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace kb;

namespace {

// Which typed reads answer for a value.
struct Reads {
    bool boolean = false, integer = false, number = false, string = false, date = false, list = false,
         map = false;
};

Reads readsOf(const Store& store, const QString& key)
{
    return {store.boolean(key).has_value(), store.integer(key).has_value(), store.number(key).has_value(),
            store.string(key).has_value(),  store.date(key).has_value(),    store.list(key).has_value(),
            store.map(key).has_value()};
}

struct LogCapture {
    QStringList lines;
    LogCapture()
    {
        setLogSink([this](const QString& line) { lines.append(line); });
    }
    ~LogCapture() { setLogSink({}); }
};

} // namespace

TEST(StoreValues, EachTypedReadAnswersOnlyItsOwnTypeAndIntegersReadAsNumbers)
{
    struct Case {
        const char* name;
        QVariant value;
        Reads reads;
    };
    const std::vector<Case> cases = {
        {"bool", true, {.boolean = true}},
        {"int", 7, {.integer = true, .number = true}},
        {"qint64", qlonglong(1) << 40, {.integer = true, .number = true}},
        {"double", 2.5, {.number = true}},
        {"whole double", 2.0, {.number = true}},
        {"float", 1.5f, {.number = true}},
        {"string", QStringLiteral("yes"), {.string = true}},
        {"date", QVariant::fromValue(Date{1780315200.5}), {.date = true}},
        {"list", QVariantList{1, QStringLiteral("a")}, {.list = true}},
        {"string list", QStringList{QStringLiteral("a")}, {.list = true}},
        {"map", QVariantMap{{QStringLiteral("a"), 1}}, {.map = true}},
    };
    VirtualLoop loop;
    MemoryStore store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.set(QStringLiteral("k"), c.value);
        const Reads r = readsOf(store, QStringLiteral("k"));
        EXPECT_EQ(r.boolean, c.reads.boolean);
        EXPECT_EQ(r.integer, c.reads.integer);
        EXPECT_EQ(r.number, c.reads.number);
        EXPECT_EQ(r.string, c.reads.string);
        EXPECT_EQ(r.date, c.reads.date);
        EXPECT_EQ(r.list, c.reads.list);
        EXPECT_EQ(r.map, c.reads.map);
    }
}

TEST(StoreValues, KeepsValuesInTheirStoredTypes)
{
    VirtualLoop loop;
    MemoryStore store;
    store.set(QStringLiteral("int"), 7);
    store.set(QStringLiteral("names"), QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    store.set(QStringLiteral("nested"), QVariantMap{{QStringLiteral("n"), QVariantList{short(3)}}});
    store.setDate(QStringLiteral("when"), 12.25);
    store.set(QStringLiteral("wide"), int64_t(1) << 40);

    EXPECT_EQ(store.value(QStringLiteral("int")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(store.integer(QStringLiteral("int")), 7);
    EXPECT_EQ(store.number(QStringLiteral("int")), 7.0);
    EXPECT_EQ(store.list(QStringLiteral("names")), (QVariantList{QStringLiteral("a"), QStringLiteral("b")}));
    const QVariant inner = store.map(QStringLiteral("nested"))->value(QStringLiteral("n")).toList().value(0);
    EXPECT_EQ(inner.typeId(), QMetaType::LongLong);
    EXPECT_EQ(store.date(QStringLiteral("when")), 12.25);
    EXPECT_EQ(store.integer(QStringLiteral("wide")), qint64(1) << 40);
}

TEST(StoreValues, RefusesValuesOfNoStoredKindAndKeepsTheOldOne)
{
    VirtualLoop loop;
    MemoryStore store;
    LogCapture logs;
    store.set(QStringLiteral("k"), 1);
    store.set(QStringLiteral("k"), QVariant(QPoint(1, 2)));
    store.set(QStringLiteral("k"), QVariantList{1, QPoint(1, 2)});
    EXPECT_EQ(store.integer(QStringLiteral("k")), 1);
    ASSERT_EQ(logs.lines.size(), 2);
    EXPECT_TRUE(logs.lines[0].startsWith(QStringLiteral("Kinbloom: ")));

    store.set(QStringLiteral("k"), QVariant());
    EXPECT_FALSE(store.contains(QStringLiteral("k")));
}

TEST(StoreDefaults, RegisteredValuesAnswerReadsButOnlyStoredValuesAreContained)
{
    VirtualLoop loop;
    MemoryStore store;
    store.registerDefaults({{QStringLiteral("on"), true}, {QStringLiteral("minutes"), 60}});

    EXPECT_EQ(store.boolean(QStringLiteral("on")), true);
    EXPECT_EQ(store.integer(QStringLiteral("minutes")), 60);
    EXPECT_FALSE(store.contains(QStringLiteral("on")));
    EXPECT_TRUE(store.stored().isEmpty());

    store.set(QStringLiteral("on"), false);
    EXPECT_TRUE(store.contains(QStringLiteral("on")));
    EXPECT_EQ(store.boolean(QStringLiteral("on")), false);
    store.registerDefaults({{QStringLiteral("on"), true}});
    EXPECT_EQ(store.boolean(QStringLiteral("on")), false) << "registration never overrides a stored value";

    store.remove(QStringLiteral("on"));
    EXPECT_FALSE(store.contains(QStringLiteral("on")));
    EXPECT_EQ(store.boolean(QStringLiteral("on")), true);
}

TEST(StoreDefaults, AStoredValueOfTheWrongTypeReadsAbsentRatherThanAsTheDefault)
{
    VirtualLoop loop;
    MemoryStore store;
    store.registerDefaults({{QStringLiteral("on"), true}});
    store.set(QStringLiteral("on"), QStringLiteral("no"));
    EXPECT_EQ(store.boolean(QStringLiteral("on")), std::nullopt);
    EXPECT_TRUE(store.contains(QStringLiteral("on")));
    EXPECT_EQ(store.value(QStringLiteral("on")), QVariant(QStringLiteral("no")));
}

TEST(StoreObserve, ObserversOfAKeyHearOfEachChangeOfItsValueOnTheLoop)
{
    VirtualLoop loop;
    MemoryStore store;
    int a = 0, b = 0;
    auto watchA = store.observe(QStringLiteral("a"), [&] { ++a; });
    auto watchB = store.observe(QStringLiteral("b"), [&] { ++b; });

    store.set(QStringLiteral("a"), 1);
    EXPECT_EQ(a, 0) << "delivered from the loop, not from inside set";
    store.set(QStringLiteral("a"), 2);
    loop.drain();
    EXPECT_EQ(a, 1) << "changes before one delivery are heard once";
    EXPECT_EQ(b, 0);

    struct Step {
        const char* what;
        std::function<void()> change;
        int heard;
    };
    const std::vector<Step> steps = {
        {"same value again", [&] { store.set(QStringLiteral("a"), 2); }, 0},
        {"same number, other type", [&] { store.set(QStringLiteral("a"), 2.0); }, 1},
        {"removed, no default", [&] { store.remove(QStringLiteral("a")); }, 1},
        {"default registered while absent", [&] { store.registerDefaults({{QStringLiteral("a"), 5}}); }, 1},
        {"stored equal to the default", [&] { store.set(QStringLiteral("a"), 5); }, 0},
        {"default changed under a stored value", [&] { store.registerDefaults({{QStringLiteral("a"), 6}}); }, 0},
        {"removed, back to the default", [&] { store.remove(QStringLiteral("a")); }, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        a = 0;
        s.change();
        loop.drain();
        EXPECT_EQ(a, s.heard);
    }

    watchA.reset();
    a = 0;
    store.set(QStringLiteral("a"), 9);
    loop.drain();
    EXPECT_EQ(a, 0) << "an observation ends with its token";
}

TEST(StoreObserve, ObserversMayReadAndWriteTheStoreAndDropEachOther)
{
    VirtualLoop loop;
    MemoryStore store;
    Store::Observation second;
    int secondHeard = 0;
    qint64 seen = 0;
    auto first = store.observe(QStringLiteral("k"), [&] {
        seen = store.integer(QStringLiteral("k")).value_or(0);
        store.set(QStringLiteral("other"), seen);
        second.reset();
    });
    second = store.observe(QStringLiteral("k"), [&] { ++secondHeard; });
    store.set(QStringLiteral("k"), 3);
    loop.drain();
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(store.integer(QStringLiteral("other")), 3);
    EXPECT_EQ(secondHeard, 0);
}

TEST(StoreObserve, ADeliveryForAStoreThatIsGoneDoesNothing)
{
    VirtualLoop loop;
    int heard = 0;
    {
        MemoryStore store;
        auto watch = store.observe(QStringLiteral("k"), [&] { ++heard; });
        store.set(QStringLiteral("k"), 1);
    }
    loop.drain();
    EXPECT_EQ(heard, 0);
}

TEST(StoreThreads, SetsAndReadsFromManyThreadsLoseNothing)
{
    VirtualLoop loop;
    MemoryStore store;
    int heard = 0;
    auto watch = store.observe(QStringLiteral("shared"), [&] { ++heard; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&store, t] {
            for (int i = 0; i < 2000; ++i) {
                store.set(QStringLiteral("t%1.%2").arg(t).arg(i % 50), i);
                store.set(QStringLiteral("shared"), t * 10000 + i);
                (void)store.integer(QStringLiteral("shared"));
                (void)store.contains(QStringLiteral("t0.0"));
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        for (int k = 0; k < 50; ++k)
            EXPECT_EQ(store.integer(QStringLiteral("t%1.%2").arg(t).arg(k)), 1950 + k);
    loop.drain();
    EXPECT_EQ(heard, 1);
}
