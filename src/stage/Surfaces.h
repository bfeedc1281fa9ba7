#pragma once
// The surfaces the creatures walk on and what app windows do to them, in stage coordinates
// (points from the stage's bottom-left corner, y up). The stage window runs these on the
// desktop's current answers; they are plain functions so that each rule can be read and tested
// on its own.
#include "platform/desktop/WindowList.h"
#include "stage/Ground.h"

#include <QString>

#include <optional>
#include <vector>

namespace kb {

// The stage's own surfaces: one floor 0 ... width, or the floor left of the dock, the dock top and
// the floor right of it. A dock span past the stage's edges is clamped to them, and a floor piece
// left empty by that is dropped (a full-width panel leaves the panel top alone); the dock top is
// marked as such wherever it ends up in the list.
std::vector<Ground> stageGround(double width, std::optional<Span> dock, double dockTop);

// The dock's span on a stage of `width`, clamped to its edges; none when nothing of it is left.
std::optional<Span> clampedDockSpan(Span dock, double width);

// The pieces of the surfaces that no window covers. A window cuts a surface when it overlaps the
// 30-point strip above it; pieces of 60 points or less on solid surfaces, 20 or less on icon tops,
// are dropped. Surface by surface, left to right; a piece keeps its surface's height and marks.
std::vector<Ground> uncoveredPieces(const std::vector<Ground>& surfaces, const std::vector<Rect>& windows);

// Whether a window of process `pid` fills the stage (a full-screen video, game or presentation).
bool fillsScreen(const std::vector<WindowInfo>& windows, const FrontApp& front, Size stage);

// The developer rectangle "x,y,width,height" (stage coordinates); none unless exactly four numbers.
std::optional<Rect> phaseWindowRect(const QString& value);

// The front application's main window: its first window in front-to-back order decides; one smaller
// than 300 x 200 points gives none.
std::optional<Rect> frontAppWindow(const std::vector<WindowInfo>& windows, const FrontApp& front, Point origin);

} // namespace kb
