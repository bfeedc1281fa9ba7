// The store's file: round trips, coalesced writes, a damaged file, an interrupted save.
#include "platform/core/Log.h"
#include "platform/core/VirtualLoop.h"
#include "platform/store/JsonStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace kb;

namespace {

class StoreFile : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("kinbloom/defaults.json")); }

    void writeRaw(const QByteArray& bytes)
    {
        QDir().mkpath(dir.filePath(QStringLiteral("kinbloom")));
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QByteArray readRaw() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QStringList asideFiles() const
    {
        return QDir(dir.filePath(QStringLiteral("kinbloom")))
            .entryList({QStringLiteral("defaults.json.corrupt-*")}, QDir::Files | QDir::System);
    }

    QTemporaryDir dir;
    VirtualLoop loop;
    QStringList logs;
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setLogSink([this](const QString& line) { logs.append(line); });
    }
    void TearDown() override { setLogSink({}); }
};

QVariant date(Time t) { return QVariant::fromValue(Date{t}); }

} // namespace

TEST_F(StoreFile, EveryValueTypeRoundTripsThroughTheFile)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<const char*, QVariant>> values = {
        {"true", true},
        {"false", false},
        {"zero", 0},
        {"int", -42},
        {"int beyond doubles", qlonglong(9007199254740993)},
        {"int max", std::numeric_limits<qlonglong>::max()},
        {"int min", std::numeric_limits<qlonglong>::min()},
        {"double", 0.1},
        {"third", 1.0 / 3},
        {"whole double", 2.0},
        {"large whole double", 1e17},
        {"tiny double", 5e-324},
        {"infinity", -inf},
        {"nan", std::nan("")},
        {"empty string", QString()},
        {"string", QStringLiteral("line\nfeed \"quoted\" ♥ 👻")},
        {"date", date(1780315200.123456)},
        {"whole date", date(1780315200)},
        {"distant past", date(kDistantPast)},
        {"empty list", QVariantList{}},
        {"list", QVariantList{true, 1, 1.0, 1.5, QStringLiteral("x"), date(3), QVariantList{2}}},
        {"empty map", QVariantMap{}},
        {"map", QVariantMap{{QStringLiteral("a"), 1}, {QStringLiteral("b"), QVariantMap{{QStringLiteral("c"), 2.0}}}}},
        {"map like a tag", QVariantMap{{QStringLiteral("$date"), 5}}},
        {"map like the map tag", QVariantMap{{QStringLiteral("$map"), QVariantMap{}}}},
    };
    {
        JsonStore store(path());
        for (const auto& [key, value] : values)
            store.set(QString::fromUtf8(key), value);
    } // the destructor writes what is pending

    JsonStore again(path());
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        const QVariant back = again.value(QString::fromUtf8(key));
        const QVariant expected = MemoryStore::normalised(value); // ints are kept as qint64
        EXPECT_EQ(back.typeId(), expected.typeId()) << back.typeName();
        EXPECT_TRUE(MemoryStore::same(back, expected)) << qPrintable(back.toString());
    }
    EXPECT_TRUE(logs.isEmpty()) << qPrintable(logs.join('\n'));
}

TEST_F(StoreFile, AHandEditedFileReadsAsAPersonWouldExpect)
{
    writeRaw(R"({"ZorbSettings": true, "n": 3, "scale": 2.5, "name": "x", "nothing": null, "apps": ["a", null]})");
    JsonStore store(path());
    EXPECT_EQ(store.boolean(QStringLiteral("ZorbSettings")), true);
    EXPECT_EQ(store.integer(QStringLiteral("n")), 3);
    EXPECT_EQ(store.number(QStringLiteral("scale")), 2.5);
    EXPECT_EQ(store.string(QStringLiteral("name")), QStringLiteral("x"));
    EXPECT_FALSE(store.contains(QStringLiteral("nothing")));
    EXPECT_EQ(store.list(QStringLiteral("apps")), QVariantList{QStringLiteral("a")});
}

