// The Downloads guard's scans over a real temporary folder: big downloads, numbered copies, old
// installers, the first scan's batch, the offered paths across runs, the switch, and the
// debounce of folder changes.
#include "DownloadsWorld.h"

#include <functional>

namespace kb::test {

namespace {

// A change to the folder, done before the first scan or between it and the next.
using Step = std::function<void(DownloadsWorld&)>;

struct ScanCase {
    const char* label;
    std::vector<Step> before;
    std::vector<Step> after;
    std::vector<Finding> expected;
    friend void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.label; }
};

Step sparse(const char* name, qint64 size)
{
    return [=](DownloadsWorld& w) { w.sparse(QString::fromUtf8(name), size); };
}
Step text(const char* name, const char* content)
{
    return [=](DownloadsWorld& w) { w.write(QString::fromUtf8(name), content); };
}
Step moved(const char* from, const char* to)
{
    return [=](DownloadsWorld& w) { w.move(QString::fromUtf8(from), QString::fromUtf8(to)); };
}
Step linked(const char* name, const char* target)
{
    return [=](DownloadsWorld& w) {
        w.link(QString::fromUtf8(name), w.path(QString::fromUtf8(target)));
    };
}
Step fifoNamed(const char* name)
{
    return [=](DownloadsWorld& w) { w.fifo(QString::fromUtf8(name)); };
}

Finding big(const char* name, const char* size)
{
    return {QStringLiteral("Big download"),
        QStringLiteral("%1 takes %2. Zap it when you're done with it.").arg(QString::fromUtf8(name), size),
        {QString::fromUtf8(name)}};
}
Finding copy(const char* name, const char* source)
{
    return {QStringLiteral("Duplicate download"),
        QStringLiteral("%1 is a copy of %2. Zap the copy?").arg(QString::fromUtf8(name), QString::fromUtf8(source)),
        {QString::fromUtf8(name)}};
}

const ScanCase scanCases[] = {
    {"a partial download renamed to its final name is big", {sparse("movie.mp4.crdownload", 700000000)},
        {moved("movie.mp4.crdownload", "movie.mp4")}, {big("movie.mp4", "700 MB")}},
    {"a download still in progress is not looked at", {}, {sparse("movie.mp4.part", 700000000)}, {}},
    {"a file present at the first scan is never big", {sparse("film.mkv", 600000000)}, {}, {}},
    {"499,999,999 bytes is not big", {}, {sparse("almost.bin", 499999999)}, {}},
    {"500,000,000 bytes is big", {}, {sparse("exactly.bin", 500000000)}, {big("exactly.bin", "500 MB")}},
    {"a placeholder replaced by the finished download is a new file", {text("movie.mp4", ""), sparse("movie.mp4.part", 0)},
        {sparse("movie.mp4.part", 700000000), moved("movie.mp4.part", "movie.mp4")}, {big("movie.mp4", "700 MB")}},
    {"a big file behind a link is not offered", {sparse(".store/big.bin", 700000000)}, {linked("big.bin", ".store/big.bin")},
        {}},
    {"a name is shown as plain text", {}, {sparse("big\nfile %2\u202E.bin", 600000000)},
        {{QStringLiteral("Big download"),
            QStringLiteral("big\uFFFDfile %2\uFFFD.bin takes 600 MB. Zap it when you're done with it."),
            {QStringLiteral("big\nfile %2\u202E.bin")}}}},
    {"equal size with other contents is no duplicate", {text("report.pdf", "aaaa")}, {text("report (2).pdf", "bbbb")}, {}},
    {"equal contents make a numbered copy a duplicate", {text("report.pdf", "aaaa")}, {text("report (2).pdf", "aaaa")},
        {copy("report (2).pdf", "report.pdf")}},
    {"a blank and a number make a copy", {text("photo.jpg", "jpeg")}, {text("photo 2.jpg", "jpeg")},
        {copy("photo 2.jpg", "photo.jpg")}},
    {"digits right after a letter make no copy", {text("photo.jpg", "jpeg")}, {text("photo2.jpg", "jpeg")}, {}},
    {"a link is no original", {text("target.txt", "aaaa"), linked("report.pdf", "target.txt")},
        {text("report (2).pdf", "aaaa")}, {}},
    {"a FIFO is no original and is never opened", {fifoNamed("notes")}, {text("notes 2", "")}, {}},
};

} // namespace

class DownloadsScanTest : public DownloadsWorld, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(DownloadsScanTest, OffersWhatTheLaterScanFinds)
{
    const ScanCase& c = GetParam();
    for (const Step& step : c.before)
        step(*this);
    start();
    firstScan();
    EXPECT_TRUE(findings.empty());
    for (const Step& step : c.after)
        step(*this);
    rescan();
    EXPECT_EQ(findings, c.expected);
    // Nothing is offered twice.
    rescan();
    EXPECT_EQ(findings.size(), c.expected.size());
}

