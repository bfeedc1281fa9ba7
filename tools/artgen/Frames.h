#pragma once
// Deriving frames from base poses: every change is made in whole art pixels.
#include "Art.h"

#include <vector>

namespace artgen {

enum class Eyes { open, shut, down, up, happy, pain, swirl, half, sparkle };
enum class Tint { none, white, accent, red, dark };
enum class Pose { row, front, side, back, sideLeft }; // `row`: the direction row's own pose

// What one frame changes in a base pose. Offsets are in art pixels, dy upwards.
struct Fx {
    int dx = 0, dy = 0;
    Eyes eyes = Eyes::open;
    bool mouth = false;       // open mouth
    bool tongue = false;      // tongue out (licks)
    int arms = 0;             // 0 at rest, 1 raised, 2 thrust forward, -1 pulled back
    int step = 0;             // 1 near foot lifted forward, 2 far foot lifted forward
    int tail = 0;             // -1, 0, 1: tail or wisp swung
    double sx = 1, sy = 1;    // squash and stretch about the bottom centre
    int quarter = 0;          // quarter turns clockwise
    int lean = 0;             // the top row shifted this far forward (a shear)
    Pose pose = Pose::row;
    int turn = 0;             // turns the direction row's pose this many quarter turns around its axis
    Tint tint = Tint::none;
    int alpha = 255;
    int sink = 0;             // rows sunk below the ground line and hidden there
    int sparks = 0;           // bolts around the body, a pattern number
    bool afterimages = false; // faint copies to both sides
    bool sweat = false;
    bool stars = false;       // dizzy stars over the head
    int ball = 0;             // a shadow ball in front: 1 small, 2 large
    int swipe = 0;            // a claw arc in front: 1 high, 2 low
    bool blush = false;
};

struct Frame {
    int ticks = 8;
    Fx fx;
};

// The base pose of a direction row: 0 front, 1 side looking down, 2 side, 3 side looking up, 4 back,
// 5 back (mirrored), 6 side facing left, 7 front (mirrored).
struct RowPose {
    Pose pose;
    Eyes gaze;
    bool mirrored;
};
RowPose rowPose(int row);

// The frame canvas of a form: square, with room to hop and turn.
int canvasSize(const Form& form);

// One frame of one direction row, in colours.
Picture drawFrame(const Form& form, const std::map<char, Pixel>& palette, int row, const Fx& fx);

// A portrait face drawn on the front pose.
Picture drawPortrait(const Form& form, const std::map<char, Pixel>& palette, const QString& face);

// Letter-level pieces, shared with the portraits.
Grid poseGrid(const Form& form, Pose pose);
void setEyes(Grid& g, Eyes eyes, char skin);
void openMouth(Grid& g, bool tongue);

} // namespace artgen