TEST_F(StoreFile, ADamagedFileIsKeptAsideAndTheStoreStartsWithItsDefaults)
{
    const std::vector<std::pair<const char*, QByteArray>> damaged = {
        {"cut short", R"({"faces": false, "hunger)"},
        {"empty", ""},
        {"not an object", "[false]"},
        {"binary", QByteArray("\x00\xff\x01", 3)},
        {"a number cut short", R"({"faces": false, "hunger": 1e})"},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        QDir(dir.filePath(QStringLiteral("kinbloom"))).removeRecursively();
        logs.clear();
        writeRaw(bytes);
        {
            JsonStore store(path());
            store.registerDefaults({{QStringLiteral("faces"), true}});
            EXPECT_EQ(store.boolean(QStringLiteral("faces")), true);
            EXPECT_FALSE(store.contains(QStringLiteral("faces")));

            const QStringList aside = asideFiles();
            ASSERT_EQ(aside.size(), 1);
            QFile kept(dir.filePath(QStringLiteral("kinbloom/") + aside[0]));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), bytes);
            ASSERT_EQ(logs.size(), 1);
            EXPECT_TRUE(logs[0].contains(aside[0]));
            EXPECT_FALSE(logs[0].contains(dir.path())) << "no paths in the log";

            store.set(QStringLiteral("hunger"), false);
        }
        QVariantMap written;
        EXPECT_TRUE(JsonStore::decode(readRaw(), written));
        EXPECT_EQ(written, (QVariantMap{{QStringLiteral("hunger"), false}}));
        EXPECT_EQ(asideFiles().size(), 1);
    }
}

TEST_F(StoreFile, ANumberNoDoubleCanHoldReadsAsAbsentAndTheRestLoads)
{
    writeRaw(R"({"big": 1e400, "tiny": -1e-400, "apps": [1, 2e999, 3], "map": {"x": 1E+999, "y": 2},
                 "faces": false, "n": 5})");
    JsonStore store(path());
    EXPECT_FALSE(store.contains(QStringLiteral("big")));
    EXPECT_FALSE(store.contains(QStringLiteral("tiny")));
    EXPECT_EQ(store.list(QStringLiteral("apps")), (QVariantList{1, 3}));
    EXPECT_EQ(store.map(QStringLiteral("map")), (QVariantMap{{QStringLiteral("y"), 2}}));
    EXPECT_EQ(store.boolean(QStringLiteral("faces")), false);
    EXPECT_EQ(store.integer(QStringLiteral("n")), 5);
    EXPECT_TRUE(asideFiles().isEmpty());
    EXPECT_TRUE(logs.isEmpty()) << qPrintable(logs.join('\n'));
}

TEST_F(StoreFile, SomethingOtherThanAFileAtThePathIsKeptAsideWithoutBlocking)
{
    // Without the checks, opening a FIFO waits for a writer and reading a device never ends; the
    // alarm turns such a wait into a failure.
    struct Case {
        const char* what;
        std::function<bool(const QString&)> make;
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](const QString& p) { return mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"a socket",
         [](const QString& p) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray name = QFile::encodeName(p);
             if (size_t(name.size()) >= sizeof address.sun_path)
                 return false;
             std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             const bool ok = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             close(fd);
             return ok;
         }},
        {"a link to a device", [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir.filePath(QStringLiteral("kinbloom"))).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("kinbloom"))));
        ASSERT_TRUE(c.make(path()));
        logs.clear();
        alarm(10);
        {
            JsonStore store(path());
            alarm(0);
            store.registerDefaults({{QStringLiteral("faces"), true}});
            EXPECT_EQ(store.boolean(QStringLiteral("faces")), true);
            EXPECT_EQ(asideFiles().size(), 1);
            ASSERT_EQ(logs.size(), 1);
            EXPECT_TRUE(logs[0].contains(QStringLiteral("not a plain file"))) << qPrintable(logs[0]);
            store.set(QStringLiteral("hunger"), false);
        }
        EXPECT_TRUE(QFileInfo(path()).isFile() && !QFileInfo(path()).isSymLink());
        QVariantMap written;
        EXPECT_TRUE(JsonStore::decode(readRaw(), written));
        EXPECT_EQ(written, (QVariantMap{{QStringLiteral("hunger"), false}}));
    }
}

