#include "ui/dial/DialPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace kb {

namespace {

constexpr double kGap = 4;

QRect mainScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

double within(double v, double lower, double upper) { return upper < lower ? lower : std::clamp(v, lower, upper); }

} // namespace

Rect panelFrame(Rect icon, Size panel, Rect screen)
{
    const bool upwards = icon.midY() < screen.midY();
    const double y = upwards ? icon.maxY() + kGap : icon.minY() - kGap - panel.height;
    const double x = icon.midX() - panel.width / 2;
    return { within(x, screen.minX(), screen.maxX() - panel.width), within(y, screen.minY(), screen.maxY() - panel.height),
        panel.width, panel.height };
}

Point bottomCentre(Rect icon) { return { icon.midX(), icon.minY() }; }

Rect fromQt(const QRect& r)
{
    const QRect main = mainScreen();
    const double bottom = main.y() + main.height();
    return { double(r.x() - main.x()), bottom - (r.y() + r.height()), double(r.width()), double(r.height()) };
}

QRect toQt(const Rect& r)
{
    const QRect main = mainScreen();
    const int bottom = main.y() + main.height();
    const int x0 = int(std::lround(r.minX())) + main.x();
    const int y0 = bottom - int(std::lround(r.maxY()));
    return QRect(x0, y0, int(std::lround(r.width())), int(std::lround(r.height())));
}

Point fromQt(QPoint p)
{
    const QRect main = mainScreen();
    return { double(p.x() - main.x()), double(main.y() + main.height() - p.y()) };
}

} // namespace kb