INSTANTIATE_TEST_SUITE_P(Scans, DownloadsScanTest, ::testing::ValuesIn(scanCases),
    [](const ::testing::TestParamInfo<ScanCase>& info) {
        std::string name;
        for (const char* p = info.param.label; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        return name;
    });

class DownloadsGuardTest : public DownloadsWorld {};


struct BatchCase {
    int copies;
    std::vector<Finding> expected;
    friend void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.copies << " copies"; }
};

class DownloadsBatchTest : public DownloadsWorld, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(DownloadsBatchTest, FirstScanBatchesTheDuplicatesItFinds)
{
    const QByteArray content(399, 'x');
    const char* originals[] = {"a.txt", "b.txt", "c.txt"};
    const char* copies[] = {"a (2).txt", "b 2.txt", "c(3).txt"};
    for (int i = 0; i < 3; ++i)
        write(QString::fromUtf8(originals[i]), content + char('0' + i));
    for (int i = 0; i < GetParam().copies; ++i)
        write(QString::fromUtf8(copies[i]), content + char('0' + i));
    // A big file at the first scan is no big download.
    sparse(QStringLiteral("film.mkv"), 600000000);
    start();
    firstScan();
    EXPECT_EQ(findings, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Copies, DownloadsBatchTest,
    ::testing::Values(BatchCase {0, {}},
        BatchCase {1,
            {{QStringLiteral("Duplicate download"),
                QStringLiteral("Exact copies of files already in Downloads (400 bytes). Thunderbolt them all?"),
                {QStringLiteral("a (2).txt")}}}},
        BatchCase {3,
            {{QStringLiteral("3 duplicate downloads"),
                QStringLiteral("Exact copies of files already in Downloads (1 KB). Thunderbolt them all?"),
                {QStringLiteral("a (2).txt"), QStringLiteral("b 2.txt"), QStringLiteral("c(3).txt")}}}}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::to_string(info.param.copies); });

TEST_F(DownloadsGuardTest, AnInstallerIsOldAfterMoreThanAWeek)
{
    const QStringList installers = {QStringLiteral("tool.deb"), QStringLiteral("tool.rpm"), QStringLiteral("Tool.AppImage"),
        QStringLiteral("tool.flatpakref"), QStringLiteral("tool.iso"), QStringLiteral("tool.img"), QStringLiteral("Tool.DMG"),
        QStringLiteral("tool.pkg")};
    for (const QString& name : installers)
        write(name, "1234");
    write(QStringLiteral("notes.txt"), "1234");
    write(QStringLiteral("unknown.deb"), "1234");
    start();
    // The first scan runs 10 s after the start; at it, every file has been there exactly a week.
    const Time firstScanAt = loop.now() + 10;
    for (const QString& name : installers + QStringList {QStringLiteral("notes.txt")})
        files.created[name] = firstScanAt - 604800;
    files.created[QStringLiteral("unknown.deb")] = std::nullopt;
    firstScan();
    EXPECT_TRUE(findings.empty());

    loop.advance(1);
    rescan();
    std::vector<Finding> expected;
    QStringList sorted = installers;
    sorted.sort();
    for (const QString& name : sorted)
        expected.push_back({QStringLiteral("Old installer"),
            QStringLiteral("%1 has been in Downloads for over a week (4 bytes). Zap it?").arg(name), {name}});
    EXPECT_EQ(findings, expected);

    rescan();
    EXPECT_EQ(findings.size(), expected.size());
}

TEST_F(DownloadsGuardTest, OfferedFilesAreNotOfferedAgainAfterARestart)
{
    write(QStringLiteral("a.txt"), "same");
    write(QStringLiteral("a (2).txt"), "same");
    start();
    firstScan();
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(savedOffered(), QStringList {path(QStringLiteral("a (2).txt"))});

    // The next run's batch names only the new copy, but counts both.
    write(QStringLiteral("b.txt"), "more");
    write(QStringLiteral("b (2).txt"), "more");
    restart();
    firstScan();
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[1],
        (Finding {QStringLiteral("2 duplicate downloads"),
            QStringLiteral("Exact copies of files already in Downloads (8 bytes). Thunderbolt them all?"),
            {QStringLiteral("b (2).txt")}}));
    EXPECT_EQ(savedOffered(), (QStringList {path(QStringLiteral("a (2).txt")), path(QStringLiteral("b (2).txt"))}));

    restart();
    firstScan();
    EXPECT_EQ(findings.size(), 2u);
}

