#include "Anims.h"

namespace artgen {

namespace {

// Frames that stand the figure on the ground and move it by whole pixels.
std::vector<Frame> standing(const QString& name, const Form& f)
{
    using E = Eyes;
    if (name == u"Idle") {
        if (f.floats)
            return {{12, {.dy = 2, .tail = -1}}, {12, {.dy = 3}}, {12, {.dy = 2, .tail = 1}}, {12, {.dy = 1}},
                {6, {.dy = 1, .eyes = E::shut}}, {12, {.dy = 0}}};
        return {{30, {}}, {12, {.tail = 1, .sy = 0.96}}, {30, {}}, {6, {.eyes = E::shut}}, {12, {.tail = -1, .sy = 0.96}}};
    }
    if (name == u"Walk") {
        if (f.floats)
            return {{8, {.dy = 2, .tail = -1, .lean = 1}}, {8, {.dy = 3, .lean = 1}}, {8, {.dy = 2, .tail = 1, .lean = 1}},
                {8, {.dy = 1, .lean = 1}}};
        return {{8, {.dy = 1, .step = 1, .tail = 1}}, {8, {}}, {8, {.dy = 1, .step = 2, .tail = -1}}, {8, {}}};
    }
    if (name == u"Float")
        return {{10, {.dy = 2, .tail = -1, .lean = 1}}, {10, {.dy = 3, .lean = 2}}, {10, {.dy = 2, .tail = 1, .lean = 1}},
            {10, {.dy = 1}}};
    if (name == u"Sleep")
        return {{40, {.eyes = E::shut, .sx = 1.06, .sy = 0.9}}, {40, {.eyes = E::shut, .sx = 1.1, .sy = 0.86}}};
    if (name == u"EventSleep")
        return {{30, {.dy = 1, .eyes = E::shut, .tail = -1, .sx = 1.04, .sy = 0.92}},
            {30, {.dy = 2, .eyes = E::shut, .tail = 1, .sx = 1.08, .sy = 0.9}}};
    if (name == u"Laying")
        return {{40, {.eyes = E::happy, .quarter = 3}}, {40, {.dy = 1, .eyes = E::happy, .tail = 1, .quarter = 3}}};
    if (name == u"Hop")
        return {{4, {.sx = 1.1, .sy = 0.85}}, {4, {.dy = 3, .sx = 0.92, .sy = 1.1}}, {6, {.dy = 7, .arms = 1}},
            {6, {.dy = 8, .arms = 1}}, {4, {.dy = 4}}, {4, {.sx = 1.1, .sy = 0.85}}};
    if (name == u"LeapForth")
        return {{4, {.sx = 1.12, .sy = 0.82}}, {4, {.dy = 3, .sx = 0.9, .sy = 1.12, .lean = 2}},
            {6, {.dx = 1, .dy = 8, .arms = 1, .lean = 3}}, {6, {.dx = 2, .dy = 9, .arms = 1, .lean = 2}},
            {4, {.dx = 2, .dy = 4, .lean = 1}}, {4, {.dx = 2, .sx = 1.12, .sy = 0.82}}};
    if (name == u"Charge")
        return {{6, {.eyes = E::shut, .arms = 1, .sx = 1.05, .sy = 0.92, .sparks = 1}},
            {6, {.eyes = E::shut, .arms = 1, .sx = 1.05, .sy = 0.92, .tint = Tint::accent, .sparks = 2}},
            {6, {.eyes = E::shut, .arms = 1, .sx = 1.05, .sy = 0.92, .sparks = 3}},
            {6, {.eyes = E::shut, .arms = 1, .sx = 1.05, .sy = 0.92, .tint = Tint::accent, .sparks = 2}}};
    if (name == u"Shock")
        return {{4, {.mouth = true, .arms = 1, .sy = 1.05, .tint = Tint::white, .sparks = 3}},
            {4, {.mouth = true, .arms = 1, .sy = 1.05, .tint = Tint::accent, .sparks = 1}},
            {4, {.mouth = true, .arms = 1, .sy = 1.05, .tint = Tint::white, .sparks = 2}},
            {4, {.mouth = true, .arms = 1, .sy = 1.05, .sparks = 3}}, {8, {.eyes = E::happy}}};
    if (name == u"Attack")
        return {{6, {.arms = -1, .lean = -2}}, {4, {.dx = 3, .mouth = true, .arms = 2, .lean = 2}},
            {8, {.dx = 3, .mouth = true, .arms = 2, .lean = 1, .swipe = 2}}, {6, {.dx = 1}}};
    if (name == u"Strike")
        return {{5, {.arms = -1, .lean = -2}}, {4, {.dx = 3, .arms = 2, .lean = 2, .swipe = 1}},
            {4, {.dx = 3, .mouth = true, .arms = 2, .lean = 2, .swipe = 2}}, {6, {.dx = 1}}};
    if (name == u"Swing")
        return {{6, {.eyes = E::happy, .arms = 1, .lean = 2, .swipe = 1}},
            {6, {.eyes = E::happy, .mouth = true, .arms = 2, .lean = -2, .swipe = 2}},
            {6, {.eyes = E::happy, .arms = 1, .lean = 2, .swipe = 1}}, {6, {.eyes = E::happy, .arms = 2, .lean = -1}}};
    if (name == u"MultiStrike")
        return {{4, {.arms = -1, .lean = -1, .ball = 1}}, {4, {.dx = 2, .mouth = true, .arms = 2, .lean = 2, .ball = 2}},
            {4, {.arms = -1, .lean = -1, .ball = 1}}, {4, {.dx = 2, .mouth = true, .arms = 2, .lean = 2, .ball = 2}},
            {10, {.eyes = E::happy}}};
    if (name == u"Pose")
        return {{10, {}}, {30, {.eyes = E::happy, .mouth = true, .arms = 1, .sy = 1.05}}, {10, {.eyes = E::happy, .arms = 1}}};
    if (name == u"Hurt")
        return {{4, {.dx = -2, .eyes = E::pain, .tint = Tint::red}}, {4, {.dx = -2, .eyes = E::pain, .tint = Tint::white}},
            {8, {.dx = -1, .eyes = E::pain}}, {8, {}}};
    if (name == u"HitGround")
        return {{4, {.eyes = E::pain, .sx = 1.25, .sy = 0.7}}, {6, {.eyes = E::pain, .sx = 1.15, .sy = 0.8}},
            {6, {.eyes = E::shut, .sy = 0.92}}, {10, {}}};
    if (name == u"Eat")
        return {{8, {.mouth = true}}, {8, {.eyes = E::happy}}, {8, {.mouth = true}}, {8, {.eyes = E::happy, .sy = 0.96}}};
    if (name == u"Lick")
        return {{6, {.mouth = true}}, {10, {.eyes = E::happy, .tongue = true}}, {8, {.eyes = E::happy, .tongue = true, .sy = 0.97}},
            {6, {.eyes = E::happy}}};
    if (name == u"Faint")
        return {{8, {.eyes = E::pain, .lean = -2}}, {8, {.eyes = E::swirl, .quarter = 3}},
            {40, {.eyes = E::swirl, .quarter = 3, .stars = true}}};
    if (name == u"Wake")
        return {{20, {.eyes = E::shut, .sx = 1.04, .sy = 0.94}}, {10, {.eyes = E::half}},
            {8, {.mouth = true, .arms = 1, .sy = 1.06}}, {10, {}}};
    if (name == u"Nod")
        return {{8, {}}, {8, {.eyes = E::down, .sy = 0.95, .lean = 1}}, {8, {}}, {8, {.eyes = E::down, .sy = 0.95, .lean = 1}}};
    if (name == u"Tumble")
        return {{5, {.dy = 1}}, {5, {.dy = 2, .quarter = 1}}, {5, {.dy = 2, .quarter = 2}}, {5, {.dy = 1, .quarter = 3}},
            {6, {.sx = 1.1, .sy = 0.9}}};
    if (name == u"TumbleBack")
        return {{5, {.dy = 1}}, {5, {.dy = 2, .quarter = 3}}, {5, {.dy = 2, .quarter = 2}}, {5, {.dy = 1, .quarter = 1}},
            {6, {.sx = 1.1, .sy = 0.9}}};
    if (name == u"Rotate")
        return {{6, {}}, {6, {.turn = 1}}, {6, {.turn = 2}}, {6, {.turn = 3}}};
    if (name == u"Twirl")
        return {{4, {.dy = 2, .eyes = E::happy, .arms = 1}}, {4, {.dy = 4, .arms = 1, .turn = 1}},
            {4, {.dy = 4, .arms = 1, .turn = 2}}, {4, {.dy = 2, .arms = 1, .turn = 3}}, {6, {.eyes = E::happy}}};
    if (name == u"Pain")
        return {{4, {.dx = -1, .eyes = E::pain, .tint = Tint::red}}, {4, {.dx = 1, .eyes = E::pain}},
            {4, {.dx = -1, .eyes = E::pain}}, {4, {.dx = 1, .eyes = E::pain, .sweat = true}}, {8, {.eyes = E::shut}}};
    if (name == u"Cringe")
        return {{4, {.dx = -1, .eyes = E::pain, .sx = 1.05, .sy = 0.85}}, {4, {.dx = 1, .eyes = E::pain, .sx = 1.05, .sy = 0.85}},
            {4, {.dx = -1, .eyes = E::pain, .sx = 1.04, .sy = 0.88, .sweat = true}}, {12, {.eyes = E::shut, .sy = 0.9}}};
    if (name == u"LostBalance")
        return {{8, {.eyes = E::swirl, .lean = 3, .stars = true}}, {8, {.eyes = E::swirl, .lean = -3, .stars = true}},
            {8, {.eyes = E::swirl, .lean = 3}}, {8, {.eyes = E::swirl, .lean = -3, .sweat = true}}};
    if (name == u"DeepBreath")
        return {{20, {.eyes = E::shut}}, {20, {.eyes = E::shut, .arms = 1, .sx = 0.97, .sy = 1.06}},
            {30, {.eyes = E::shut, .arms = 1, .sx = 0.96, .sy = 1.08}}, {20, {.sx = 1.04, .sy = 0.95}}, {10, {}}};
    if (name == u"Double")
        return {{6, {.dx = -2, .afterimages = true}}, {6, {.dx = 2, .arms = 1, .afterimages = true}},
            {6, {.dx = -2, .afterimages = true}}, {6, {.dx = 2, .eyes = E::happy, .arms = 1, .afterimages = true}}};
    if (name == u"Pull")
        return {{8, {.dx = -1, .eyes = E::pain, .arms = 2, .lean = -3}},
            {8, {.dx = -2, .eyes = E::pain, .arms = 2, .lean = -4, .sweat = true}},
            {8, {.dx = -1, .eyes = E::pain, .arms = 2, .lean = -3}}, {8, {.dx = -2, .eyes = E::shut, .arms = 2, .lean = -4}}};
    if (name == u"Trip")
        return {{6, {.lean = 2}}, {6, {.eyes = E::pain, .lean = 4}}, {8, {.eyes = E::pain, .quarter = 1}},
            {20, {.eyes = E::swirl, .quarter = 1, .stars = true}}, {8, {.eyes = E::shut}}};
    return {};
}

} // namespace

std::vector<Frame> framesOf(const QString& name, const Form& form)
{
    int h = std::max(form.front.h, form.side.h);
    if (name == u"Sink")
        return {{6, {}}, {6, {.eyes = Eyes::happy, .sink = h / 4}}, {6, {.eyes = Eyes::happy, .alpha = 210, .sink = h / 2}},
            {6, {.alpha = 150, .sink = h * 3 / 4}}, {6, {.alpha = 70, .sink = h - 2}}};
    if (name == u"Head") {
        int s = h * 2 / 5;
        return {{10, {.sink = s + 3}}, {30, {.sink = s}}, {6, {.eyes = Eyes::shut, .sink = s}}, {30, {.eyes = Eyes::happy, .sink = s}}};
    }
    return standing(name, form);
}

Fx eatHoldPose() { return {.mouth = true, .arms = 2}; }

} // namespace artgen
