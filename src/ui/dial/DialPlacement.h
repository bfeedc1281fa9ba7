#pragma once
// Where the dial's panel opens, and the one place where the dial's screen points (y up, origin at
// the main screen's bottom-left corner) meet Qt's global coordinates (y down, origin at the top-left
// corner of the whole desktop).
#include "platform/core/Geometry.h"

#include <QPoint>
#include <QRect>

#include <optional>

namespace kb {

// The panel's frame for a status item at `icon` (its frame, or a point when only the click's
// position is known): centred on it, 4 points beyond it, below it when it sits in the upper half of
// the screen and above it otherwise, and kept within `screen` (the main screen's visible frame).
Rect panelFrame(Rect icon, Size panel, Rect screen);

// The point ball flights start and end at for a status item: the bottom centre of its frame.
Point bottomCentre(Rect icon);

// Qt's global coordinates and screen points, by the main screen Qt knows (the RandR primary output).
Rect fromQt(const QRect& global);
QRect toQt(const Rect& screen);
Point fromQt(QPoint global);

} // namespace kb
