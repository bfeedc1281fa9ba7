// Index entries from outside: an entry whose ticks or frame height its image cannot take is left
// out with one log line, never turned into a huge strip or undefined arithmetic.
#include "mind/Sheets.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace kb;

namespace {

// An opaque strip image of `frames` frames of 4 x 4 pixels in `rows` direction rows.
QImage strip(int frames, int rows)
{
    QImage image(4 * frames, 4 * rows, QImage::Format_ARGB32);
    image.fill(qRgb(40, 160, 90));
    return image;
}

class SheetsIndexChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setLogSink([this](const QString& line) { lines.append(line); });
    }
    void TearDown() override { setLogSink({}); }

    // A look with a good two-frame Idle and a Hop entry written as given, with its own image.
    Sheets look(const QString& name, const QString& hopEntry, const QImage& hop)
    {
        QFile index(dir.filePath(name + "-anim.xml"));
        EXPECT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(QStringLiteral("<AnimData><Anims>"
                                   "<Anim><Name>Idle</Name><FrameHeight>4</FrameHeight><Durations>"
                                   "<Duration>8</Duration><Duration>8</Duration></Durations></Anim>"
                                   "<Anim><Name>Hop</Name>%1</Anim>"
                                   "<Anim><Name>Leap</Name><CopyOf>Hop</CopyOf></Anim>"
                                   "</Anims></AnimData>")
                        .arg(hopEntry)
                        .toUtf8());
        index.close();
        EXPECT_TRUE(strip(2, 4).save(dir.filePath(name + "-idle.png")));
        EXPECT_TRUE(hop.save(dir.filePath(name + "-hop.png")));
        return Sheets(name, {}, dir.path());
    }

    QTemporaryDir dir;
    QStringList lines;
};

QString entry(const QString& height, const QStringList& ticks)
{
    QString xml = "<FrameHeight>" + height + "</FrameHeight><Durations>";
    for (const QString& t : ticks)
        xml += "<Duration>" + t + "</Duration>";
    return xml + "</Durations>";
}

} // namespace

TEST_F(SheetsIndexChecks, AnEntryItsImageCannotTakeIsSkippedWithOneLogLine)
{
    struct Case {
        const char* what;
        QString entry;
        int frames;
    };
    const Case cases[] = {
        {"a huge duration", entry("4", {"2147483647", "1"}), 2},
        {"a duration past the range of an int", entry("4", {"99999999999", "1"}), 2},
        {"a negative duration", entry("4", {"-3", "6"}), 2},
        {"the minimum integer duration", entry("4", {"-2147483648", "6"}), 2},
        {"a duration of no ticks", entry("4", {"0", "6"}), 2},
        {"a frame of more than 10 s", entry("4", {"601"}), 1},
        {"a negative frame height", entry("-4", {"6", "6"}), 2},
        {"a frame height taller than the image", entry("2147483647", {"6", "6"}), 2},
        {"more frames than the image has columns", entry("4", QStringList(9, "6")), 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        const Sheets s = look(QStringLiteral("bad%1").arg(n++), c.entry, strip(c.frames, 1));
        EXPECT_FALSE(s.anim("Hop"));
        EXPECT_FALSE(s.anim("Leap")) << "a copy of it has nothing to copy";
        // The roles fall back as if the entry were not there, and the rest of the look stays.
        EXPECT_EQ(s.hop.duration, s.idle.duration);
        EXPECT_EQ(s.idle.frames.size(), 2u);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains("Hop")) << lines[0].toStdString();
        EXPECT_FALSE(Sheets::sheet(s.species, AnimData(s.species, dir.path()), "Hop", 0, std::nullopt, dir.path()));
    }
}

TEST_F(SheetsIndexChecks, EntriesAtTheBoundsAreKept)
{
    struct Case {
        const char* what;
        QString entry;
        int frames, rows;
        double duration;
        size_t entries;
    };
    const Case cases[] = {
        {"a frame of 10 s and one of a tick", entry("4", {"600", "1"}), 2, 1, 601 / 60.0, 601},
        {"no frame height: the whole image is one row", entry("0", {"5"}), 1, 3, 5 / 60.0, 1},
        {"a frame height of the whole image", entry("12", {"5"}), 1, 3, 5 / 60.0, 1},
        {"as many frames as columns", entry("4", QStringList(8, "6")), 2, 1, 48 / 60.0, 8},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        const Sheets s = look(QStringLiteral("good%1").arg(n++), c.entry, strip(c.frames, c.rows));
        ASSERT_TRUE(s.anim("Hop"));
        EXPECT_DOUBLE_EQ(s.hop.duration, c.duration);
        EXPECT_EQ(s.hop.frames.size(), c.entries);
        EXPECT_TRUE(s.anim("Leap"));
        EXPECT_TRUE(lines.isEmpty());
    }
}
