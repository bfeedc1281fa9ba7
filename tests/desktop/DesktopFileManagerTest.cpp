// The file manager's rules that need no desktop: the files of a copied selection and the points
// of the selected items on screen.
#include "platform/desktop/FileManager.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

TEST(FileManagerRules, CopiedFilesAndTheirPointsOnScreen)
{
    EXPECT_EQ(copiedFiles("# a comment\r\nfile:///home/u/a%20b.txt\r\nfile:///home/u/c\r\n", false),
        (std::vector<QUrl> { QUrl("file:///home/u/a%20b.txt"), QUrl("file:///home/u/c") }));
    EXPECT_EQ(copiedFiles("copy\nfile:///home/u/x.png", true), (std::vector<QUrl> { QUrl("file:///home/u/x.png") }));

    const QUrl report("file:///home/u/report.pdf"), notes("file:///home/u/notes.txt"), other("file:///tmp/report.pdf");
    const std::vector<SelectedItem> items {
        { "report.pdf", { 100, 500, 64, 80 }, std::nullopt },            // an icon: its middle
        { "notes", { 20, 300, 600, 24 }, Rect { 60, 302, 120, 20 } },   // a list row, shown without extension
        { "unknown.txt", { 0, 0, 64, 64 }, std::nullopt },
    };
    const QHash<QUrl, Point> points = selectionPoints({ report, notes, other }, items);
    EXPECT_EQ(points.value(report), (Point { 132, 540 }));
    EXPECT_EQ(points.value(notes), (Point { 50, 312 }));
    EXPECT_FALSE(points.contains(other)) << "of two files of one name the first takes the point";
    EXPECT_EQ(points.size(), 2);
}

} // namespace
} // namespace kb