TEST_F(DownloadsGuardTest, TheNewestThousandOfferedPathsAreKept)
{
    QVariantList old;
    for (int i = 0; i < 1000; ++i)
        old.append(QStringLiteral("/old/%1").arg(i));
    store.set(DownloadsGuard::offeredKey, QVariant(old));
    start();
    firstScan();
    sparse(QStringLiteral("new.bin"), 600000000);
    rescan();
    ASSERT_EQ(findings.size(), 1u);
    const QStringList saved = savedOffered();
    ASSERT_EQ(saved.size(), 1000);
    EXPECT_EQ(saved.first(), QStringLiteral("/old/1"));
    EXPECT_EQ(saved.last(), path(QStringLiteral("new.bin")));
}

TEST_F(DownloadsGuardTest, TheSwitchOffStopsEveryScan)
{
    enabled = false;
    write(QStringLiteral("a.txt"), "same");
    write(QStringLiteral("a (2).txt"), "same");
    start();
    firstScan();
    sparse(QStringLiteral("new.bin"), 600000000);
    watch.change();
    loop.advance(2);
    settle();
    EXPECT_EQ(files.listings, 0);
    EXPECT_TRUE(findings.empty());
    EXPECT_FALSE(store.contains(DownloadsGuard::offeredKey));

    // Switched on, the next scan is the first to run: it batches the copy and records the rest.
    enabled = true;
    rescan();
    EXPECT_EQ(findings.size(), 1u);
}

TEST_F(DownloadsGuardTest, ABurstOfChangesLeadsToOneScanTwoSecondsAfterTheLast)
{
    start();
    watch.change();
    loop.advance(1);
    watch.change();
    loop.advance(1.5);
    settle();
    EXPECT_EQ(files.listings, 0);
    loop.advance(0.5);
    settle();
    EXPECT_EQ(files.listings, 1);
    // The first scan still comes 10 s after the start.
    loop.advance(6.5);
    settle();
    EXPECT_EQ(files.listings, 1);
    loop.advance(0.5);
    settle();
    EXPECT_EQ(files.listings, 2);
    loop.advance(60);
    settle();
    EXPECT_EQ(files.listings, 2);
}

TEST_F(DownloadsGuardTest, AFailedListingKeepsTheFirstScanToCome)
{
    sparse(QStringLiteral("film.mkv"), 600000000);
    start();
    files.listingFails = true;
    firstScan();
    files.listingFails = false;
    rescan();
    // This was the first scan to finish: the file is recorded, not offered.
    EXPECT_TRUE(findings.empty());
    rescan();
    EXPECT_TRUE(findings.empty());
}

TEST_F(DownloadsGuardTest, NothingIsReportedOnceTheGuardIsGone)
{
    start();
    firstScan();
    sparse(QStringLiteral("new.bin"), 600000000);
    guard->scan();
    work->runAll();
    guard.reset();
    loop.runUntilIdle();
    EXPECT_TRUE(findings.empty());
}

TEST_F(DownloadsGuardTest, ComparesOnlyNumberedCopiesOfEqualSize)
{
    write(QStringLiteral("report.pdf"), "aaaa");
    start();
    firstScan();
    write(QStringLiteral("report (2).pdf"), "aaaaa");
    write(QStringLiteral("other (2).pdf"), "aaaa");
    rescan();
    EXPECT_EQ(files.comparisons, 0);
    EXPECT_TRUE(findings.empty());
}

TEST(DownloadsOriginal, NamesTheFileACopyWasMadeFrom)
{
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"report (2).pdf", QStringLiteral("report.pdf")},
        {"report(2).pdf", QStringLiteral("report.pdf")},
        {"notes 3", QStringLiteral("notes")},
        {"photo 2.jpg", QStringLiteral("photo.jpg")},
        {"archive 12.tar.gz", std::nullopt},
        {"archive.tar 2.gz", QStringLiteral("archive.tar.gz")},
        {"photo2.jpg", std::nullopt},
        {"IMG1234.jpg", std::nullopt},
        {"2.jpg", std::nullopt},
        {" (2).jpg", std::nullopt},
        {"report.pdf", std::nullopt},
        {"notes 3\n", std::nullopt},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(DownloadsGuard::original(QString::fromUtf8(name)), expected) << name;
}

TEST(DownloadsByteCount, WritesSizesAsFilesAreShown)
{
    const std::pair<qint64, const char*> cases[] = {
        {0, "Zero KB"},
        {1, "1 byte"},
        {999, "999 bytes"},
        {1000, "1 KB"},
        {1499, "1 KB"},
        {1500, "2 KB"},
        {999499, "999 KB"},
        {999500, "1 MB"},
        {1234567, "1.2 MB"},
        {1250000, "1.3 MB"},
        {499999999, "500 MB"},
        {700000000, "700 MB"},
        {1200000000, "1.2 GB"},
        {1234567890, "1.23 GB"},
        {1005000000, "1.01 GB"},
        {999999999999, "1 TB"},
        {4700000000000, "4.7 TB"},
        {std::numeric_limits<qint64>::max(), "9.22 EB"},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(fileByteCount(bytes), QString::fromUtf8(expected)) << bytes;
}

} // namespace kb::test