TEST_F(StoreFile, ADanglingLinkAtThePathStillSavesTheSettings)
{
    struct Case {
        const char* what;
        QString target;     // relative to the test folder
        bool writesThrough; // else the link gives way to a plain file
    };
    const std::vector<Case> cases = {
        {"the target's folder exists", QStringLiteral("dotfiles/kinbloom.json"), true},
        {"the target's folder is gone", QStringLiteral("unmounted/disk/kinbloom.json"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("kinbloom"))));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("dotfiles"))));
        const QString target = dir.filePath(c.target);
        ASSERT_TRUE(QFile::link(target, path()));
        logs.clear();
        {
            JsonStore store(path());
            store.set(QStringLiteral("hunger"), false);
            store.flush();
            EXPECT_EQ(store.boolean(QStringLiteral("hunger")), false);
            store.set(QStringLiteral("hunger"), true);
        }
        EXPECT_EQ(QFileInfo(path()).isSymLink(), c.writesThrough);
        QVariantMap written;
        EXPECT_TRUE(JsonStore::decode(readRaw(), written));
        EXPECT_EQ(written, (QVariantMap{{QStringLiteral("hunger"), true}}));
        if (c.writesThrough) {
            EXPECT_TRUE(logs.isEmpty()) << qPrintable(logs.join('\n'));
        } else {
            ASSERT_EQ(logs.size(), 1) << qPrintable(logs.join('\n'));
            EXPECT_TRUE(logs[0].contains(QStringLiteral("replaced")));
            EXPECT_FALSE(QFileInfo::exists(target));
        }
    }
}

TEST_F(StoreFile, StrayTemporariesOfAnEarlierSaveAreRemovedAtStartUp)
{
    writeRaw(R"({"n": 1})");
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-3600);
    auto make = [&](const QString& name, const QDateTime& stamp) {
        QFile f(dir.filePath(QStringLiteral("kinbloom/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"n": 2})");
        f.flush();
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    };
    make(QStringLiteral("defaults.json.aB3xYz"), old);                   // a killed save
    make(QStringLiteral("defaults.json.Q9q9Q9"), old);                   // another
    make(QStringLiteral("defaults.json.Fresh1"), QDateTime::currentDateTimeUtc()); // may be saving now
    make(QStringLiteral("defaults.json.corrupt-20240101-000000"), old);  // a user's unreadable file
    make(QStringLiteral("defaults.json.bak"), old);
    make(QStringLiteral("other.json.aB3xYz"), old);
    JsonStore store(path());
    EXPECT_EQ(store.integer(QStringLiteral("n")), 1);
    const QStringList left = QDir(dir.filePath(QStringLiteral("kinbloom"))).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(left.join(' '), QStringLiteral("defaults.json defaults.json.Fresh1 defaults.json.bak "
                                             "defaults.json.corrupt-20240101-000000 other.json.aB3xYz"));
}

TEST_F(StoreFile, AFileThatCannotBeReadIsNeverWrittenOver)
{
    ASSERT_TRUE(QDir().mkpath(path())); // a folder where the file should be: opening it fails
    JsonStore store(path());
    store.set(QStringLiteral("a"), 1);
    store.flush();
    EXPECT_EQ(store.integer(QStringLiteral("a")), 1);
    EXPECT_TRUE(QFileInfo(path()).isDir());
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].contains(QStringLiteral("could not be read")));
}

