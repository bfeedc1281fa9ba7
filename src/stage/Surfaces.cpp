#include "stage/Surfaces.h"

#include <QStringList>

namespace kb {

std::optional<Span> clampedDockSpan(Span dock, double width)
{
    Span span{std::max(0.0, dock.lower), std::min(width, dock.upper)};
    if (span.upper <= span.lower)
        return std::nullopt;
    return span;
}

std::vector<Ground> stageGround(double width, std::optional<Span> dock, double dockTop)
{
    std::optional<Span> span = dock ? clampedDockSpan(*dock, width) : std::nullopt;
    if (!span)
        return {Ground{{0, width}, 0, true}};
    std::vector<Ground> out;
    if (span->lower > 0)
        out.push_back({{0, span->lower}, 0, true});
    out.push_back({*span, dockTop, true, true});
    if (span->upper < width)
        out.push_back({{span->upper, width}, 0, true});
    return out;
}

std::vector<Ground> uncoveredPieces(const std::vector<Ground>& surfaces, const std::vector<Rect>& windows)
{
    std::vector<Ground> out;
    for (const Ground& surface : surfaces) {
        std::vector<Span> pieces{surface.span};
        Rect strip(surface.span.lower, surface.y, surface.span.upper - surface.span.lower, 30);
        for (const Rect& w : windows) {
            if (!w.intersects(strip))
                continue;
            std::vector<Span> next;
            for (const Span& p : pieces) {
                if (p.lower < w.minX())
                    next.push_back({p.lower, std::min(w.minX(), p.upper)});
                if (p.upper > w.maxX())
                    next.push_back({std::max(p.lower, w.maxX()), p.upper});
            }
            pieces = std::move(next);
        }
        double keep = surface.solid ? 60 : 20;
        for (const Span& p : pieces)
            if (p.upper - p.lower > keep)
                out.push_back({p, surface.y, surface.solid, surface.dock});
    }
    return out;
}

bool fillsScreen(const std::vector<WindowInfo>& windows, const FrontApp& front, Size stage)
{
    for (const WindowInfo& w : windows)
        if (front.owns(w) && w.bounds.width() >= stage.width - 1 && w.bounds.height() >= stage.height - 1)
            return true;
    return false;
}

std::optional<Rect> phaseWindowRect(const QString& value)
{
    std::vector<double> numbers;
    for (const QString& piece : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        double n = piece.trimmed().toDouble(&ok);
        if (ok)
            numbers.push_back(n);
    }
    if (numbers.size() != 4)
        return std::nullopt;
    return Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

std::optional<Rect> frontAppWindow(const std::vector<WindowInfo>& windows, const FrontApp& front, Point origin)
{
    for (const WindowInfo& w : windows) {
        if (!front.owns(w))
            continue;
        if (w.bounds.width() < 300 || w.bounds.height() < 200)
            return std::nullopt;
        return w.bounds.offsetBy(-origin.x, -origin.y);
    }
    return std::nullopt;
}

} // namespace kb
