#pragma once
// The file manager in front (where the design says Finder): what it has selected, read the way
// the file manager hands its selection to other programs, never guessed from displayed names.
#include "platform/core/Geometry.h"
#include "platform/desktop/WindowList.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace kb {

struct FileSelection {
    // The selected files, in the file manager's order, as it names them (file URLs).
    std::vector<QUrl> files;
    // For those shown on screen, the point of their icon or name (screen points).
    QHash<QUrl, Point> points;
};

// A selected item as the accessibility tree shows it: the name it shows and its frame (screen
// points), and the frame of the element that shows the name when that is another one.
struct SelectedItem {
    QString name;
    Rect frame;
    std::optional<Rect> nameFrame;
};

class FileManager {
public:
    virtual ~FileManager() = default;
    // The process that draws the desktop (the owner of the desktop window); 0 when none.
    virtual qint64 desktopOwner() const = 0;
    // Reads the selection of the file manager in front; `done` comes on the main loop, with no
    // files when nothing is selected or it cannot be read. Never waits on the loop.
    virtual void readSelection(std::function<void(FileSelection)> done) = 0;
};

// Whether the front application is a file manager: Nautilus, Nemo, Caja, Thunar, Dolphin,
// PCManFM or PCManFM-Qt (by desktop id or window class, in any case), or the program that draws
// the desktop.
bool isFileManager(const FrontApp& front, qint64 desktopOwner);

// The files of a copied selection: a text/uri-list (comment lines skipped), or GNOME's copied
// files ("copy" or "cut", then one URI a line).
std::vector<QUrl> copiedFiles(const QByteArray& data, bool gnomeList);

// The points of the selected files among the selected items: an item names a file by the file's
// name, or by its name without the extension; a row at least three times as wide as high (a list
// row) points 10 points left of its name, at the name's middle height, an icon at its middle. A
// later item for the same file replaces the earlier point; of files with the same name the first
// takes it.
QHash<QUrl, Point> selectionPoints(const std::vector<QUrl>& files, const std::vector<SelectedItem>& items);

} // namespace kb
