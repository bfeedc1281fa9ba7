#pragma once
// The desktop icons as surfaces to stand on and as targets to aim at. The icons come from the
// desktop's accessibility tree, else from the file manager's saved icon positions; file names are
// only compared with the names the desktop shows, never put into a command.
#include "platform/desktop/DesktopIconReader.h"
#include "stage/Ground.h"

#include <QUrl>

#include <optional>
#include <vector>

namespace kb {

// The surface on top of one icon: 84 % of its width, 0.32 icon widths above its centre.
Ground iconTop(const Rect& frame, Point origin = {});

// One non-solid surface per desktop icon; none when neither the tree nor the saved positions can be
// read (an empty desktop gives an empty list).
std::optional<std::vector<Ground>> desktopIcons(DesktopIconReader& reader, Point origin = {});

// The stage point of the icon of a file that lies directly in the Desktop folder; none elsewhere or
// when its icon cannot be found.
std::optional<Point> desktopIconCenter(DesktopIconReader& reader, const QUrl& url, Point origin = {});

} // namespace kb