TEST_F(StoreFile, ManySetsMakeFewWritesAndFlushWritesAtOnce)
{
    JsonStore store(path());
    for (int i = 0; i < 1000; ++i)
        store.set(QStringLiteral("k"), i);
    loop.advance(JsonStore::kWriteDelay * 0.9);
    EXPECT_EQ(store.writeCount(), 0u);
    EXPECT_FALSE(QFile::exists(path()));
    loop.advance(JsonStore::kWriteDelay * 0.2);
    EXPECT_EQ(store.writeCount(), 1u);
    {
        JsonStore reader(path());
        EXPECT_EQ(reader.integer(QStringLiteral("k")), 999);
    }

    // One set every 10 ms for 10 s: a write every half second, not one per set.
    for (int i = 0; i < 1000; ++i) {
        store.set(QStringLiteral("k"), 1000 + i);
        loop.advance(0.01);
    }
    loop.runUntilIdle();
    EXPECT_GE(store.writeCount(), 15u);
    EXPECT_LE(store.writeCount(), 25u);

    const uint64_t before = store.writeCount();
    store.set(QStringLiteral("k"), 1999); // unchanged: nothing to write
    loop.runUntilIdle();
    EXPECT_EQ(store.writeCount(), before);
    store.set(QStringLiteral("k"), -1);
    store.flush();
    EXPECT_EQ(store.writeCount(), before + 1);
    loop.runUntilIdle();
    EXPECT_EQ(store.writeCount(), before + 1) << "the scheduled write finds nothing left to do";
}

TEST_F(StoreFile, AFailedSaveIsLoggedOnceAndTriedAgainAtTheNextChange)
{
    // The folder of the file is a plain file, so nothing can be saved there.
    writeRaw("");
    const QString blocked = path() + QStringLiteral("/defaults.json");
    JsonStore store(blocked);
    store.set(QStringLiteral("a"), 1);
    store.flush();
    store.set(QStringLiteral("a"), 2);
    loop.runUntilIdle();
    EXPECT_EQ(store.writeCount(), 2u);
    EXPECT_EQ(logs.size(), 1);
    EXPECT_EQ(store.integer(QStringLiteral("a")), 2);
}

TEST_F(StoreFile, KillingTheProgramDuringASaveLeavesTheOldOrTheNewFile)
{
    // A child saves n = 0, 1, 2, ... with a large value and dies inside a later save: at a fixed
    // point of the save of n = 3, or wherever a SIGKILL from outside finds it after n = 2.
    struct Case {
        const char* what;
        std::optional<JsonStore::SavePoint> point;
    };
    const std::vector<Case> cases = {
        {"the new file is open", JsonStore::SavePoint::opened},
        {"the new text is written", JsonStore::SavePoint::written},
        {"killed from outside", std::nullopt},
        {"killed from outside again", std::nullopt},
        {"killed from outside once more", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir.filePath(QStringLiteral("kinbloom"))).removeRecursively();
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            int n = 0;
            if (c.point)
                JsonStore::setSaveProbe([&](JsonStore::SavePoint p) {
                    if (p == *c.point && n == 3)
                        raise(SIGKILL);
                });
            JsonStore store(path());
            for (;; ++n) {
                store.set(QStringLiteral("blob"), QVariantList(20000, QVariant(n)));
                store.set(QStringLiteral("n"), n);
                store.flush();
                if (n == 2 && write(ready[1], "x", 1) != 1)
                    _exit(1);
                if (c.point && n == 3)
                    _exit(1); // the probe did not stop the save
            }
        }
        close(ready[1]);
        char byte = 0;
        const bool saved = read(ready[0], &byte, 1) == 1;
        if (!c.point)
            kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(ready[0]);
        ASSERT_TRUE(saved);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        QVariantMap file;
        ASSERT_TRUE(JsonStore::decode(readRaw(), file));
        const QVariantList blob = file.value(QStringLiteral("blob")).toList();
        ASSERT_EQ(blob.size(), 20000);
        const qlonglong n = file.value(QStringLiteral("n")).toLongLong();
        if (c.point)
            EXPECT_EQ(n, 2);
        else
            EXPECT_GE(n, 2);
        EXPECT_EQ(blob.front().toLongLong(), n);
        EXPECT_EQ(blob.back().toLongLong(), n);
    }
}

TEST(StorePath, TheFileLivesUnderTheUsersConfigFolder)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/kinbloom-config-test");
    EXPECT_EQ(JsonStore::defaultPath(), QStringLiteral("/tmp/kinbloom-config-test/kinbloom/defaults.json"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(JsonStore::defaultPath(), QDir::homePath() + QStringLiteral("/.config/kinbloom/defaults.json"));
    if (!saved.isNull())
        qputenv("XDG_CONFIG_HOME", saved);
}
