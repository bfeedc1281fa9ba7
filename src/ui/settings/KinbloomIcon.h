#pragma once
// The program's own icon at a size: the window icon the program set, else the Zorb Ball drawn
// from its pixel art without smoothing.
#include <QPixmap>

namespace kb {

QPixmap kinbloomIcon(int size, qreal dpr = 1);

} // namespace kb
